// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/details_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browse/ui/browse_state.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/indent_delegate.h"
#include "browse/ui/list_menu.h"
#include "browse/ui/row_list_view.h"
#include "browse/ui/session_follower.h"
#include "browse/ui/session_list_view.h"
#include "common/operator.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/log_text.h"
#include "common/ui/menu_keys.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"
#include "config/ui/window_geometry.h"
#include "core/line_bounds.h"
#include "core/log_line_reader.h"
#include "core/open_file_checked.h"
#include "core/pictures.h"
#include "core/recognizer.h"

namespace mibrox {
namespace {

// One log line of the session, split at its fixed columns.
struct LogLineEntry {
    FixedText<1> stat;      // column 1: the mailer's status character
    DayNumber date = 0;     // columns 3-13
    ClockValue time = 0;    // columns 15-22
    FixedText<256> string;  // column 24 to the end of the 255 columns
};
using LogLineList = Queue<LogLineEntry>;

constexpr std::size_t kMessageShown = 128;
constexpr int kWidth = 277;
constexpr int kHeight = 177;
constexpr const char* kGeometrySection = "BrowseLogFile";

// One column of the list of log lines.
struct LogLineColumn {
    int width;  // dialog units
    Qt::Alignment alignment;
    int indent;  // dialog units from the aligned edge
};

// "4C@s1@34R(1)@d8-@22R(1)@t4@500L(2)@s128@"
constexpr LogLineColumn kColumns[] = {
    {4, Qt::AlignHCenter, 0},
    {34, Qt::AlignRight, 1},
    {22, Qt::AlignRight, 1},
    {500, Qt::AlignLeft, 2},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

LogLineEntry SplitLogLine(std::string_view line) {
    LogLineEntry entry;
    entry.stat = line.substr(0, 1);
    entry.date = logline::LineDate(line);
    entry.time = logline::LineTime(line);
    entry.string = line.substr(23);
    return entry;
}

// The bytes of one line as the log holds them, without its line end.
std::string RawLine(std::string_view bytes) {
    std::size_t end = bytes.find_first_of("\n\x1A");  // LF, or the Ctrl-Z that ends the file
    if (end == std::string_view::npos) end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r') --end;
    return std::string(bytes.substr(0, end));
}

// The most of one line's bytes kept for the copy: a run of NUL bytes may be one line of
// gigabytes.
constexpr std::size_t kRawLineLimit = std::size_t{1} << 20;

// The lines of a session with up to kContextLines lines of the log before and after it: split
// for the list, and their bytes as the log holds them (tabs unexpanded, long lines whole) for
// the copy to the clipboard (up to kRawLineLimit bytes each). The session's lines are
// [first, first + count).
struct SessionLines {
    LogLineList lines;
    std::vector<std::string> raw;
    std::size_t first = 0;
    std::size_t count = 0;
};

// Where the line before the one that begins at `position` begins; 0 when there is none.
BytePosition PreviousLineStart(ReadOnlyFile& file, BytePosition position) {
    if (position <= 1) return 0;
    // The line feed at position - 1 ends the line before; the one before that ends the line
    // before that.
    return position <= 2 ? 1 : LineFeedAtOrBefore(file, position - 2) + 1;
}

// Reads up to `count` lines from `position` on, with the context lines around them; a log that
// now ends earlier gives fewer.
void ReadSessionLines(ReadOnlyFile& file, BytePosition position, std::size_t count, SessionLines& session) {
    if (position < 1 || count == 0) return;
    BytePosition start = position;
    for (std::size_t i = 0; i < kContextLines; ++i) {
        const BytePosition before = PreviousLineStart(file, start);
        if (before == 0) break;
        start = before;
    }
    LogLineReader reader(file, std::size_t{1} << 16);
    reader.seek(start);
    std::size_t sessionRead = 0;
    std::size_t after = 0;
    while (after < kContextLines && reader.readNextLine()) {
        const bool before = reader.linePosition() < position;
        if (!before && sessionRead == count) ++after;
        else if (!before) ++sessionRead;
        else ++session.first;
        session.lines.buffer = SplitLogLine(reader.line());
        session.lines.append();
        std::string bytes(static_cast<std::size_t>(std::min<ByteCount>(reader.lineByteCount(), kRawLineLimit)), '\0');
        const std::ptrdiff_t got = file.readAt(reader.linePosition(), bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        session.raw.push_back(RawLine(bytes));
    }
    session.count = sessionRead;
    if (sessionRead == 0) {  // the session is past the log's end now: nothing to set it apart from
        session = {};
    }
}

// The configured line of the session: the first LineQueue entry with its name sets
// CurrentLogPath. Returns that entry, or the last one when none has the name (CurrentLogPath
// then stays as it was); 0 for an empty LineQueue.
std::size_t LookUpLine(std::string_view lineName) {
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        const LineRecord& line = LineQueue.entry(i);
        if (line.name.clipped() == lineName) {
            CurrentLogPath = line.log.clipped();
            return i;
        }
    }
    return LineQueue.count();
}

const SessionRecord* SelectedSession() {
    const SessionList& sessions = DetailsSource == 1 ? FilteredSessionQueue : SessionQueue;
    if (SelectedRow < 1 || static_cast<std::size_t>(SelectedRow) > sessions.count()) return nullptr;
    return &sessions.entry(static_cast<std::size_t>(SelectedRow));
}

// The rows of the list: the session's lines, or with the context all lines read. Context lines
// are greyed on the window's own background.
class LogLineModel final : public QAbstractTableModel {
public:
    explicit LogLineModel(const SessionLines& session) : session_(session) {}

    // The session's lines changed, or whether the context is shown.
    void show(bool context) {
        beginResetModel();
        context_ = context;
        endResetModel();
    }
    bool showsContext() const { return context_; }
    // The index in SessionLines of a row of the list.
    std::size_t lineOfRow(int row) const { return static_cast<std::size_t>(row) + (context_ ? 0 : session_.first); }
    // The rows of the session's first line and of the line after its last.
    int sessionBeginRow() const { return context_ ? static_cast<int>(session_.first) : 0; }
    int sessionEndRow() const { return sessionBeginRow() + static_cast<int>(session_.count); }

    int rowCount(const QModelIndex& parent) const override {
        if (parent.isValid()) return 0;
        return static_cast<int>(context_ ? session_.lines.count() : session_.count);
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(kColumns[index.column()].alignment | Qt::AlignVCenter);
        const bool context = index.row() < sessionBeginRow() || index.row() >= sessionEndRow();
        if (role == Qt::ForegroundRole && context) return QApplication::palette().color(QPalette::PlaceholderText);
        if (role == Qt::BackgroundRole && context) return QApplication::palette().brush(QPalette::Window);
        // While another session is read in, a box (a file warning) may repaint the rows of the last.
        const std::size_t i = lineOfRow(index.row());
        if (role != Qt::DisplayRole || i >= session_.lines.count()) return {};
        const LogLineEntry& line = session_.lines.entry(i + 1);
        switch (index.column()) {
            case 0: return WithVisibleControls(DecodeLogText(line.stat.padded()));
            case 1: return QString::fromStdString(FormatDateD8(line.date));
            case 2: return QString::fromStdString(FormatTimeT4(line.time));
            default: return WithVisibleControls(DecodeLogText(Clip(FormatText(line.string.padded(), kMessageShown))));
        }
    }

private:
    const SessionLines& session_;
    bool context_ = false;
};

// A log line for the clipboard: its control characters other than the tab (a remote's terminal
// commands among them) become blanks, so that a pasted line cannot act on a terminal.
QString WithoutControls(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F)) c = QLatin1Char(' ');
    }
    return text;
}

