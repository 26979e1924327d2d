// SPDX-License-Identifier: GPL-3.0-or-later
// The browsing windows driven from the keyboard alone: the menu accelerators, Enter, Esc and
// the focus order of the filter dialog.

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "../common/modal_window.h"
#include "browse/ui/filter_dialog.h"
#include "browse/ui/filtered_list_window.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "config/wizard_steps.h"
#include "tests/browse/browse_fixture.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Alt and the letter of a menu accelerator, as the keyboard sends it.
void PressAlt(QWidget* window, QChar letter) {
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key(letter.toUpper().unicode()), QString(letter), Qt::AltModifier);
}

// A letter key alone, as typed into an open menu.
void PressLetter(QWidget* widget, QChar letter) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(letter.toUpper().unicode()), QString(letter), {});
}

// Two sessions of one line on 15-SEP-98 at two addresses.
void TwoSessions(const BrowseFixture& fixture) {
    SetTodayOverride(k15Sep98);
    const std::string log = LogStart("15-Sep-1998") +
                            MailerSession("15-Sep-1998", "09:00:00", "2:5020/1", "Ivan", "09:01:00") +
                            MailerSession("15-Sep-1998", "10:00:00", "2:5020/2", "Petr", "10:00:30");
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
}

// Makes `window` the active window, which keyboard shortcuts go to. The offscreen platform
// activates no window of its own accord when a modal child closes, as a desktop would.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Runs `keys` on the window once open and closes it unless the keys did (also after a failed
// check inside `keys`).
void OnWindow(const QString& objectName, const std::function<void()>& show, const std::function<void(QWidget*)>& keys) {
    QObject scope;
    WhenWindowOpen(scope, objectName, [&](QWidget* window) {
        if (Activate(window)) keys(window);
        else QTest::qFail("the window did not become active", __FILE__, __LINE__);
        if (window->isVisible()) window->close();
    });
    show();
}

void OnActiveMainWindow(const std::function<void(QWidget*)>& keys) {
    OnWindow(
        QStringLiteral("SessionListWindow"), [] { ShowSessionList(); }, keys);
}

// The modal window that a key opens, as seen from inside its event loop, closed with Esc.
struct ModalSeen {
    QString objectName;
    QString title;
    QString focus;  // object name or text of the focused control
    bool closedByEscape = false;
};

ModalSeen SeeAndEscape(const std::function<void()>& open) {
    ModalSeen seen;
    OnModalWindow on([&](QWidget& window) {
        seen.objectName = window.objectName();
        seen.title = window.windowTitle();
        if (QWidget* focus = window.focusWidget()) {
            auto* button = qobject_cast<QPushButton*>(focus);
            seen.focus = button ? button->text() : focus->objectName();
        }
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
        seen.closedByEscape = !window.isVisible();
    });
    open();
    return seen;
}

QMenu* FilterMenu(QWidget* window) { return window->findChild<QMenu*>(QStringLiteral("FilterMenu")); }

QString ActiveText(QMenu* menu) { return menu->activeAction() ? menu->activeAction()->text() : QString(); }

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void acceleratorsOfTheMenuBarAreDistinct();
    void menuBarIsFollowedFromTheKeyboard_data();
    void menuBarIsFollowedFromTheKeyboard();
    void altLettersOpenTheMainWindowsCommands_data();
    void altLettersOpenTheMainWindowsCommands();
    void filterMenuItemsAreReachedByTheirLetters();
    void altLettersOfSettingsAndExit();
    void enterOpensTheDetailsAndEscapeClosesThem();
    void filteredWindowClosesWithEscapeAndHasItsAccelerators();
    void filterDialogFocusFollowsItsRows();
};

void KeyboardTest::acceleratorsOfTheMenuBarAreDistinct() {
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    QStringList letters;
    OnActiveMainWindow([&](QWidget* window) {
        for (QAction* action : window->findChild<QMenuBar*>()->actions())
            if (!action->isSeparator()) letters << QKeySequence::mnemonic(action->text()).toString();
    });
    QCOMPARE(letters.size(), 7);
    QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), 7);
    // Within the list's menu, too, each item has a letter of its own.
    QStringList listLetters;
    OnActiveMainWindow([&](QWidget* window) {
        for (QAction* action : window->findChild<QMenu*>(QStringLiteral("ListMenu"))->actions())
            if (!action->isSeparator()) listLetters << QKeySequence::mnemonic(action->text()).toString();
    });
    QCOMPARE(listLetters.size(), 12);
    QCOMPARE(QSet<QString>(listLetters.begin(), listLetters.end()).size(), 12);
}

// Pixels of the item's place on the menu bar that have the highlight colour.
int HighlightedPixels(QMenuBar* bar, QAction* action) {
    const QImage image = bar->grab().toImage();
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    const QRect item = bar->actionGeometry(action).intersected(image.rect());
    int count = 0;
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = item.left(); x <= item.right(); ++x)
            if (image.pixelColor(x, y) == highlight) ++count;
    return count;
}

