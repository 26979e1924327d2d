// SPDX-License-Identifier: GPL-3.0-or-later
// The session lists sorted by a click on a column's header and the menu on a row: the order
// shown is the one the column's field gives (browse/session_order.h), the current row stays
// current and in view, the commands take the rows in the order shown, and each row-menu item
// does its menu command on the row under the mouse.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "../common/modal_window.h"
#include "browse/session_order.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_save.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "browse/ui/session_table_model.h"
#include "common/test_operator.h"
#include "config/program_state.h"
#include "tests/browse/browse_fixture.h"
#include "tests/browse/save_answers.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Builds a list already in time order: the date moves on after every 100 sessions and the time
// rises within each date. The other fields repeat on purpose, so a sort meets many ties: five
// sysops in turn, two of them differing only in case, and twelve addresses. With i = 136 the
// session is on the second date at time 1 + 36 * 6000 = 216001, with sysop "ivan" and address
// 2:5020/4.
SessionList Sessions(int count) {
    const char* const sysops[] = {"Petr", "ivan", "Anna", "Ivan", "boris"};
    SessionList list;
    for (int i = 0; i < count; ++i) {
        list.clearBuffer();
        list.buffer.line = "Line 1";
        list.buffer.date = k15Sep98 + i / 100;
        list.buffer.time = static_cast<ClockValue>(1 + (i % 100) * 6000);
        list.buffer.sysop = sysops[i % 5];
        // Runs through 0, 3000, 2000, 1000 and starts again, so the values neither rise nor fall
        // with the time order.
        list.buffer.send = (i * 7) % 4 * 1000;
        list.buffer.address = "2:5020/" + std::to_string(i % 12);
        list.append();
    }
    return list;
}

// The list's entries (1-based) as the view shows them, top to bottom.
std::vector<std::size_t> ShownEntries(const SessionListView& view) {
    std::vector<std::size_t> entries;
    for (int row = 0; row < view.model()->rowCount(); ++row) entries.push_back(view.sessionModel().entryOfRow(row));
    return entries;
}

// Turns a RowOrder into the 1-based entry numbers that ShownEntries gives. The order holds 0-based
// rows, and an empty one stands for the list's own order: {2, 0, 1} becomes {3, 1, 2}, while {}
// with count 3 becomes {1, 2, 3}. An order that is not empty must hold at least count rows.
std::vector<std::size_t> EntriesOf(const RowOrder& order, std::size_t count) {
    std::vector<std::size_t> entries;
    for (std::size_t i = 0; i < count; ++i) entries.push_back(order.empty() ? i + 1 : order[i] + 1);
    return entries;
}

// Clicks the middle of the section, clear of the edges where a press would start a resize. The
// position is relative to the header's viewport, so the click goes to that widget, and the column
// has to be scrolled into view.
void ClickHeader(SessionListView& view, int column) {
    QHeaderView* header = view.horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

// Only the centre of the current cell is tested, so a row partly cut off at an edge still counts
// as in view.
bool CurrentRowInView(const SessionListView& view) {
    return view.viewport()->rect().contains(view.visualRect(view.currentIndex()).center());
}

// A right click on shown row `row` (0-based), as the window system sends it.
void RightClickRow(SessionListView& view, int row) {
    const QPoint at = view.visualRect(view.model()->index(row, SessionTableModel::SysopColumn)).center();
    // QTest's mouse press brings no context menu event with it, so the event is sent by hand
    // between press and release, with the same point in viewport and in screen coordinates.
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &event);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, at);
}

// Chooses the item of the row menu once it is open; `open` opens it; `onModal` acts on the
// modal window the item opens. The name of the menu's object, or empty when no menu opened.
QString ChooseInRowMenu(const QString& action, const std::function<void()>& open,
                        const std::function<void(QWidget&)>& onModal = {}) {
    // Stays empty unless the timer finds a popup, which is how a caller learns that no menu
    // opened.
    QString opened;
    std::optional<OnModalWindow> modal;
    QTimer choose;  // gone with this call, whether the menu opened or not
    choose.setSingleShot(true);
    // Has to run while open() is still waiting on the menu, since the menu's own event loop is
    // what lets the timer fire.
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = menu->objectName();
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == action) item = a;
        // Without the item the menu is closed all the same; left open, it would keep open() from
        // returning.
        if (!item) {
            menu->close();
            return;
        }
        menu->setActiveAction(item);
        // Set up before the key press, because a modal window opened by the item holds up keyClick
        // until that window closes. It is kept outside the lambda so that it lives until the whole
        // call is over.
        if (onModal) modal.emplace(onModal);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Started before open(), which does not come back until the menu has closed.
    choose.start(0);
    open();
    return opened;
}

