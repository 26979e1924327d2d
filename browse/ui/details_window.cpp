#include "browse/ui/details_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "browse/ui/browse_state.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/indent_delegate.h"
#include "browse/ui/list_menu.h"
#include "browse/ui/row_list_view.h"
#include "browse/ui/session_follower.h"
#include "common/ui/ansi_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/log_text.h"
#include "common/ui/menu_keys.h"
#include "common/ui/program_icon.h"
#include "config/program_state.h"
#include "config/ui/window_geometry.h"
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

// The lines of a session: split for the list, and their bytes as the log holds them (tabs
// unexpanded, long lines whole) for the copy to the clipboard.
struct SessionLines {
    LogLineList lines;
    std::vector<std::string> raw;
};

// Reads up to `count` lines from `position` on; a log that now ends earlier gives fewer.
void ReadSessionLines(ReadOnlyFile& file, BytePosition position, std::size_t count, SessionLines& session) {
    if (position < 1 || count == 0) return;
    LogLineReader reader(file, std::size_t{1} << 16);
    reader.seek(position);
    std::vector<ByteCount> lineBytes;
    for (std::size_t i = 0; i < count && reader.readNextLine(); ++i) {
        session.lines.buffer = SplitLogLine(reader.line());
        session.lines.append();
        lineBytes.push_back(reader.lineByteCount());
    }

    // The lines follow one another in the file: one read of their span gives all their bytes.
    ByteCount span = 0;
    for (const ByteCount n : lineBytes) span += n;
    std::string bytes(static_cast<std::size_t>(span), '\0');
    const std::ptrdiff_t got = span > 0 ? file.readAt(position, bytes.data(), bytes.size()) : 0;
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::size_t offset = 0;
    for (const ByteCount n : lineBytes) {
        const std::size_t begin = std::min(offset, bytes.size());
        session.raw.push_back(RawLine(std::string_view(bytes).substr(begin, static_cast<std::size_t>(n))));
        offset += static_cast<std::size_t>(n);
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

class LogLineModel final : public QAbstractTableModel {
public:
    explicit LogLineModel(const LogLineList& lines) : lines_(lines) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.count());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(kColumns[index.column()].alignment | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const LogLineEntry& line = lines_.entry(static_cast<std::size_t>(index.row()) + 1);
        switch (index.column()) {
            case 0: return WithVisibleControls(DecodeLogText(line.stat.padded()));
            case 1: return QString::fromStdString(FormatDateD8(line.date));
            case 2: return QString::fromStdString(FormatTimeT4(line.time));
            default: return WithVisibleControls(DecodeLogText(Clip(FormatText(line.string.padded(), kMessageShown))));
        }
    }

private:
    const LogLineList& lines_;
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
// without control characters but the tab, and ended by LF.
class LogLineView final : public RowListView {
public:
    LogLineView(const std::vector<std::string>& raw, QWidget* parent) : RowListView(parent), raw_(raw) {}

protected:
    QString rowsText(const std::vector<int>& rows) const override {
        QString text;
        for (const int row : rows) {
            const auto i = static_cast<std::size_t>(row);
            if (i < raw_.size()) text += WithoutControls(DecodeLogText(raw_[i])) + QLatin1Char('\n');
        }
        return text;
    }

private:
    const std::vector<std::string>& raw_;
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

class DetailsWindow final : public QDialog {
public:
    DetailsWindow(const SessionLines& session, const QString& title) : model_(session.lines) {
        setObjectName(QStringLiteral("DetailsWindow"));
        setWindowTitle(title);
        setWindowIcon(ProgramIcon());
        const DialogUnits du(*this);

        auto* table = new LogLineView(session.raw, this);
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

        // Without a stored position the dialog, having no parent, opens centred on the screen.
        resize(du.toPixels(QSize(kWidth, kHeight)));
        RestoreWindowGeometry(this, kGeometrySection);
        table->setFocus();
    }

    void done(int result) override {
        SaveWindowGeometry(this, kGeometrySection);
        QDialog::done(result);
    }

private:
    LogLineModel model_;
};

}  // namespace

void ShowSessionLog() {
    SessionLines lines;
    QString title = QStringLiteral("Подробности");
    bool holdsFile = false;

    if (const SessionRecord* session = SelectedSession()) {
        const std::size_t lineEntry = LookUpLine(session->line.clipped());
        if (LogFileUseCount == 0) OpenFileChecked(LogFile, CurrentLogPath.clipped(), true);
        ++LogFileUseCount;
        holdsFile = true;
        ReadSessionLines(LogFile, session->logPointer, session->logCount, lines);
        const QString lineName = lineEntry > 0 ? FromAnsi(LineQueue.entry(lineEntry).name.clipped()) : QString();
        title = lineName + QStringLiteral(" (") + FromFileName(CurrentLogPath.clipped()) + QStringLiteral(")");
    }

    {
        DetailsWindow window(lines, title);
        // Following goes on while the window is open: a session that changed or went is told.
        if (const SessionRecord* session = SelectedSession()) {
            TellOutOfDateWhenFollowed(&window, [shown = *session] {
                for (const SessionRecord& s : SessionQueue.entries())
                    if (s == shown) return false;
                return true;
            });
        }
        window.exec();
    }

    if (holdsFile && --LogFileUseCount == 0) LogFile.close();
}

void ShowSessionLogOfRow(int row, std::uint8_t source) {
    if (row == 0) return;
    SelectedRow = row;
    DetailsSource = source;
    ShowSessionLog();
}

}  // namespace mibrox