void KeyboardTest::menuBarIsFollowedFromTheKeyboard_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");  // that enters the menu bar
    QTest::newRow("main window, Alt") << "SessionListWindow" << int(Qt::Key_Alt);
    QTest::newRow("main window, F10") << "SessionListWindow" << int(Qt::Key_F10);
    QTest::newRow("filtered list, Alt") << "FilteredListWindow" << int(Qt::Key_Alt);
    QTest::newRow("filtered list, F10") << "FilteredListWindow" << int(Qt::Key_F10);
}

// Alt pressed and let go alone, or F10, highlights the first item; Right the next one; Esc
// leaves the menu bar.
void KeyboardTest::menuBarIsFollowedFromTheKeyboard() {
    QFETCH(QString, window);
    QFETCH(int, key);
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    FilteredSessionQueue.buffer.line = "Line 1";
    FilteredSessionQueue.append();
    FilterTitle = "Filter";
    QStringList active;
    QList<int> highlighted;
    QStringList items;  // the first two items of the menu bar
    OnWindow(
        window, [&] { window == QStringLiteral("SessionListWindow") ? ShowSessionList() : ShowFilteredList(); },
        [&](QWidget* shown) {
            QMenuBar* bar = shown->findChild<QMenuBar*>();
            items << bar->actions().value(0)->text() << bar->actions().value(1)->text();
            QWidget* focus = QApplication::focusWidget();
            const auto see = [&] {
                QAction* action = bar->activeAction();
                active << (action ? action->text() : QString());
                highlighted << (action ? HighlightedPixels(bar, action) : 0);
            };
            see();
            if (key == Qt::Key_Alt) {
                QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
                QTest::keyRelease(focus, Qt::Key_Alt, Qt::NoModifier);
            } else {
                QTest::keyClick(focus, Qt::Key(key));
                QTest::qWait(1);  // F10 is handed to the menu bar once its key is done
            }
            see();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            see();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            see();
        });
    QCOMPARE(active, (QStringList{QString(), items[0], items[1], QString()}));
    QVERIFY2(highlighted[1] > 20 && highlighted[2] > 20, qPrintable(QString::number(highlighted[1])));
}

void KeyboardTest::altLettersOpenTheMainWindowsCommands_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::newRow("&Подробности") << QStringLiteral("п") << QStringLiteral("Line 1 (") << QStringLiteral("LogLines");
    QTest::newRow("С&татистика") << QStringLiteral("т") << QStringLiteral("Статистика - Mibrox v1.0")
                                 << QStringLiteral("StatisticsTabBar");
    QTest::newRow("&О программе") << QStringLiteral("о") << QStringLiteral("Mibrox v1.0") << QStringLiteral("OK");
}

void KeyboardTest::altLettersOpenTheMainWindowsCommands() {
    QFETCH(QString, letter);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    ModalSeen seen;
    OnActiveMainWindow([&](QWidget* main) { seen = SeeAndEscape([&] { PressAlt(main, letter.at(0)); }); });
    QVERIFY2(seen.title.startsWith(title), qPrintable(seen.title));
    QCOMPARE(seen.focus, focus);
    QVERIFY(seen.closedByEscape);
}

// "&По линии", "&По дате" and "&По адресу" share their letter: each press moves to the next
// of them and Enter chooses it; "&Выбор..." has its own letter and opens the dialog at once.
void KeyboardTest::filterMenuItemsAreReachedByTheirLetters() {
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    bool menuShown = false;
    QStringList visited;
    ModalSeen filtered;
    ModalSeen dialog;
    OnActiveMainWindow([&](QWidget* window) {
        QMenu* menu = FilterMenu(window);
        PressAlt(window, u'ф');
        menuShown = menu->isVisible();
        if (!menuShown) return;
        for (int i = 0; i < 3; ++i) {
            PressLetter(menu, u'п');
            visited << ActiveText(menu);
        }
        while (ActiveText(menu) != QStringLiteral("&По адресу")) PressLetter(menu, u'п');
        filtered = SeeAndEscape([&] { QTest::keyClick(menu, Qt::Key_Return); });

        PressAlt(window, u'ф');
        dialog = SeeAndEscape([&] { PressLetter(menu, u'в'); });
    });
    QVERIFY(menuShown);
    visited.sort();
    QCOMPARE(visited,
             QStringList({QStringLiteral("&По адресу"), QStringLiteral("&По дате"), QStringLiteral("&По линии")}));
    QCOMPARE(filtered.objectName, QStringLiteral("FilteredListWindow"));
    QCOMPARE(filtered.title, QStringLiteral("Фильтр по адресу - 2:5020/1"));
    QVERIFY(filtered.closedByEscape);
    QCOMPARE(dialog.objectName, QStringLiteral("FilterDialog"));
    QVERIFY(dialog.closedByEscape);
}