// Three sessions on two days at three addresses.
void ThreeSessions(const BrowseFixture& fixture) {
    SetTodayOverride(k15Sep98);
    // Entries in time order are 1 Zoya, 2 Anna, 3 Ivan. By sysop or by address the order is 2, 3,
    // 1, so a sorted list can't be mistaken for the unsorted one. Only entry 1 is on 14-Sep, which
    // gives the date filter and the date search something to tell apart.
    const std::string log = LogStart("14-Sep-1998") +
                            MailerSession("14-Sep-1998", "09:00:00", "2:5020/3", "Zoya", "09:01:00") +
                            MailerSession("15-Sep-1998", "10:00:00", "2:5020/1", "Anna", "10:00:30") +
                            MailerSession("15-Sep-1998", "11:00:00", "2:5020/2", "Ivan", "11:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
}

// Gives the test the window's session list along with the window. The full name makes the call go
// to the shared helper and not back to this function.
void OnMainWindow(const std::function<void(QWidget*, SessionListView*)>& act) {
    mibrox::testing::OnMainWindow([&](QWidget* window) { act(window, ListOf(window)); });
}

}  // namespace

// Two tests drive a bare SessionListView over generated sessions; the others run the main window
// on the log of ThreeSessions. Those mostly copy what they see into locals and compare after
// OnMainWindow returns, since a failed QCOMPARE inside the callback would leave only the callback
// and not the test.
class ListSortTest final : public QObject {
    Q_OBJECT

private slots:
    void headerClicksSortThenReverseThenGiveBackTheTimeOrder_data();
    void headerClicksSortThenReverseThenGiveBackTheTimeOrder();
    void theCurrentRowStaysCurrentAndInView();
    void copyAndSaveTakeTheRowsInTheOrderShown();
    void goingToADateAsksForTheTimeOrderFirst();
    void rowMenuCommandsWorkOnTheRowUnderTheMouse_data();
    void rowMenuCommandsWorkOnTheRowUnderTheMouse();
    void rowMenuKeysOpenItOnTheCurrentRow();
    void aQuickFilterOfTheFilteredListTakesItsPlace();
};

void ListSortTest::headerClicksSortThenReverseThenGiveBackTheTimeOrder_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("sysop") << int(SysopColumn);
    QTest::newRow("sent") << int(SentColumn);
    // The forty sessions share one date and have rising times, so ascending time is the order the
    // list began with. Here it is columnSort and the header's indicator that show the first click
    // was taken.
    QTest::newRow("time") << int(TimeColumn);
    QTest::newRow("address") << int(AddressColumn);
}

// Three clicks on one header go through ascending, descending and no sort. The expected rows come
// from SortedRows, so this checks that the view follows that function, ties included, and not the
// sorting rule itself.
void ListSortTest::headerClicksSortThenReverseThenGiveBackTheTimeOrder() {
    QFETCH(int, column);
    const SessionList sessions = Sessions(40);
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(1000, 400);
    view.show();
    // The header needs its final geometry before ClickHeader can work out where to click.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView* header = view.horizontalHeader();
    const std::vector<std::size_t> timeOrder = EntriesOf({}, sessions.count());

    ClickHeader(view, column);
    QCOMPARE(view.columnSort(), (ColumnSort{column, SortDirection::Ascending}));
    QCOMPARE(ShownEntries(view), EntriesOf(SortedRows(sessions, {column, SortDirection::Ascending}), 40));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    ClickHeader(view, column);
    QCOMPARE(ShownEntries(view), EntriesOf(SortedRows(sessions, {column, SortDirection::Descending}), 40));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    ClickHeader(view, column);
    QCOMPARE(view.columnSort(), std::nullopt);
    QCOMPARE(ShownEntries(view), timeOrder);
    QVERIFY(!header->isSortIndicatorShown());
}