// The list of log lines; Ctrl+C copies the selected lines as the log holds them, each decoded,
// without control characters but the tab, and ended by LF. With the context shown, a line
// across the list sets the session's lines apart from those around them.
class LogLineView final : public RowListView {
public:
    LogLineView(const SessionLines& session, const LogLineModel& model, QWidget* parent)
        : RowListView(parent), session_(session), model_(model) {}

protected:
    QString rowsText(const std::vector<int>& rows) const override {
        QString text;
        for (const int row : rows) {
            const std::size_t i = model_.lineOfRow(row);
            if (i < session_.raw.size()) text += WithoutControls(DecodeLogText(session_.raw[i])) + QLatin1Char('\n');
        }
        return text;
    }

    void paintEvent(QPaintEvent* event) override {
        RowListView::paintEvent(event);
        if (!model_.showsContext() || session_.count == 0) return;
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Mid), 1));
        const int rows = model_.rowCount({});
        for (const int row : {model_.sessionBeginRow(), model_.sessionEndRow()}) {
            if (row <= 0 || row >= rows) continue;  // no line before the list's first row or after its last
            const int y = rowViewportPosition(row);
            painter.drawLine(0, y, viewport()->width(), y);
        }
    }

private:
    const SessionLines& session_;
    const LogLineModel& model_;
};