void KeyboardTest::altLettersOfSettingsAndExit() {
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    int welcomed = 0;
    const auto step = [] {};
    SetWizardSteps({[&] {
                        ++welcomed;
                        WizardCancelled = 1;
                    },
                    step, step, step, step, step});
    bool openAfterSettings = false;
    bool closedByKey = false;
    OnActiveMainWindow([&](QWidget* window) {
        PressAlt(window, u'н');
        openAfterSettings = window->isVisible();
        PressAlt(window, u'в');
        closedByKey = !window->isVisible();
    });
    SetWizardSteps({});
    QCOMPARE(welcomed, 1);
    QVERIFY(openAfterSettings);  // a cancelled setup keeps the window
    QVERIFY(closedByKey);
    QVERIFY(fixture.readIni().find("[SessionLists]") != std::string::npos);  // closed as by the menu
}

void KeyboardTest::enterOpensTheDetailsAndEscapeClosesThem() {
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    ModalSeen seen;
    OnActiveMainWindow([&](QWidget* window) {
        auto* list = window->findChild<SessionListView*>(QStringLiteral("SessionList"));
        list->setCurrentRowNumber(1);
        seen = SeeAndEscape([&] { QTest::keyClick(list, Qt::Key_Return); });
    });
    QCOMPARE(seen.objectName, QStringLiteral("DetailsWindow"));
    QVERIFY(seen.title.startsWith(QStringLiteral("Line 1 (")));
    QVERIFY(seen.closedByEscape);
    QCOMPARE(SelectedRow, 1);
}

void KeyboardTest::filteredWindowClosesWithEscapeAndHasItsAccelerators() {
    BrowseFixture fixture;
    TestOperator op;
    TwoSessions(fixture);
    FilteredSessionQueue.buffer.line = "Line 1";
    FilteredSessionQueue.buffer.date = k15Sep98;
    FilteredSessionQueue.buffer.logPointer = 1;
    FilteredSessionQueue.buffer.logCount = 1;
    FilteredSessionQueue.append();
    FilterTitle = "Filter";

    ModalSeen details;
    bool closedByAltLetter = false;
    OnWindow(
        QStringLiteral("FilteredListWindow"), [] { ShowFilteredList(); },
        [&](QWidget* window) {
            details = SeeAndEscape([&] { PressAlt(window, u'п'); });
            QVERIFY(Activate(window));
            PressAlt(window, u'в');
            closedByAltLetter = !window->isVisible();
        });
    const ModalSeen filtered = SeeAndEscape([] { ShowFilteredList(); });

    QCOMPARE(details.objectName, QStringLiteral("DetailsWindow"));
    QVERIFY(details.closedByEscape);
    QCOMPARE(DetailsSource, std::uint8_t{1});
    QVERIFY(closedByAltLetter);
    QCOMPARE(filtered.objectName, QStringLiteral("FilteredListWindow"));
    QCOMPARE(filtered.focus, QStringLiteral("FilteredList"));
    QVERIFY(filtered.closedByEscape);
}

void KeyboardTest::filterDialogFocusFollowsItsRows() {
    BrowseFixture fixture;
    TestOperator op;
    FilterByLine = FilterByDate = FilterByAddress = 1;  // every field enabled, so Tab visits all
    FilterDate = k15Sep98;
    QStringList order;
    QStringList backwards;
    QObject scope;
    WhenWindowOpen(scope, QStringLiteral("FilterDialog"), [&](QWidget* dialog) {
        const auto name = [](QWidget* w) {
            if (!w) return QStringLiteral("(none)");
            if (auto* check = qobject_cast<QCheckBox*>(w)) return check->text();
            if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
            return w->objectName();
        };
        // On a busy machine the dialog is shown before it is active and its first row focused.
        if (!Activate(dialog)) {
            dialog->close();
            QTest::qFail("the filter dialog did not become active", __FILE__, __LINE__);
            return;
        }
        order << name(QApplication::focusWidget());
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << name(QApplication::focusWidget());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backwards << name(QApplication::focusWidget());
        dialog->close();
    });
    AskFilterParameters();
    const QStringList expected = {
        QStringLiteral("по линии"),  QStringLiteral("LineField"), QStringLiteral("по дате"),
        QStringLiteral("DateField"), QStringLiteral("по адресу"), QStringLiteral("AddressField"),
        QStringLiteral("OK"),        QStringLiteral("Cancel"),    QStringLiteral("по линии")};
    QCOMPARE(order, expected);
    QCOMPARE(backwards, QStringList{QStringLiteral("Cancel")});
    QCOMPARE(FilterAccepted, std::uint8_t{0});
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
