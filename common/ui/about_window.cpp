// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/about_window.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "common/licence.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/program_icon.h"
#include "common/ui/within_screen.h"

namespace mibrox {
namespace {

constexpr int kWidth = 167;
constexpr int kHeight = 148;
constexpr int kMargin = 6;  // at the window's sides, in dialog units

struct AboutLine {
    int y;  // in dialog units from the top
    QString text;
};

// The lines under the title line: what the program does, its version and Qt's, its licence, the
// settings file.
std::vector<AboutLine> FactLines(const QString& settingsFile) {
    return {
        {36, QStringLiteral("Сеансы всех линий почтовика Argus")},
        {46, QStringLiteral("в одном списке, с фильтрами и статистикой.")},
        {60, QStringLiteral("Версия %1, Qt %2").arg(QStringLiteral(MIBROX_VERSION), QString::fromLatin1(qVersion()))},
        {70, QStringLiteral("Свободная программа, лицензия %1").arg(QString::fromLatin1(kLicenceId))},
        {84, QStringLiteral("Файл настроек:")},
        {94, settingsFile},
    };
}

QLabel* AddText(QDialog& window, const QString& text) {
    auto* label = new QLabel(text, &window);
    label->setTextFormat(Qt::PlainText);
    label->resize(label->sizeHint());
    return label;
}

}  // namespace

void ShowAbout(std::string_view settingsPath) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("Mibrox v1.0"));
    window.setWindowIcon(ProgramIcon());
    const DialogUnits du(window);

    QLabel* name = AddText(window, QStringLiteral("Mibrox v1.0   -"));
    QLabel* purpose = AddText(window, QStringLiteral("Argus logs viewer."));
    const int gap = du.toPixelsX(2);
    const QString settingsFile = FromFileName(settingsPath);
    const std::vector<AboutLine> lines = FactLines(settingsFile);
    std::vector<QLabel*> facts;
    for (const AboutLine& line : lines) facts.push_back(AddText(window, line.text));
    QLabel* path = facts.back();
    path->setToolTip(settingsFile);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Wide enough for every line, a long path too, within the screen; a path wider still is
    // shortened in its middle, whole in its tooltip.
    int widest = name->width() + gap + purpose->width();
    for (const QLabel* fact : facts) widest = std::max(widest, fact->width());
    const int margins = 2 * du.toPixelsX(kMargin);
    const int width = std::max(du.toPixelsX(kWidth), WithinScreen(window, QSize(widest + margins, 0)).width());
    window.setFixedSize(width, du.toPixelsY(kHeight));
    if (path->width() > width - margins) {
        path->setText(path->fontMetrics().elidedText(settingsFile, Qt::ElideMiddle, width - margins));
        path->resize(path->sizeHint());
    }

    // The texts are centred across the window; the first two share one line.
    const int nameX = (width - name->width() - gap - purpose->width()) / 2;
    name->move(nameX, du.toPixelsY(15));
    purpose->move(nameX + name->width() + gap, du.toPixelsY(15));
    for (std::size_t i = 0; i < facts.size(); ++i)
        facts[i]->move((width - facts[i]->width()) / 2, du.toPixelsY(lines[i].y));

    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(QRect(QPoint((width - du.toPixelsX(35)) / 2, du.toPixelsY(117)), du.toPixels(QSize(35, 14))));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    ok->setFocus();

    window.exec();  // a dialog without a parent opens centred on the screen
}

}  // namespace mibrox