// The widest text a column of fixed pictures shows; empty for the message column.
QString WidestText(int column, const QFontMetrics& metrics) {
    QStringList samples;
    if (column == 0) samples = {QStringLiteral("@"), QStringLiteral("W")};
    if (column == 1)
        for (int month = 1; month <= 12; ++month)
            samples << QString::fromStdString(FormatDateD8(DayFromCivil(2000, month, 28)));
    if (column == 2) samples = {QStringLiteral("23:59:59")};
    QString widest;
    for (const QString& sample : samples)
        if (metrics.horizontalAdvance(sample) > metrics.horizontalAdvance(widest)) widest = sample;
    return widest;
}

// The column's width in pixels: its dialog units, widened where the window font needs more
// room for the date, time or status than the fonts the widths were chosen for.
int ColumnWidth(int column, const DialogUnits& du, const QFontMetrics& metrics) {
    const int text = metrics.horizontalAdvance(WidestText(column, metrics));
    const int needed = text > 0 ? text + du.toPixelsX(kColumns[column].indent) + 2 : 0;
    return std::max(du.toPixelsX(kColumns[column].width), needed);
}

// The window's hold on LogFile: the first user opens it, the last one to leave closes it.
class LogFileHold {
public:
    LogFileHold() = default;
    LogFileHold(const LogFileHold&) = delete;
    LogFileHold& operator=(const LogFileHold&) = delete;
    ~LogFileHold() { release(); }

    void take(std::string_view path) {
        if (LogFileUseCount == 0) OpenFileChecked(LogFile, path, true);
        ++LogFileUseCount;
        held_ = true;
    }
    void release() {
        if (held_ && --LogFileUseCount == 0) LogFile.close();
        held_ = false;
    }

private:
    bool held_ = false;
};

// Reads the session of SelectedRow into `session`, holding LogFile for it (let go of first, as
// the session may be of another log); returns the window's title.
QString ReadSelectedSession(LogFileHold& hold, SessionLines& session) {
    session = {};
    hold.release();
    const SessionRecord* record = SelectedSession();
    if (!record) return QStringLiteral("Подробности");
    const std::size_t lineEntry = LookUpLine(record->line.clipped());
    hold.take(CurrentLogPath.clipped());
    ReadSessionLines(LogFile, record->logPointer, record->logCount, session);
    const QString lineName = lineEntry > 0 ? FromAnsi(LineQueue.entry(lineEntry).name.clipped()) : QString();
    return lineName + QStringLiteral(" (") + FromFileName(CurrentLogPath.clipped()) + QStringLiteral(")");
}

// Goes from row to row of the list named by DetailsSource.
int StepInSourceList(int direction) {
    const SessionList& sessions = DetailsSource == 1 ? FilteredSessionQueue : SessionQueue;
    const std::int64_t row = std::int64_t{SelectedRow} + direction;
    return row >= 1 && row <= static_cast<std::int64_t>(sessions.count()) ? static_cast<int>(row) : 0;
}

class DetailsWindow final : public QDialog {
public:
    explicit DetailsWindow(SessionStep step) : step_(std::move(step)), model_(session_) {
        setObjectName(QStringLiteral("DetailsWindow"));
        setWindowIcon(ProgramIcon());
        const DialogUnits du(*this);

        table_ = new LogLineView(session_, model_, this);
        LogLineView* table = table_;
        table->setObjectName(QStringLiteral("LogLines"));
        table->setModel(&model_);
        auto* delegate = new IndentDelegate(table);
        std::vector<int> indents;
        for (const LogLineColumn& column : kColumns) indents.push_back(du.toPixelsX(column.indent));
        delegate->setLayout(std::move(indents), {});
        table->setItemDelegate(delegate);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->horizontalHeader()->setMinimumSectionSize(1);  // the status column is narrow
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
        for (int i = 0; i < kColumnCount; ++i) table->setColumnWidth(i, ColumnWidth(i, du, table->fontMetrics()));

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* findBar = new FindBar(table, this);
        layout->addWidget(WithFindBar(table, findBar, this));
        auto* bar = new QMenuBar(this);
        FollowMenuBarFromKeyboard(*bar);
        layout->setMenuBar(bar);
        const FindMenu find = AddFindMenu(bar, this);
        connect(find.find, &QAction::triggered, findBar, &FindBar::open);
        connect(find.findNext, &QAction::triggered, findBar, &FindBar::findNext);
        connect(find.findPrevious, &QAction::triggered, findBar, &FindBar::findPrevious);
        buildSessionMenu(bar);

        // Without a stored position the dialog, having no parent, opens centred on the screen.
        resize(du.toPixels(QSize(kWidth, kHeight)));
        RestoreWindowGeometry(this, kGeometrySection);
        table->setFocus();
    }

