// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "browse/session_columns.h"
#include "browse/ui/filter_dialog.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "browse/ui/session_table_model.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

// Day numbers allow plain arithmetic: k15Sep98 + 1 is 16 September 1998.
const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// What the dialog shows when it opens.
struct DialogState {
    // Stays false when the dialog did not open, which the other defaults alone would not tell from
    // a dialog with nothing checked.
    bool found = false;
    bool checked[3] = {};
    bool enabled[3] = {};
    QString line;
    QString date;
    QString address;
    QStringList lineChoices;
};

// The tests pick boxes by number, so findChildren has to give them in the order line, date,
// address, the same as the fields array in Inspect.
QList<QCheckBox*> Checks(QWidget* dialog) { return dialog->findChildren<QCheckBox*>(); }
QWidget* Field(QWidget* dialog, const char* name) { return dialog->findChild<QWidget*>(QString::fromLatin1(name)); }
// Compares the whole caption, including any mnemonic ampersand, and gives null when no button has
// it, so the texts passed in must match the dialog's exactly.
QPushButton* Button(QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

DialogState Inspect(QWidget* dialog) {
    DialogState state;
    state.found = true;
    const QList<QCheckBox*> checks = Checks(dialog);
    const char* fields[] = {"LineField", "DateField", "AddressField"};
    for (int i = 0; i < 3; ++i) {
        state.checked[i] = checks[i]->isChecked();
        state.enabled[i] = Field(dialog, fields[i])->isEnabled();
    }
    auto* line = dialog->findChild<QComboBox*>(QStringLiteral("LineField"));
    state.line = line->currentText();
    for (int i = 0; i < line->count(); ++i) state.lineChoices << line->itemText(i);
    state.date = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("DateField"))->text();
    state.address = dialog->findChild<QComboBox*>(QStringLiteral("AddressField"))->currentText();
    return state;
}

// Opens the dialog, inspects it, lets `act` work on it, and returns what it showed.
DialogState RunDialog(const std::function<void(QWidget*)>& act) {
    DialogState state;
    QObject scope;
    // The callback is registered first because AskFilterParameters returns after the dialog has
    // closed. For the same reason act has to end the dialog, by OK, Cancel, Escape or close().
    // Inspect runs before act, so the returned state is the one on opening.
    WhenWindowOpen(scope, QStringLiteral("FilterDialog"), [&](QWidget* dialog) {
        state = Inspect(dialog);
        act(dialog);
    });
    AskFilterParameters();
    return state;
}

void ClickOk(QWidget* dialog) { Button(dialog, QStringLiteral("OK"))->click(); }

// `count` sessions of "Line 1" from 14-SEP-98 on, each showing the first line of its log.
void FillFilteredSessions(const BrowseFixture& fixture, int count) {
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", LogStart("14-Sep-1998")));
    FilteredSessionQueue.removeAll();
    for (int i = 1; i <= count; ++i) {
        // The buffer is cleared for each record so that no field of the previous one carries over.
        FilteredSessionQueue.clearBuffer();
        FilteredSessionQueue.buffer.line = "Line 1";
        // Dates start on the day before k15Sep98: i = 1 gives 14 September, i = 2 the 15th and i =
        // 4 the 17th.
        FilteredSessionQueue.buffer.date = k15Sep98 - 2 + i;
        FilteredSessionQueue.buffer.address = "2:5020/" + std::to_string(i);
        // Positions in the log count from 1, so pointer 1 with a count of 1 is the log's first
        // line.
        FilteredSessionQueue.buffer.logPointer = 1;
        FilteredSessionQueue.buffer.logCount = 1;
        FilteredSessionQueue.append();
    }
}

SessionListView* FilteredListOf(QWidget* window) {
    return window->findChild<SessionListView*>(QStringLiteral("FilteredList"));
}

SessionListView* ListOfMain(QWidget* window) {
    return window->findChild<SessionListView*>(QStringLiteral("SessionList"));
}

}  // namespace

