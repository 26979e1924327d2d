// SPDX-License-Identifier: GPL-3.0-or-later
// The real windows on a desktop with a window manager (run by run_on_desktop.sh on Xvfb with
// openbox, xcb platform): windows reopen where they were closed, boxes show their whole caption
// and close by the window manager and Esc only as their buttons allow, the columns of the
// built-in layouts are readable at the first size and maximized, and the row that the keys move
// to is the row highlighted, opened and copied.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <optional>

#include "../common/modal_window.h"
#include "browse/session_columns.h"
#include "browse/ui/browse_state.h"
#include "browse/ui/filter_dialog.h"
#include "browse/ui/session_list_view.h"
#include "browse/ui/session_list_window.h"
#include "common/test_operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/qt_operator.h"
#include "config/ui/wizard_frame.h"
#include "tests/browse/browse_fixture.h"
#include "tests/desktop/x_tools.h"

using namespace mibrox;
using namespace mibrox::testing;

namespace {

const DayNumber k15Sep98 = DayFromCivil(1998, 9, 15);

// Six sessions of one line, at six addresses.
void SixSessions(const BrowseFixture& fixture) {
    SetTodayOverride(k15Sep98);
    std::string log = LogStart("15-Sep-1998");
    for (int i = 1; i <= 6; ++i) {
        std::string hour = i < 10 ? "1" : "";
        hour += std::to_string(i);
        log += MailerSession("15-Sep-1998", hour + ":00:00", "2:5020/" + std::to_string(i), "Sysop" + std::to_string(i),
                             hour + ":00:30");
    }
    BrowseFixture::addLine("Line 1", fixture.writeFile("LINE1.LOG", log));
}

// The frame's left, right, top (the title bar) and bottom extents that the window manager
// announces; nothing while it has not framed the window yet.
std::optional<QMargins> FrameExtents(const QWidget& window) {
    const QString extents = WindowProperty(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!match.hasMatch()) return std::nullopt;
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
                    match.captured(4).toInt());
}

// The top-left corner of the window's frame on the screen, as the X server and the window
// manager tell it: the inside's position on the screen less the frame extents that the window
// manager announces. Nothing while the window manager has not framed the window yet.
std::optional<QPoint> ScreenFramePosition(const QWidget& window) {
    const std::optional<QMargins> extents = FrameExtents(window);
    if (!extents) return std::nullopt;
    const std::optional<QPoint> inside = ScreenPosition(window);
    if (!inside) return std::nullopt;
    return *inside - QPoint(extents->left(), extents->top());
}

// The frame position once the window manager has framed the window and it holds still.
std::optional<QPoint> SettledFramePosition(QWidget& window) { return SettledPosition(window, ScreenFramePosition); }

bool WaitForMaximized(QWidget& window, bool maximized) {
    if (!QTest::qWaitFor([&] { return window.isMaximized() == maximized; })) return false;
    return SettledFramePosition(window).has_value();
}

std::string StoredGeometry(const std::string& section) {
    std::string keys;
    for (const char* key : {"Maximize", "XPosit", "YPosit", "Width", "Height"})
        keys += std::string(key) + '=' + ReadSetting(section, key, "-") + ' ';
    return keys;
}

// One opening of a window as the test saw it.
struct Opening {
    std::optional<QPoint> frame;  // of the normal window
    bool openedMaximized = false;
    std::string stored;  // the geometry keys after it closed
};

// What a test does with each opening of a window: maximized, it is shown normal for a moment
// (to see the normal position) and maximized again before it closes.
Opening Visit(QWidget& window, bool maximized) {
    Opening opening;
    const std::optional<QPoint> first = SettledFramePosition(window);
    opening.openedMaximized = window.isMaximized();
    if (!maximized) {
        opening.frame = first;
        return opening;
    }
    if (!opening.openedMaximized) {
        opening.frame = first;
        window.showMaximized();
        WaitForMaximized(window, true);
        return opening;
    }
    window.showNormal();
    if (WaitForMaximized(window, false)) opening.frame = SettledFramePosition(window);
    window.showMaximized();
    WaitForMaximized(window, true);
    return opening;
}

