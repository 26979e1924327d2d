// SPDX-License-Identifier: GPL-3.0-or-later
// The line steps of the setup wizard: the name and log of one DialUp line or of the IP line.

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/text_encoding.h"
#include "config/ui/open_file_dialog.h"
#include "config/ui/setup_steps.h"
#include "config/ui/wizard_frame.h"
#include "config/wizard_state.h"

namespace mibrox {
namespace {

// Runs one modal window that edits the name and log path of a single line in LineQueue.buffer. The
// buffer is filled from the settings section of CurrentLineNumber, which must be set beforehand;
// the two entries are then bound to it, and the Next button appends it to LineQueue once neither
// field is blank. Typed paths and paths picked with the browse button go through the same fit
// check. The DialUp and IP steps differ only in the default name and the title.
enum class LineKind { DialUp, Ip };

constexpr int kEntryLimit = 255;  // characters an entry takes

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) return true;
    return false;
}

// A name is stored in windows-1251, whatever form the settings file is in.
bool NameFits(const QString& text) { return !HasControlCharacter(text) && Windows1251CanHold(text.toStdString()); }

// A path is stored as the file system's bytes, all of which the line's log field must keep.
bool LogPathFits(const QString& text) { return !HasControlCharacter(text) && ToFileName(text).size() <= kLogPathField; }

// The stored name and log of the line, or the defaults of a line never stored.
void ReadInitialValues(LineKind kind) {
    LineRecord& line = LineQueue.buffer;
    const std::string section = LineSectionName(CurrentLineNumber);
    const SettingsSnapshot settings;
    line.name = settings.text(section, "Name", "");
    line.log = FitLogPath(ReadLineLogPath(settings, CurrentLineNumber));
    if (kind == LineKind::DialUp && (line.name.isBlank() || line.name == "IP Line"))
        line.name = "Line " + std::to_string(CurrentLineNumber);
    if (kind == LineKind::Ip && line.name.isBlank()) line.name = "IP Line";
}

QLineEdit* NewEntry(WizardFrame& frame, const char* name, bool (*fits)(const QString&)) {
    auto* entry = new QLineEdit(&frame);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setMaxLength(kEntryLimit);
    entry->setValidator(TextValidator(fits, entry));
    return entry;
}

void RunLineStep(LineKind kind) {
    ReadInitialValues(kind);
    LineRecord& line = LineQueue.buffer;
    WizardFrame frame(WizardFrame::Header::StepNumber);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("Линия"), &frame));
    auto* number = new QLabel(kind == LineKind::Ip ? QStringLiteral("IP") : QString::number(CurrentLineNumber), &frame);
    number->setObjectName(QStringLiteral("lineNumber"));
    title->addWidget(number);
    title->addStretch();
    frame.body()->addLayout(title);

    auto* fields = new QGridLayout;
    QLineEdit* name = NewEntry(frame, "nameEntry", NameFits);
    // The first function supplies the text to show, the second stores what was typed. The name is
    // converted to the program's ANSI text, while the log entry below uses file name bytes, so the
    // two conversions must not be swapped.
    frame.bindEntry(
        name, [&line] { return FromAnsi(line.name.clipped()); },
        [&line](const QString& text) { line.name = ToAnsi(text); });
    QLineEdit* log = NewEntry(frame, "logEntry", LogPathFits);
    frame.bindEntry(
        log, [&line] { return FromFileName(line.log.clipped()); },
        [&line](const QString& text) { line.log = ToFileName(text); });
    auto* browse = new QPushButton(QStringLiteral(":>"), &frame);
    browse->setObjectName(QStringLiteral("browseButton"));
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter pressed
    // in an entry could then open the file dialog.
    browse->setAutoDefault(false);
    browse->setFixedSize(DialogUnits(frame).toPixels(QSize(11, 11)));
    QObject::connect(browse, &QPushButton::clicked, &frame, [&frame, &line, log] {
        // A relative path is resolved first, so that the dialog starts at the log the line really
        // refers to and not relative to the working directory.
        const OpenFileRequest request{QStringLiteral("Выберите файл:"), QStringLiteral("All Files (*)"),
                                      FromFileName(ResolveLogPath(line.log.clipped()))};
        if (const auto chosen = ChooseFileToOpen(&frame, request)) {
            // A picked path does not pass through the entry's validator, and QLineEdit would cut a
            // text longer than its maximum length, so both limits are checked here. A refused path
            // leaves line.log as it was.
            if (LogPathFits(*chosen) && chosen->size() <= kEntryLimit) {
                line.log = ToFileName(*chosen);
            } else {
                frame.refuse(*log);
                return;
            }
        }
        // Reached after a cancelled dialog as well; the entry then shows the unchanged path from
        // the buffer again.
        frame.redisplay();
        log->setFocus();
    });
    fields->addWidget(new QLabel(QStringLiteral("Название линии"), &frame), 0, 0);
    fields->addWidget(name, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Путь и имя лога"), &frame), 1, 0);
    fields->addWidget(log, 1, 1);
    fields->addWidget(browse, 1, 2);
    frame.body()->addStretch();
    frame.body()->addLayout(fields);
    frame.body()->addStretch();

    frame.addNextButton([&frame, &line, name, log] {
        bool complete = true;
        // The log is checked before the name so that, when both are blank, the later setFocus wins
        // and the cursor ends up in the upper field.
        if (line.log.isBlank()) {
            log->setFocus();
            complete = false;
        }
        if (line.name.isBlank()) {
            name->setFocus();
            complete = false;
        }
        if (!complete) {
            frame.redisplay();
            return;
        }
        // The only place where this step adds to the queue: leaving the window by another way
        // appends no line.
        LineQueue.append();
        frame.accept();
    });
    frame.addCancelButton();
    frame.run();
}

}  // namespace

void SetupDialUpLine() { RunLineStep(LineKind::DialUp); }
void SetupIpLine() { RunLineStep(LineKind::Ip); }

}  // namespace mibrox