// With 400 sessions in a view 300 pixels high, a sort usually carries the current row far out of
// sight, so the view has to scroll after it. Row numbers here are entry numbers in the list, not
// positions on screen, which is why they must stay the same whatever the sort.
void ListSortTest::theCurrentRowStaysCurrentAndInView() {
    const SessionList sessions = Sessions(400);
    SessionListView view(sessions, SessionListKind::Main);
    view.resize(1000, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (const int row : {1, 137, 399}) {
        // Each pass starts from the time order; within a pass, each sort is applied on top of the
        // one before.
        view.setColumnSort(std::nullopt);
        view.setCurrentRowNumber(row);
        for (const ColumnSort sort :
             {ColumnSort{SysopColumn, SortDirection::Ascending}, ColumnSort{SentColumn, SortDirection::Descending},
              ColumnSort{AddressColumn, SortDirection::Ascending}}) {
            view.setColumnSort(sort);
            QCOMPARE(view.currentRowNumber(), row);
            QVERIFY(CurrentRowInView(view));
            // The selection has to move with the row: neither lost nor left behind on the old
            // position as well.
            QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
            // Times repeat on each of the four dates, so entries 37 and 137 both have 216001. The
            // number compared above is what tells them apart; this line ties the shown row to the
            // session's data.
            QCOMPARE(view.sessionModel().sessionAt(view.currentIndex().row()).time, sessions.entry(row).time);
        }
        view.setColumnSort(std::nullopt);
        QCOMPARE(view.currentRowNumber(), row);
        QVERIFY(CurrentRowInView(view));
    }
}

void ListSortTest::copyAndSaveTakeTheRowsInTheOrderShown() {
    BrowseFixture fixture;
    TestOperator op;
    ThreeSessions(fixture);
    // A row that three sessions can't have, so the comparison below fails if the writer is never
    // called.
    RowOrder saved = {99};
    QString copied;
    QStringList shownSysops;
    SetListWriteProcedure([&](const std::string&, const SessionList&, const RowOrder& order, std::string_view) {
        saved = order;
        return true;
    });
    const SaveAnswers answer(QString::fromStdString(fixture.path("list.tsv")), {});
    OnMainWindow([&](QWidget* window, SessionListView* list) {
        ClickHeader(*list, SysopColumn);
        list->selectAll();
        QTest::keySequence(list, QKeySequence(QKeySequence::Copy));
        copied = QGuiApplication::clipboard()->text();
        shownSysops << TextsOfColumn(list, SysopColumn);
        window->findChild<QAction*>(QStringLiteral("SaveListAction"))->trigger();
    });
    // Taken back before the first comparison: a failed one returns at once, and the procedure
    // refers to locals of this test.
    SetListWriteProcedure(nullptr);
    QCOMPARE(shownSysops, (QStringList{"Anna", "Ivan", "Zoya"}));
    // As 0-based rows this is {1, 2, 0}: Anna, Ivan, Zoya.
    QCOMPARE(saved, SortedRows(SessionQueue, {SysopColumn, SortDirection::Ascending}));
    QStringList copiedSysops;
    // The first line copied holds the column titles and is skipped. The rest are rows with tabs
    // between the fields, in the order of the model's columns.
    for (const QString& line : copied.split('\n', Qt::SkipEmptyParts).mid(1))
        copiedSysops << line.split('\t').value(SysopColumn);
    QCOMPARE(copiedSysops, shownSysops);
}

void ListSortTest::goingToADateAsksForTheTimeOrderFirst() {
    BrowseFixture fixture;
    TestOperator op;
    ThreeSessions(fixture);
    op.answers = {2, 1};  // "Отмена", then "Порядок по времени"
    std::optional<ColumnSort> afterCancel;
    // Starts as a sort, not as nullopt, so the check for the time order can't pass when the value
    // was never set.
    std::optional<ColumnSort> afterYes = ColumnSort{};
    int currentAfterYes = 0;
    QAction* timeOrder = nullptr;
    bool timeOrderEnabledWhenSorted = false;
    OnMainWindow([&](QWidget* window, SessionListView* list) {
        timeOrder = window->findChild<QAction*>(QStringLiteral("TimeOrderAction"));
        QAction* goToDate = window->findChild<QAction*>(QStringLiteral("GoToDateAction"));
        ClickHeader(*list, SysopColumn);
        ClickHeader(*list, SysopColumn);
        timeOrderEnabledWhenSorted = timeOrder->isEnabled();
        goToDate->trigger();  // no dialog follows a cancelled box
        afterCancel = list->columnSort();
        // Set up only now, because the cancelled first attempt opens no dialog for it to act on.
        OnModalWindow dialog([](QWidget& window) {
            auto* field = window.findChild<QLineEdit*>(QStringLiteral("DateField"));
            QTest::keyClicks(field, QStringLiteral("1998-09-15"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        goToDate->trigger();
        afterYes = list->columnSort();
        currentAfterYes = list->currentRowNumber();
        // Sorts once more to try the other way back, the menu command, which must then disable
        // itself as there is no sort left to undo.
        ClickHeader(*list, AddressColumn);
        timeOrder->trigger();
        QVERIFY(!list->columnSort());
        QVERIFY(!timeOrder->isEnabled());
    });
    QVERIFY(timeOrderEnabledWhenSorted);
    QCOMPARE(op.boxes.size(), std::size_t{2});
    QCOMPARE(op.boxes[0].caption, std::string("Перейти к дате"));
    QCOMPARE(afterCancel, (ColumnSort{SysopColumn, SortDirection::Descending}));
    QCOMPARE(afterYes, std::nullopt);
    QCOMPARE(currentAfterYes, 2);  // the first session of 15-SEP-98
}

// An empty "opens" means the command opens no window, and an empty "title" leaves the title
// unchecked. The date and address expected are those of Zoya's session, the one clicked, and
// differ from those of the row that was current before.
void ListSortTest::rowMenuCommandsWorkOnTheRowUnderTheMouse_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens");  // the object name of the window it opens
    QTest::addColumn<QString>("title");  // its title, when it is a filtered list
    QTest::newRow("details") << "DetailsAction"
                             << "DetailsWindow" << QString();
    QTest::newRow("by line") << "FilterLineAction"
                             << "FilteredListWindow"
                             << "Фильтр по линии - Line 1";
    QTest::newRow("by date") << "FilterDateAction"
                             << "FilteredListWindow"
                             << "Фильтр по дате - 14-SEP-98";
    QTest::newRow("by address") << "FilterAddressAction"
                                << "FilteredListWindow"
                                << "Фильтр по адресу - 2:5020/3";
    QTest::newRow("statistics") << "StatisticsAction"
                                << "StatisticsWindow" << QString();
    QTest::newRow("copy") << "CopyRowsAction" << QString() << QString();
    QTest::newRow("find") << "FindAction" << QString() << QString();
}

void ListSortTest::rowMenuCommandsWorkOnTheRowUnderTheMouse() {
    QFETCH(QString, action);
    QFETCH(QString, opens);
    QFETCH(QString, title);
    BrowseFixture fixture;
    TestOperator op;
    ThreeSessions(fixture);
    // Text left by an earlier row of the data could otherwise pass for a fresh copy.
    QGuiApplication::clipboard()->clear();
    QString menu;
    QString opened;
    QString openedTitle;
    int current = 0;
    bool findBarShown = false;
    OnMainWindow([&](QWidget* window, SessionListView* list) {
        ClickHeader(*list, SysopColumn);
        ClickHeader(*list, SysopColumn);  // Zoya, Ivan, Anna: the list's first session on top
        // Ivan's entry is made current so that the click on Zoya's row has to move it: a command
        // that kept to the old current row would filter by 15-SEP-98 or 2:5020/2.
        list->setCurrentRowNumber(3);
        menu = ChooseInRowMenu(
            action, [&] { RightClickRow(*list, 0); },
            [&](QWidget& shown) {
                opened = shown.objectName();
                openedTitle = shown.windowTitle();
                // Closing the modal window lets the menu command return, and with it the call that
                // opened the menu.
                shown.close();
            });
        current = list->currentRowNumber();
        findBarShown = window->findChild<FindBar*>()->isVisible();
    });
    QCOMPARE(menu, QStringLiteral("RowMenu"));
    QCOMPARE(current, 1);
    QCOMPARE(opened, opens);
    if (!title.isEmpty()) QCOMPARE(openedTitle, title);
    if (opens == QStringLiteral("DetailsWindow")) QCOMPARE(SelectedRow, 1);
    if (action == QStringLiteral("CopyRowsAction"))
        QCOMPARE(QGuiApplication::clipboard()->text().split('\n').value(1).split('\t').value(SysopColumn),
                 QStringLiteral("Zoya"));
    QCOMPARE(findBarShown, action == QStringLiteral("FindAction"));
}

// Both key combinations must open the menu at the current row, as there is no mouse position to go
// by. The timer notes the menu's place and closes it, which lets keyClick return.
void ListSortTest::rowMenuKeysOpenItOnTheCurrentRow() {
    BrowseFixture fixture;
    TestOperator op;
    ThreeSessions(fixture);
    QStringList opened;
    QList<bool> underTheRow;
    OnMainWindow([&](QWidget*, SessionListView* list) {
        for (const QKeyCombination key :
             {QKeyCombination(Qt::ShiftModifier, Qt::Key_F10), QKeyCombination(Qt::Key_Menu)}) {
            list->setCurrentRowNumber(2);
            QPoint at;
            QTimer look;  // gone with this pass, whether the menu opened or not
            look.setSingleShot(true);
            connect(&look, &QTimer::timeout, [&] {
                QWidget* menu = QApplication::activePopupWidget();
                opened << (menu ? menu->objectName() : QString());
                if (menu) {
                    at = menu->pos();
                    menu->close();
                }
            });
            look.start(0);
            QTest::keyClick(list, key.key(), key.keyboardModifiers());
            const QRect row = list->visualRect(list->currentIndex());
            // Compared in screen coordinates: the menu's top edge may not lie above the top of the
            // current row.
            underTheRow << (at.y() >= list->viewport()->mapToGlobal(row.topLeft()).y());
        }
    });
    QCOMPARE(opened, (QStringList{"RowMenu", "RowMenu"}));
    QCOMPARE(underTheRow, (QList<bool>{true, true}));
}

// The window opens with the sessions of 15-SEP-98, Anna and Ivan. Filtering by line from inside it
// must search the whole list again, not just those two rows, so Zoya's session of the day before
// comes back.
void ListSortTest::aQuickFilterOfTheFilteredListTakesItsPlace() {
    BrowseFixture fixture;
    TestOperator op;
    ThreeSessions(fixture);
    QString title;
    QStringList addresses;
    int current = 0;
    OnMainWindow([&](QWidget* window, SessionListView* list) {
        list->setCurrentRowNumber(2);
        // Set up before the command is triggered, since trigger() returns only once the filtered
        // window has closed.
        OnModalWindow filtered([&](QWidget& shown) {
            auto* rows = shown.findChild<SessionListView*>(QStringLiteral("FilteredList"));
            // Shown row 1 is Ivan's. No action for a modal window is passed, because the new
            // filter refills this same window, whose title and rows are read next.
            ChooseInRowMenu(QStringLiteral("FilterLineAction"), [&] { RightClickRow(*rows, 1); });
            title = shown.windowTitle();
            addresses << TextsOfColumn(rows, AddressColumn);
            current = rows->currentRowNumber();
            shown.close();
        });
        window->findChild<QAction*>(QStringLiteral("FilterDateAction"))->trigger();
    });
    QCOMPARE(title, QStringLiteral("Фильтр по линии - Line 1"));
    QCOMPARE(addresses, (QStringList{"2:5020/3", "2:5020/1", "2:5020/2"}));
    QCOMPARE(current, 3);  // 2:5020/2, the row clicked in the list by date
}

QTEST_MAIN(ListSortTest)
#include "list_sort_test.moc"