// Opens the modal window of `action` of the main window, visits it and closes it.
Opening VisitModal(QWidget* main, const QString& action, bool maximized, const std::string& section) {
    Opening opening;
    OnModalWindow on([&](QWidget& window) {
        opening = Visit(window, maximized);
        window.close();
    });
    main->findChild<QAction*>(action)->trigger();
    opening.stored = StoredGeometry(section);
    return opening;
}

// The actions the window manager offers on the window's frame ("CLOSE", "MAXIMIZE_HORZ", ...).
QStringList AllowedActions(const QWidget& window) {
    const QString text = WindowProperty(window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    QStringList actions;
    const QRegularExpression action(QStringLiteral("_NET_WM_ACTION_(\\w+)"));
    for (QRegularExpressionMatchIterator it = action.globalMatch(text); it.hasNext();) actions << it.next().captured(1);
    return actions;
}

// The ways a user closes a window without its buttons, as openbox offers them.
enum class CloseWay { AltF4, CloseButton, WindowMenu, Escape };

struct CloseWayName {
    CloseWay way;
    const char* name;
};

constexpr CloseWayName kCloseWays[] = {
    {CloseWay::AltF4, "Alt+F4"},
    {CloseWay::CloseButton, "close button"},
    {CloseWay::WindowMenu, "window menu Close"},
    {CloseWay::Escape, "Esc"},
};

// The title bar on the screen: the frame's top extent across its whole width.
std::optional<QRect> TitleBar(const QWidget& window) {
    const std::optional<QPoint> frame = ScreenFramePosition(window);
    const std::optional<QMargins> extents = FrameExtents(window);
    if (!frame || !extents) return std::nullopt;
    return QRect(*frame, QSize(window.width() + extents->left() + extents->right(), extents->top()));
}

// Asks the active window to close the given way: openbox's Alt+F4, a click on the close button
// at the title bar's right end, "Close" at the foot of the window menu (Alt+Space), or Esc.
void AskToClose(const QWidget& window, CloseWay way) {
    const auto keys = [](const QString& keys) { Xdotool({QStringLiteral("key"), keys}); };
    switch (way) {
        case CloseWay::AltF4: keys(QStringLiteral("alt+F4")); return;
        case CloseWay::Escape: keys(QStringLiteral("Escape")); return;
        case CloseWay::WindowMenu:
            keys(QStringLiteral("alt+space"));
            QTest::qWait(300);
            keys(QStringLiteral("Up"));
            keys(QStringLiteral("Return"));
            return;
        case CloseWay::CloseButton: {
            const std::optional<QRect> bar = TitleBar(window);
            if (!bar) return;
            ClickAt(QPoint(bar->right() - bar->height() / 2, bar->center().y()), 1);
            return;
        }
    }
}

// The width of the title as the window manager drew it: from the first to the last column of
// light (text) pixels on the title bar between the window's icon at the left and its three
// buttons at the right, each about as wide as the bar is high.
int DrawnTitleWidth(const QWidget& window) {
    const std::optional<QRect> bar = TitleBar(window);
    if (!bar) return 0;
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0, bar->x(), bar->y(), bar->width(), bar->height()).toImage();
    int first = -1;
    int last = -1;
    for (int x = bar->height() * 3 / 2; x < image.width() - bar->height() * 7 / 2; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) < 200) continue;
            if (first < 0) first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// What a modal window looks like on the desktop, taken once the window manager has framed it.
struct FramedWindow {
    bool framed = false;
    QStringList actions;        // what the window manager offers
    QString shownTitle;         // what the window manager shows in the title bar
    int drawnTitleWidth = 0;    // in pixels
    bool asksForClose = false;  // the Motif hints ask for a close function
    int width = 0;
    bool closed = false;  // by the way asked for
};

