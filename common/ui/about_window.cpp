#include "common/ui/about_window.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"

namespace mibrox {
namespace {

constexpr int kWidth = 167;
constexpr int kHeight = 148;

struct AboutLine {
    int y;
    const char* text;
};

// The credit and contact lines under the title line, in dialog units from the top.
constexpr AboutLine kContactLines[] = {
    {42, "Written by the Mibrox project team"},
    {54, "and its contributors"},
    {72, "FidoNet 2:5020/0.0 (placeholder)"},
    {84, "mibrox@example.org (placeholder)"},
};

QLabel* AddText(QDialog& window, const QString& text) {
    auto* label = new QLabel(text, &window);
    label->setTextFormat(Qt::PlainText);
    label->resize(label->sizeHint());
    return label;
}

}  // namespace

void ShowAbout() {
    QDialog window;
    window.setWindowTitle(QStringLiteral("Mibrox v1.0"));
    window.setWindowIcon(ProgramIcon());
    const DialogUnits du(window);
    window.setFixedSize(du.toPixels(QSize(kWidth, kHeight)));

    // The texts are centred across the window; the first two share one line.
    const int windowWidth = window.width();
    QLabel* name = AddText(window, QStringLiteral("Mibrox v1.0   -"));
    QLabel* purpose = AddText(window, QStringLiteral("Argus logs viewer."));
    const int gap = du.toPixelsX(2);
    const int nameX = (windowWidth - name->width() - gap - purpose->width()) / 2;
    name->move(nameX, du.toPixelsY(15));
    purpose->move(nameX + name->width() + gap, du.toPixelsY(15));
    for (const AboutLine& line : kContactLines) {
        QLabel* text = AddText(window, QString::fromUtf8(line.text));
        text->move((windowWidth - text->width()) / 2, du.toPixelsY(line.y));
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(du.toPixels(QRect((kWidth - 35) / 2, 117, 35, 14)));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    ok->setFocus();

    window.exec();  // a dialog without a parent opens centred on the screen
}

}  // namespace mibrox