// The dialog passes its values through globals. FilterLine, FilterDate and FilterAddress fill the
// fields and take their contents back on OK, FilterMask holds a 0 or 1 per criterion, and
// FilterAccepted tells OK from the other ways of closing. The tests set these after building
// BrowseFixture and read them once the dialog has closed.
class FilterWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void firstOpeningHasNothingCheckedAndOkGivesNoCriterion();
    void fieldIsEnabledExactlyWhenItsBoxIsChecked();
    void okTakesTheChecksAndTheFieldValues();
    void cancelKeepsTheCheckStates();
    void escapeAfterAnAcceptedOpeningIsNotAccepted();
    void dateThatIsNotADateIsRefused();
    void filteredWindowShowsTheFilterAndItsRowDetails();
    void filteredLayoutIsStoredApartFromTheMainList();
    void quickFilterFromTheMainWindowOpensTheFilteredList();
    void noCriterionFromTheMainWindowOpensNothing();
};

void FilterWindowsTest::firstOpeningHasNothingCheckedAndOkGivesNoCriterion() {
    BrowseFixture fixture;
    TestOperator op;
    LineNameQueue.buffer.nline = "Line 1";
    LineNameQueue.append();
    LineNameQueue.buffer.nline = "IP";
    LineNameQueue.append();
    // The fields must show these values even while their boxes are unchecked and the fields
    // disabled.
    FilterLine = "Line 1";
    FilterDate = k15Sep98;
    FilterAddress = "2:5020/52";

    const DialogState state = RunDialog(ClickOk);

    QVERIFY(state.found);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!state.checked[i]);
        QVERIFY(!state.enabled[i]);
    }
    QCOMPARE(state.line, QStringLiteral("Line 1"));
    QCOMPARE(state.lineChoices, (QStringList{"Line 1", "IP"}));
    QCOMPARE(state.date, QStringLiteral("15-SEP-98"));
    QCOMPARE(state.address, QStringLiteral("2:5020/52"));
    // OK with nothing checked still counts as accepted, so a caller has to look at the mask to see
    // that there is no criterion.
    QCOMPARE(FilterMask.str(), std::string("000"));
    QCOMPARE(FilterAccepted, std::uint8_t{1});
}

void FilterWindowsTest::fieldIsEnabledExactlyWhenItsBoxIsChecked() {
    BrowseFixture fixture;
    TestOperator op;
    FilterDate = k15Sep98;
    // Both flags start at the value that fails, so a callback that did not run cannot pass.
    bool enabledWhenChecked = false;
    bool enabledWhenUnchecked = true;
    QString dateKept;
    RunDialog([&](QWidget* dialog) {
        QCheckBox* byDate = Checks(dialog)[1];
        QWidget* date = Field(dialog, "DateField");
        byDate->click();
        enabledWhenChecked = date->isEnabled() && !Field(dialog, "LineField")->isEnabled();
        byDate->click();
        enabledWhenUnchecked = date->isEnabled();
        dateKept = static_cast<QAbstractSpinBox*>(date)->text();
        dialog->close();
    });
    QVERIFY(enabledWhenChecked);
    QVERIFY(!enabledWhenUnchecked);
    QCOMPARE(dateKept, QStringLiteral("15-SEP-98"));
    QCOMPARE(FilterAccepted, std::uint8_t{0});
}

void FilterWindowsTest::okTakesTheChecksAndTheFieldValues() {
    BrowseFixture fixture;
    TestOperator op;
    FilterDate = k15Sep98;
    RunDialog([](QWidget* dialog) {
        for (QCheckBox* check : Checks(dialog)) check->click();
        // The combo boxes are editable: "IP" is taken as typed, though this test puts no such name
        // in the choices.
        dialog->findChild<QComboBox*>(QStringLiteral("LineField"))->setEditText(QStringLiteral("IP"));
        dialog->findChild<QComboBox*>(QStringLiteral("AddressField"))->setEditText(QStringLiteral("2:5020/7"));
        auto* date = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("DateField"));
        date->stepUp();
        ClickOk(dialog);
    });
    QCOMPARE(FilterMask.str(), std::string("111"));
    QCOMPARE(FilterAccepted, std::uint8_t{1});
    QCOMPARE(FilterLine.str(), std::string("IP"));
    QCOMPARE(FilterDate, k15Sep98 + 1);
    QCOMPARE(FilterAddress.str(), std::string("2:5020/7"));
}