FramedWindow SeeFramed(const std::function<void()>& open, CloseWay way = CloseWay::AltF4) {
    FramedWindow seen;
    OnModalWindow on([&](QWidget& window) {
        if (!SettledFramePosition(window)) return;
        if (!QTest::qWaitFor([&] { return !AllowedActions(window).isEmpty(); })) return;
        seen.framed = true;
        seen.actions = AllowedActions(window);
        const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("= \"(.*)\""))
                                                 .match(WindowProperty(window, QStringLiteral("_NET_WM_VISIBLE_NAME")));
        seen.shownTitle = name.captured(1);
        const QRegularExpressionMatch motif = QRegularExpression(QStringLiteral("= 0x([0-9a-f]+), 0x([0-9a-f]+)"))
                                                  .match(WindowProperty(window, QStringLiteral("_MOTIF_WM_HINTS")));
        const int motifFlags = motif.captured(1).toInt(nullptr, 16);
        const int motifFunctions = motif.captured(2).toInt(nullptr, 16);
        seen.asksForClose = !motif.hasMatch() || !(motifFlags & 1) || (motifFunctions & (1 | 0x20));
        seen.width = window.frameGeometry().width();
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window)) {
            QTest::qWait(100);  // the title bar drawn as the active window's
            seen.drawnTitleWidth = DrawnTitleWidth(window);
            AskToClose(window, way);
            seen.closed = QTest::qWaitFor([&] { return !window.isVisible(); }, 1500);
        }
        if (window.isVisible()) window.close();
    });
    open();
    return seen;
}

}  // namespace

class DesktopWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void windowsReopenWhereTheyWereClosed_data();
    void windowsReopenWhereTheyWereClosed();
    void statisticsOpenWithCtrlTAndCloseWithEscape();
    void boxesOfferOnlyWhatTheyAllow_data();
    void boxesOfferOnlyWhatTheyAllow();
    void fixedSizeWindowsOfferNoMaximize_data();
    void fixedSizeWindowsOfferNoMaximize();
    void columnsShowTheirHeadersAndTextsInFull_data();
    void columnsShowTheirHeadersAndTextsInFull();
    void theRowTheKeysGoToIsHighlightedOpenedCopiedAndFiltered();
};

void DesktopWindowsTest::windowsReopenWhereTheyWereClosed_data() {
    QTest::addColumn<QString>("window");  // the action that opens it; empty: the main window
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("maximized");
    for (const bool maximized : {false, true}) {
        const char* state = maximized ? " maximized" : "";
        QTest::addRow("main window%s", state) << QString() << "SessionLists" << maximized;
        QTest::addRow("filtered list%s", state) << "FilterAddressAction"
                                                << "FilterList" << maximized;
        QTest::addRow("details%s", state) << "DetailsAction"
                                          << "BrowseLogFile" << maximized;
        QTest::addRow("statistics%s", state) << "StatisticsAction"
                                             << "Statistics" << maximized;
    }
}

void DesktopWindowsTest::windowsReopenWhereTheyWereClosed() {
    QFETCH(QString, window);
    QFETCH(QString, section);
    QFETCH(bool, maximized);
    BrowseFixture fixture;
    TestOperator op;
    SixSessions(fixture);
    constexpr int kOpenings = 5;
    std::vector<Opening> openings;
    if (window.isEmpty()) {
        for (int i = 0; i < kOpenings; ++i) {
            Opening opening;
            OnMainWindow([&](QWidget* main) { opening = Visit(*main, maximized); });
            opening.stored = StoredGeometry(section.toStdString());
            openings.push_back(opening);
        }
    } else {
        OnMainWindow([&](QWidget* main) {
            for (int i = 0; i < kOpenings; ++i)
                openings.push_back(VisitModal(main, window, maximized, section.toStdString()));
        });
    }

    QCOMPARE(int(openings.size()), kOpenings);
    for (int i = 0; i < kOpenings; ++i) {
        const Opening& opening = openings[std::size_t(i)];
        const QByteArray where =
            "opening " + QByteArray::number(i + 1) + ": " + QByteArray::fromStdString(opening.stored);
        QVERIFY2(opening.frame.has_value(), where);
        QVERIFY2(opening.stored == openings[0].stored,
                 where + " first: " + QByteArray::fromStdString(openings[0].stored));
        if (i > 0) {
            QVERIFY2(opening.openedMaximized == maximized, where);
            QVERIFY2(*opening.frame == *openings[1].frame,
                     where + QByteArray(" frame ") + QByteArray::number(opening.frame->x()) + ',' +
                         QByteArray::number(opening.frame->y()) + " second " +
                         QByteArray::number(openings[1].frame->x()) + ',' + QByteArray::number(openings[1].frame->y()));
        }
    }
    // The first opening, placed by the program's own default, is within a unit of the rest.
    QVERIFY(std::abs(openings[0].frame->x() - openings[1].frame->x()) < 8);
    QVERIFY(std::abs(openings[0].frame->y() - openings[1].frame->y()) < 8);
}