    // Shows the session of SelectedRow from its first line, the context as it was.
    void showSelectedSession() {
        const SessionRecord* record = SelectedSession();
        shown_ = record ? std::optional<SessionRecord>(*record) : std::nullopt;
        setWindowTitle(ReadSelectedSession(hold_, session_));
        model_.show(model_.showsContext());
        table_->scrollToTop();
    }

    // Whether the session shown is no longer in the list as it was read.
    bool shownSessionGone() const {
        if (!shown_) return false;
        for (const SessionRecord& s : SessionQueue.entries())
            if (s == *shown_) return false;
        return true;
    }

    void done(int result) override {
        SaveWindowGeometry(this, kGeometrySection);
        QDialog::done(result);
    }

private:
    void buildSessionMenu(QMenuBar* bar) {
        auto* menu = new QMenu(QStringLiteral("&Сессия"), bar);
        menu->setObjectName(QStringLiteral("SessionMenu"));
        menu->menuAction()->setStatusTip(QStringLiteral("Переход между сессиями списка."));
        bar->addMenu(menu);
        QAction* next =
            AddMenuItem(menu, this, "NextSessionAction", QStringLiteral("&Следующая сессия"),
                        QStringLiteral("Лог следующей сессии списка."), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        connect(next, &QAction::triggered, this, [this] { go(+1); });
        QAction* previous =
            AddMenuItem(menu, this, "PreviousSessionAction", QStringLiteral("&Предыдущая сессия"),
                        QStringLiteral("Лог предыдущей сессии списка."), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
        connect(previous, &QAction::triggered, this, [this] { go(-1); });
        menu->addSeparator();
        QAction* context =
            AddMenuItem(menu, this, "ContextAction", QStringLiteral("Строки &вокруг сессии"),
                        QStringLiteral("Строки лога до и после сессии."), QKeySequence(Qt::CTRL | Qt::Key_R));
        context->setCheckable(true);
        connect(context, &QAction::toggled, this, &DetailsWindow::showContext);
    }

    // The next or the previous session of the list in this window; at the list's end a beep.
    void go(int direction) {
        const int row = step_(direction);
        if (row == 0) {
            Beep();
            return;
        }
        SelectedRow = row;
        showSelectedSession();
    }

    // The current line stays current when the lines around the session come or go.
    void showContext(bool on) {
        const QModelIndex current = table_->currentIndex();
        const std::size_t line = current.isValid() ? model_.lineOfRow(current.row()) : 0;
        model_.show(on);
        if (!current.isValid()) return;
        const std::size_t firstRowLine = model_.lineOfRow(0);
        if (line < firstRowLine || line - firstRowLine >= static_cast<std::size_t>(model_.rowCount({}))) return;
        const QModelIndex index = model_.index(static_cast<int>(line - firstRowLine), current.column());
        table_->setCurrentIndex(index);
        table_->scrollTo(index);
    }

    SessionStep step_;
    std::optional<SessionRecord> shown_;  // the session shown, as the list held it
    LogFileHold hold_;
    SessionLines session_;
    LogLineModel model_;
    LogLineView* table_ = nullptr;
};

}  // namespace

void ShowSessionLog(const SessionStep& step) {
    DetailsWindow window(step ? step : SessionStep(StepInSourceList));
    window.showSelectedSession();
    // Following goes on while the window is open: a session that changed or went is told.
    TellOutOfDateWhenFollowed(&window, [&window] { return window.shownSessionGone(); });
    window.exec();
}

void ShowSessionLogOfRow(int row, std::uint8_t source, const SessionStep& step) {
    if (row == 0) return;
    SelectedRow = row;
    DetailsSource = source;
    ShowSessionLog(step);
}

void ShowSessionLogOfView(SessionListView& view, std::uint8_t source) {
    ShowSessionLogOfRow(view.currentRowNumber(), source, [&view](int direction) {
        const QModelIndex current = view.currentIndex();
        const QModelIndex next = current.isValid() ? view.model()->index(current.row() + direction, 0) : QModelIndex();
        if (!next.isValid()) return 0;
        view.selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view.scrollTo(next);
        return view.currentRowNumber();
    });
}

}  // namespace mibrox