void FilterWindowsTest::cancelKeepsTheCheckStates() {
    BrowseFixture fixture;
    TestOperator op;
    FilterMask = "010";
    RunDialog([](QWidget* dialog) {
        Checks(dialog)[0]->click();
        Button(dialog, QStringLiteral("Cancel"))->click();
    });
    QCOMPARE(FilterAccepted, std::uint8_t{0});
    QCOMPARE(FilterMask.str(), std::string("010"));

    // Cancel leaves the mask alone but keeps the clicks: the second opening shows box 0 still
    // checked and its field enabled. Box 1 is unchecked in spite of the 1 in FilterMask, so the
    // boxes are not restored from the mask.
    const DialogState again = RunDialog([](QWidget* dialog) { dialog->close(); });
    QVERIFY(again.checked[0]);
    QVERIFY(again.enabled[0]);
    QVERIFY(!again.checked[1]);
}

void FilterWindowsTest::escapeAfterAnAcceptedOpeningIsNotAccepted() {
    BrowseFixture fixture;
    TestOperator op;
    RunDialog(ClickOk);
    QCOMPARE(FilterAccepted, std::uint8_t{1});
    // The 1 left by the first opening has to be gone after Escape, or a dismissed dialog would
    // look accepted.
    RunDialog([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    QCOMPARE(FilterAccepted, std::uint8_t{0});
}

void FilterWindowsTest::dateThatIsNotADateIsRefused() {
    BrowseFixture fixture;
    TestOperator op;
    // The date box has to be checked on opening, or its field would be disabled.
    FilterByDate = 1;
    FilterDate = k15Sep98;
    QString shownAfterRefusal;
    RunDialog([&](QWidget* dialog) {
        auto* date = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("DateField"));
        date->setFocus();
        QLineEdit* edit = date->findChild<QLineEdit*>();
        // The text goes straight into the spin box's inner editor, past the checks made on typed
        // keys. Since setText does not raise editingFinished, the test emits it, as leaving the
        // field would; the refusal beeps and puts the last good date back.
        edit->setText(QStringLiteral("31-FOO-98"));
        emit date->editingFinished();
        shownAfterRefusal = date->text();
        // A one-digit day and a lower-case month make a valid date. No editingFinished is emitted
        // this time, so OK itself has to take the text over, and without a second beep.
        edit->setText(QStringLiteral("7-oct-98"));
        ClickOk(dialog);
    });
    QCOMPARE(op.beeps, 1);
    QCOMPARE(shownAfterRefusal, QStringLiteral("15-SEP-98"));
    QCOMPARE(FilterDate, DayFromCivil(1998, 10, 7));
}

void FilterWindowsTest::filteredWindowShowsTheFilterAndItsRowDetails() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    // Today is the 15th and the four sessions fall on the 14th to the 17th, so the list should
    // start on row 2.
    FillFilteredSessions(fixture, 4);
    FilterTitle = ToAnsi(QStringLiteral("Фильтр по адресу - 2:5020/3"));

    QString title;
    int rows = 0;
    int initialRow = 0;
    int detailsRow = 0;
    int detailsSource = -1;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        SessionListView* list = FilteredListOf(window);
        title = window->windowTitle();
        rows = list->model()->rowCount();
        initialRow = list->currentRowNumber();
        list->setCurrentRowNumber(3);
        // The timer is set before the trigger because DetailsAction does not return until the
        // details close. It fires inside their event loop, reads the globals there and closes the
        // window; without it the test would hang.
        QTimer::singleShot(0, &scope, [&] {
            detailsRow = SelectedRow;
            detailsSource = DetailsSource;
            if (QWidget* details = QApplication::activeModalWidget()) details->close();
        });
        window->findChild<QAction*>(QStringLiteral("DetailsAction"))->trigger();
        window->close();
    });
    ShowFilteredList();

    QCOMPARE(title, QStringLiteral("Фильтр по адресу - 2:5020/3"));
    QCOMPARE(rows, 4);
    QCOMPARE(initialRow, 2);  // the first session of today
    QCOMPARE(detailsRow, 3);
    QCOMPARE(detailsSource, 1);
}