void DesktopWindowsTest::statisticsOpenWithCtrlTAndCloseWithEscape() {
    BrowseFixture fixture;
    TestOperator op;
    SixSessions(fixture);
    QString title;
    bool chartShown = false;
    bool closedByEscape = false;
    OnMainWindow([&](QWidget* main) {
        QVERIFY(QTest::qWaitForWindowActive(main));
        OnModalWindow on([&](QWidget& window) {
            title = window.windowTitle();
            if (!QTest::qWaitForWindowExposed(&window)) return;
            const QWidget* chart = window.findChild<QWidget*>(QStringLiteral("DaysChart"));
            chartShown = chart && chart->isVisible() && chart->width() > 200 && chart->height() > 100;
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
            closedByEscape = !window.isVisible();
        });
        QTest::keyClick(main, Qt::Key_T, Qt::ControlModifier);
    });
    QCOMPARE(title, QStringLiteral("Статистика - Mibrox v1.0"));
    QVERIFY(chartShown);
    QVERIFY(closedByEscape);
}

void DesktopWindowsTest::boxesOfferOnlyWhatTheyAllow_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("answer");  // when closed that way; -1: the box stays
    struct Box {
        const char* name;
        const char* caption;
        const char* text;
        QStringList buttons;
        bool closable;
        int answer;
    };
    const Box boxes[] = {
        {"Halt", "Halt", "Disk Error", {"OK"}, false, 1},
        {"no lines", "", "No Lines specified in 'MIBROX.INI' in windows system directory.", {"OK"}, false, 1},
        {"restart", "Внимание !", "Необходимо перезапустить программу !", {"OK"}, false, 1},
        {"invalid key",
         "Invalid Key",
         "LINE1.LOG key file is invalid.  Do you want to rebuild the key?",
         {"Yes", "No"},
         false,
         -1},
        {"unopenable log", "Error !!!", "The log could not be opened.", {"&Выход", "&Настройка"}, true, 0},
    };
    for (const Box& box : boxes)
        for (const CloseWayName& way : kCloseWays)
            QTest::addRow("%s, %s", box.name, way.name) << QString::fromUtf8(box.caption) << QString::fromUtf8(box.text)
                                                        << box.buttons << box.closable << int(way.way) << box.answer;
}

// Openbox keeps a close button and a window menu on every window with a title bar, whatever the
// window asks for: a box of one button closes by them and by Esc as by its button, a closable
// box is dismissed, and a box of several buttons that only a button may close stays.
void DesktopWindowsTest::boxesOfferOnlyWhatTheyAllow() {
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(bool, closable);
    QFETCH(int, way);
    QFETCH(int, answer);
    QtOperator qtOperator;
    MessageBoxRequest box;
    box.caption = caption.toStdString();
    box.text = text.toStdString();
    box.icon = BoxIcon::Stop;
    box.buttons.clear();
    for (const QString& button : buttons) box.buttons.push_back(button.toStdString());
    box.closable = closable;
    int answered = -1;
    const FramedWindow seen = SeeFramed([&] { answered = qtOperator.showMessage(box); }, CloseWay(way));
    QVERIFY2(seen.framed, "the window manager framed no box");
    QCOMPARE(seen.asksForClose, answer >= 0);
    QCOMPARE(seen.closed, answer >= 0);
    if (answer >= 0) QCOMPARE(answered, answer);
    QVERIFY(!seen.actions.contains(QStringLiteral("MAXIMIZE_HORZ")));
    QCOMPARE(seen.shownTitle.trimmed(), caption);
    // Room for the caption in the window manager's bold title next to its icon and three buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int titleBar = QFontMetrics(titleFont).height() + 6;
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(caption);
    QVERIFY2(seen.width >= captionWidth + 4 * titleBar + 20, qPrintable(QString::number(seen.width)));
    // The whole caption drawn, not its first letters and an ellipsis, in openbox's title font.
    QFont openboxTitle(QStringLiteral("Sans"), 8);
    openboxTitle.setBold(true);
    const int wholeCaption = QFontMetrics(openboxTitle).horizontalAdvance(caption.trimmed());
    QVERIFY2(seen.drawnTitleWidth * 10 >= wholeCaption * 9,
             qPrintable(QStringLiteral("title drawn %1 px wide, the caption is %2 px")
                            .arg(seen.drawnTitleWidth)
                            .arg(wholeCaption)));
}

