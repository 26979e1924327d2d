// SPDX-License-Identifier: GPL-3.0-or-later
// The setup wizard's steps other than the line steps: welcome, line count, days, finish.

#include "config/ui/setup_steps.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/ui/wizard_frame.h"
#include "config/wizard_state.h"

namespace mibrox {
namespace {

// Builds the wizard's welcome, line count, days and finish windows, each a WizardFrame local to
// its function and shown by run() as the last call. Entries are bound to shared values,
// DialUpLineCount, HasIpLine and ViewDays, so that what is typed outlives the window. The first
// three steps change only those values; the line configuration is written when the finish step's
// button is pressed.
QLabel* AddCentredText(WizardFrame& frame, const QString& text) {
    auto* label = new QLabel(text, &frame);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    frame.body()->addWidget(label);
    return label;
}

// A prompt with its entry on one line.
QLineEdit* AddNumberField(WizardFrame& frame, const QString& prompt, const char* name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(prompt, &frame));
    auto* entry = new QLineEdit(&frame);
    entry->setObjectName(QString::fromLatin1(name));
    // Thirteen digits wide, which leaves room around the longest number entered here, the ten
    // digits of 4294967295.
    entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    row->addWidget(entry);
    row->addStretch();
    frame.body()->addLayout(row);
    return entry;
}

// Pairs with toUInt in the line count step, which reads an empty text as 0, so a zero count
// survives being shown and read back.
QString BlankWhenZero(unsigned value) { return value == 0 ? QString() : QString::number(value); }

}  // namespace

void SetupWelcome() {
    WizardFrame frame(WizardFrame::Header::None);
    frame.body()->addStretch();
    AddCentredText(frame, QStringLiteral("Вас приветствует Setup Wizard !"));
    AddCentredText(frame, QStringLiteral("Для правильной настройки Вам необходимо ответить на несколько вопросов."));
    AddCentredText(frame, QStringLiteral("Нажмите \"Дальше\" для продолжения установки"));
    frame.body()->addStretch();
    frame.addNextButton([&frame] { frame.accept(); });
    frame.addCancelButton();
    frame.run();
}

void SetupLineCount() {
    WizardFrame frame(WizardFrame::Header::StepNumber);
    frame.body()->addStretch();
    QLineEdit* count = AddNumberField(frame, QStringLiteral("Количество DialUp-линий"), "lineCountEntry");
    count->setValidator(WholeNumberValidator(255, 3, count));
    // The cast to eight bits relies on the validator's limit of 255: 256 would wrap to 0 and look
    // like no lines.
    frame.bindEntry(
        count, [] { return BlankWhenZero(DialUpLineCount); },
        [](const QString& text) { DialUpLineCount = static_cast<std::uint8_t>(text.toUInt()); });
    auto* ip = new QCheckBox(QStringLiteral("Наличие IP-соединений   "), &frame);
    ip->setObjectName(QStringLiteral("ipLineCheck"));
    frame.body()->addWidget(ip);
    // HasIpLine is kept as 0 or 1, and only 1 counts as checked, here and in the tests of the Next
    // button.
    frame.bindCheck(
        ip, [] { return HasIpLine == 1; }, [](bool on) { HasIpLine = on ? 1 : 0; });
    frame.body()->addStretch();

    frame.addNextButton([&frame, count] {
        // At least one line of either kind is required: 0 DialUp lines with the IP box checked is
        // accepted, 0 without it keeps the window open with the cursor in the count.
        if (DialUpLineCount == 0 && HasIpLine != 1) {
            frame.redisplay();
            count->setFocus();
            return;
        }
        // 255 DialUp lines and the IP line would be 256 lines, beyond the stored line count.
        if (DialUpLineCount == 255 && HasIpLine == 1) {
            frame.refuse(*count);
            return;
        }
        frame.accept();
    });
    frame.addCancelButton();
    frame.run();
}

void SetupDays() {
    // Read before the entry is bound, so the window offers the stored number of days and not
    // whatever ViewDays held; with nothing stored it offers 0.
    ViewDays = static_cast<std::uint32_t>(LeadingNumber(ReadSetting("Common", "Days", "0")));
    WizardFrame frame(WizardFrame::Header::StepNumber);
    frame.body()->addStretch();
    QLineEdit* days = AddNumberField(frame, QStringLiteral("Количество дней для просмотра:"), "daysEntry");
    days->setValidator(WholeNumberValidator(4294967295ULL, 10, days));
    // Zero is shown as a digit here, unlike in the line count, because it is a valid choice
    // meaning the whole log. An emptied entry also converts to 0.
    frame.bindEntry(
        days, [] { return QString::number(ViewDays); },
        [](const QString& text) { ViewDays = static_cast<std::uint32_t>(text.toULongLong()); });
    frame.body()->addWidget(new QLabel(QStringLiteral("(0 - просматривать весь лог)"), &frame));
    frame.body()->addStretch();
    frame.addNextButton([&frame] { frame.accept(); });
    frame.addCancelButton();
    frame.run();
}

void SetupFinish() {
    WizardFrame frame(WizardFrame::Header::StepNumber);
    frame.body()->addStretch();
    AddCentredText(frame, QStringLiteral("Настройка успешно завершена !!!"));
    frame.body()->addStretch();
    // The configuration is written before accept(), so it has been attempted by the time run()
    // returns and the caller looks at the settings again. This step adds no cancel button.
    QPushButton* proceed = frame.addButton(QStringLiteral("Продолжить"), [&frame] {
        WriteLineConfiguration();
        frame.accept();
    });
    proceed->setObjectName(QStringLiteral("continueButton"));
    // Enter then triggers the write and closes the window.
    proceed->setDefault(true);
    frame.run();
}

}  // namespace mibrox