void FilterWindowsTest::filteredLayoutIsStoredApartFromTheMainList() {
    BrowseFixture fixture;
    TestOperator op;
    FillFilteredSessions(fixture, 1);
    int dragged = 0;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        SessionListView* list = FilteredListOf(window);
        // The width is 70 dialog units turned into pixels for this list, since the format stores
        // units; the stored number can then be compared exactly.
        dragged = DialogUnits(*list).toPixelsX(70);
        list->setColumnWidth(SessionTableModel::SysopColumn, dragged);
        window->close();
    });
    ShowFilteredList();

    std::string expected = BuiltInListFormat(SessionListKind::Filtered);
    // Just the two digits of the width change: 76L(2) becomes 70L(2), and the rest must equal the
    // built-in format.
    expected.replace(expected.find("76L(2)"), 2, "70");
    QCOMPARE(ReadSetting("FilterList", "Format", ""), expected);
    QVERIFY(ReadSetting("FilterList", "Width", "") != "");
    QCOMPARE(ReadSetting("SessionLists", "Format", "none"), std::string("none"));

    int sysopWidth = 0;
    WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* window) {
        sysopWidth = FilteredListOf(window)->columnWidth(SessionTableModel::SysopColumn);
        window->close();
    });
    ShowFilteredList();
    QCOMPARE(sysopWidth, dragged);
}

void FilterWindowsTest::quickFilterFromTheMainWindowOpensTheFilteredList() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string log = LogStart("14-Sep-1998") +
                            MailerSession("14-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                            MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30") +
                            MailerSession("15-Sep-1998", "13:00:00", "2:5020/1", "Olga", "13:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));

    QString title;
    QStringList sysops;
    QObject scope;
    WhenMainWindowOpen(scope, [&](QWidget* window) {
        WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* filtered) {
            title = filtered->windowTitle();
            SessionListView* list = FilteredListOf(filtered);
            for (int row = 0; row < list->model()->rowCount(); ++row)
                sysops << list->model()->index(row, SessionTableModel::SysopColumn).data().toString();
            filtered->close();
        });
        // Row 1 is Ivan's session with 2:5020/1. The quick filter takes the address from the
        // current row, so Olga's session with the same address is listed and Petr's with 2:5020/2
        // is left out.
        ListOfMain(window)->setCurrentRowNumber(1);
        window->findChild<QAction*>(QStringLiteral("FilterAddressAction"))->trigger();
        window->close();
    });
    ShowSessionList();

    QCOMPARE(title, QStringLiteral("Фильтр по адресу - 2:5020/1"));
    QCOMPARE(sysops, (QStringList{"Ivan", "Olga"}));
}

void FilterWindowsTest::noCriterionFromTheMainWindowOpensNothing() {
    BrowseFixture fixture;
    TestOperator op;
    SetTodayOverride(k15Sep98);
    const std::string log =
        LogStart("14-Sep-1998") + MailerSession("15-Sep-1998", "12:00:00", "2:5020/2", "Petr", "12:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
    // A marker value: the title must be unchanged when no filter is applied.
    FilterTitle = "previous";

    bool filteredOpened = false;
    QStringList addresses;
    QObject scope;
    WhenMainWindowOpen(scope, [&](QWidget* window) {
        WhenWindowOpen(scope, QStringLiteral("FilterDialog"), [&](QWidget* dialog) {
            auto* address = dialog->findChild<QComboBox*>(QStringLiteral("AddressField"));
            for (int i = 0; i < address->count(); ++i) addresses << address->itemText(i);
            ClickOk(dialog);
        });
        // This window must stay shut. The callback closes it all the same, so that a failure is
        // reported by the check below and does not leave the test waiting.
        WhenWindowOpen(scope, QStringLiteral("FilteredListWindow"), [&](QWidget* filtered) {
            filteredOpened = true;
            filtered->close();
        });
        window->findChild<QAction*>(QStringLiteral("FilterChooseAction"))->trigger();
        window->close();
    });
    ShowSessionList();

    QCOMPARE(addresses, QStringList{"2:5020/2"});
    QVERIFY(!filteredOpened);
    QCOMPARE(FilterTitle.str(), std::string("previous"));
}

QTEST_MAIN(FilterWindowsTest)
#include "filter_windows_test.moc"