// Fixed-size windows cannot be maximized.
void DesktopWindowsTest::fixedSizeWindowsOfferNoMaximize_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("wizard step") << "wizard";
    QTest::newRow("filter dialog") << "filter";
}

void DesktopWindowsTest::fixedSizeWindowsOfferNoMaximize() {
    QFETCH(QString, window);
    BrowseFixture fixture;
    TestOperator op;
    FilterDate = k15Sep98;
    const FramedWindow seen = SeeFramed([&] {
        if (window == QStringLiteral("filter")) {
            AskFilterParameters();
            return;
        }
        WizardFrame step(WizardFrame::Header::StepNumber);
        step.addNextButton([&] { step.accept(); });
        step.addCancelButton();
        step.run();
    });
    QVERIFY2(seen.framed, "the window manager framed no window");
    QVERIFY2(!seen.actions.contains(QStringLiteral("MAXIMIZE_HORZ")), qPrintable(seen.actions.join(' ')));
    QVERIFY2(!seen.actions.contains(QStringLiteral("RESIZE")), qPrintable(seen.actions.join(' ')));
}

QTEST_MAIN(DesktopWindowsTest)
#include "desktop_windows_test.moc"

namespace {

// Sessions of one line whose line name, protocol, address and sysop are longer than the
// built-in widths show, and one of short texts.
void LongTextSessions(const BrowseFixture& fixture) {
    SetTodayOverride(k15Sep98);
    const std::string date = "15-Sep-1998";
    const struct {
        const char* time;
        const char* protocol;
        const char* address;
        const char* sysop;
    } sessions[] = {
        {"10:00:00", "DirZap (Zmodem/8K/Direct)", "2:5020/1234.5678", "Пётр Рождественский"},
        {"11:00:00", "ZedZap (Zmodem/8K)", "2:463/69", "Анатолий Кузнецов"},
        {"12:00:00", "BinkP", "2:1/2", "Oleg"},
    };
    std::string log = LogStart(date);
    for (const auto& session : sessions) {
        const std::string time = session.time;
        log += LogLine('^', date, time, "CONNECT 33600/ARQ/V34") + LogLine(' ', date, time, "EMSI data send") +
               LogLine('=', date, time, std::string("   Address : ") + session.address) +
               LogLine(':', date, time, "     SysOp : " + ToAnsi(QString::fromUtf8(session.sysop)) + " from Moscow") +
               LogLine(' ', date, time, std::string("Establishing ") + session.protocol + " transfer protocol") +
               LogLine('*', date, time, "Session completed successfully");
    }
    BrowseFixture::addLine(ToAnsi(QStringLiteral("Модем 1 на Зеленограде")), fixture.writeFile("LINE1.LOG", log));
}

}  // namespace

void DesktopWindowsTest::columnsShowTheirHeadersAndTextsInFull_data() {
    QTest::addColumn<QString>("window");  // the action that opens it; empty: the main window
    QTest::addColumn<bool>("maximized");
    for (const bool maximized : {false, true}) {
        const char* state = maximized ? " maximized" : " at its first size";
        QTest::addRow("main window%s", state) << QString() << maximized;
        QTest::addRow("filtered list%s", state) << "FilterLineAction" << maximized;
    }
}

// On a first start, in the desktop's own font: the window opens wide enough for every column;
// maximized, the columns of free text take no more than their texts and the others keep their
// laid-out widths, Статус too.
void DesktopWindowsTest::columnsShowTheirHeadersAndTextsInFull() {
    QFETCH(QString, window);
    QFETCH(bool, maximized);
    BrowseFixture fixture;
    TestOperator op;
    LongTextSessions(fixture);
    int checked = 0;
    const auto check = [&](QWidget& shown) {
        QVERIFY(SettledFramePosition(shown).has_value());
        if (maximized) {
            shown.showMaximized();
            QVERIFY(WaitForMaximized(shown, true));
        }
        // The window manager may still be fitting the frame to the screen once it stands still.
        QVERIFY(QTest::qWaitFor([&] { return shown.screen()->availableGeometry().contains(shown.frameGeometry()); }));
        auto* view = shown.findChild<SessionListView*>();
        QVERIFY(view);
        const ColumnFormat layout =
            BuiltInListLayout(window.isEmpty() ? SessionListKind::Main : SessionListKind::Filtered);
        const QHeaderView* header = view->horizontalHeader();
        const QAbstractItemModel* model = view->model();
        const DialogUnits units(*view);
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        QVERIFY(header->length() <= view->viewport()->width());
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString name = model->headerData(column, Qt::Horizontal).toString();
            const ColumnLayout& laidOut = layout.columns[std::size_t(column)];
            const int indent = units.toPixelsX(laidOut.indent.value_or(0));
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(name));
            int widest = 0;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString text = model->index(row, column).data().toString();
                const int room = view->columnWidth(column) - indent;
                QVERIFY2(view->fontMetrics().elidedText(text, Qt::ElideRight, room) == text,
                         qPrintable(name + QStringLiteral(": ") + text));
                widest = std::max(widest, view->fontMetrics().horizontalAdvance(text));
            }
            const int ownWidth = std::max(units.toPixelsX(laidOut.width), view->minimumColumnWidth(column));
            if (ColumnOf(column).freeText)
                QVERIFY2(view->columnWidth(column) <= std::max(ownWidth, widest + indent + 4), qPrintable(name));
            else QVERIFY2(view->columnWidth(column) == ownWidth, qPrintable(name));
        }
        ++checked;
    };
    OnMainWindow([&](QWidget* main) {
        if (window.isEmpty()) {
            check(*main);
            return;
        }
        OnModalWindow on([&](QWidget& filtered) {
            check(filtered);
            filtered.close();
        });
        main->findChild<QAction*>(window)->trigger();
    });
    QCOMPARE(checked, 1);
}

// Keys move the current row, and every command acts on the row they left highlighted.
void DesktopWindowsTest::theRowTheKeysGoToIsHighlightedOpenedCopiedAndFiltered() {
    BrowseFixture fixture;
    TestOperator op;
    SixSessions(fixture);
    OnMainWindow([&](QWidget* main) {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto* view = main->findChild<SessionListView*>();
        QVERIFY(view);
        const auto highlighted = [&] {
            QList<int> rows;
            for (const QModelIndex& index : view->selectionModel()->selectedRows()) rows << index.row() + 1;
            return rows;
        };
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int row;
        } moves[] = {
            {Qt::Key_End, Qt::ControlModifier, 6},  {Qt::Key_Home, Qt::NoModifier, 1},
            {Qt::Key_End, Qt::NoModifier, 6},       {Qt::Key_Home, Qt::ControlModifier, 1},
            {Qt::Key_Down, Qt::ControlModifier, 2},
        };
        for (const auto& move : moves) {
            QTest::keyClick(view, move.key, move.modifiers);
            const QByteArray where = QKeySequence(move.key | move.modifiers).toString().toUtf8();
            QVERIFY2(view->currentRowNumber() == move.row, where);
            QVERIFY2(highlighted() == QList<int>{move.row}, where);
            QVERIFY2(view->currentIndex().column() == 0, where);  // nothing scrolled sideways

            const QString address = QStringLiteral("2:5020/%1").arg(move.row);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(
                QGuiApplication::clipboard()->text().contains(QStringLiteral("\t") + address + QStringLiteral("\t")),
                where);

            int opened = 0;
            OnModalWindow details([&](QWidget& window) {
                opened = SelectedRow;
                window.close();
            });
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY2(opened == move.row, where);

            QString filtered;
            OnModalWindow filteredList([&](QWidget& window) {
                filtered = QString::fromStdString(FilterAddress.str()).trimmed();
                window.close();
            });
            main->findChild<QAction*>(QStringLiteral("FilterAddressAction"))->trigger();
            QVERIFY2(filtered == address, qPrintable(QString::fromUtf8(where) + QStringLiteral(": ") + filtered));
        }
    });
}
