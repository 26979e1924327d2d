// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/files_window.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "browse/name_mask.h"
#include "browse/ui/details_window.h"
#include "browse/ui/file_table.h"
#include "browse/ui/find_bar.h"
#include "browse/ui/list_menu.h"
#include "browse/ui/remembered_dialog.h"
#include "browse/ui/save_target.h"
#include "browse/ui/statistics_text.h"
#include "common/ui/dialog_units.h"
#include "common/ui/menu_keys.h"
#include "common/ui/program_icon.h"
#include "common/ui/within_screen.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/ui/window_geometry.h"

namespace mibrox {
namespace {

constexpr std::string_view kSection = "Files";
constexpr QSize kDefaultSize(520, 280);  // dialog units
// Typing pauses this long before the filter runs over the rows.
constexpr int kFilterDelayMilliseconds = 150;

QString TotalsText(const FileTotals& t) {
    return QStringLiteral("Файлов: %1; принято %2 (%3), отправлено %4 (%5)")
        .arg(t.received + t.sent)
        .arg(t.received)
        .arg(ByteSizeText(t.receivedBytes))
        .arg(t.sent)
        .arg(ByteSizeText(t.sentBytes));
}

// Typing in the mask field restarts filterTimer_, whose timeout calls applyMask(); that changes
// the model's rows, puts the current row back and rewrites the totals. A row chosen in the list
// leads to showDetails(). The widgets and the model are children of the window and are deleted
// with it.
class FilesWindow final : public RememberedDialog {
public:
    FilesWindow(const SessionList& sessions, std::uint8_t detailsSource, std::size_t currentSession,
                const QString& listTitle, QWidget* parent)
        : RememberedDialog(kSection, parent), detailsSource_(detailsSource), currentSession_(currentSession) {
        setObjectName(QStringLiteral("FilesWindow"));
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("Файлы - ") + listTitle);
        setWindowIcon(ProgramIcon());
        setModal(true);

        // The model has to exist before the list, and the list before the find bar that searches
        // it; showTotals() comes last because it needs both the model and the label.
        model_ = new FileTableModel(FileRowsOf(sessions, SessionFileStore), this);
        list_ = new FileListView(model_, this);
        list_->setObjectName(QStringLiteral("FileList"));
        list_->verticalHeader()->hide();
        list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
        list_->horizontalHeader()->setStretchLastSection(true);
        connect(list_, &FileListView::rowChosen, this, &FilesWindow::showDetails);

        auto* layout = new QVBoxLayout(this);
        auto* bar = new QMenuBar(this);
        FollowMenuBarFromKeyboard(*bar);
        layout->setMenuBar(bar);

        auto* filterRow = new QHBoxLayout;
        auto* filterLabel = new QLabel(QStringLiteral("&Маска имени:"), this);
        mask_ = new QLineEdit(this);
        mask_->setObjectName(QStringLiteral("NameMask"));
        mask_->setPlaceholderText(QStringLiteral("*.TIC; NODELIST.*"));
        mask_->setToolTip(QStringLiteral("Маски имён через «;»: * - любые знаки, ? - один знак"));
        mask_->setClearButtonEnabled(true);
        // The buddy makes the label's Alt shortcut put the focus in the mask field.
        filterLabel->setBuddy(mask_);
        filterRow->addWidget(filterLabel);
        filterRow->addWidget(mask_, 1);
        layout->addLayout(filterRow);

        auto* findBar = new FindBar(list_, this);
        layout->addWidget(WithFindBar(list_, findBar, this), 1);
        const FindMenu find = AddFindMenu(bar, this);
        connect(find.find, &QAction::triggered, findBar, &FindBar::open);
        connect(find.findNext, &QAction::triggered, findBar, &FindBar::findNext);
        connect(find.findPrevious, &QAction::triggered, findBar, &FindBar::findPrevious);

        auto* bottom = new QHBoxLayout;
        totals_ = new QLabel(this);
        totals_->setObjectName(QStringLiteral("Totals"));
        totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bottom->addWidget(totals_, 1);
        auto* save = new QPushButton(QStringLiteral("&Сохранить…"), this);
        save->setObjectName(QStringLiteral("SaveButton"));
        // Push buttons in a QDialog are auto-default, so Enter in the mask field could press one
        // besides applying the mask. The close button has this turned off for the same reason.
        save->setAutoDefault(false);
        connect(save, &QPushButton::clicked, this, &FilesWindow::save);
        bottom->addWidget(save);
        auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
        close->setObjectName(QStringLiteral("CloseButton"));
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        bottom->addWidget(close);
        layout->addLayout(bottom);

        filterTimer_.setSingleShot(true);
        filterTimer_.setInterval(kFilterDelayMilliseconds);
        connect(&filterTimer_, &QTimer::timeout, this, &FilesWindow::applyMask);
        // Starting a running timer begins its delay anew: keystrokes at 0, 100 and 200 ms filter
        // once, at about 350 ms. qOverload<> picks the start() without an interval, so the
        // signal's text is dropped.
        connect(mask_, &QLineEdit::textChanged, &filterTimer_, qOverload<>(&QTimer::start));
        // Enter in the filter applies it at once and goes to the rows.
        connect(mask_, &QLineEdit::returnPressed, this, [this] {
            applyMask();
            list_->setFocus();
        });

        setTabOrder(mask_, list_);
        showTotals();
    }

    // A first opening widens the window to show every column whole where the screen allows; a
    // stored size wins.
    void run() {
        list_->resizeColumnsToContents();
        resize(DialogUnits(*this).toPixels(kDefaultSize));
        // An absent or empty XPosit counts as a first opening.
        const bool stored = !ReadSetting(kSection, "XPosit", "").empty();
        showRemembered();
        // What the laid-out list still lacks for its columns, on a first opening.
        if (const int lacking = list_->horizontalScrollBar()->maximum(); !stored && lacking > 0) {
            resize(WithinScreen(*this, QSize(width() + lacking, height())));
        }
        // For an empty list firstRowFrom() would give -1. The search runs before exec(), while the
        // rows are still unmasked and in session order, as it requires. selectRow() also sets the
        // current index that scrollTo() then uses.
        if (model_->rowCount() > 0) {
            list_->selectRow(firstRowFrom(currentSession_));
            list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
        }
        list_->setFocus();
        exec();
    }

private:
    void showTotals() { totals_->setText(TotalsText(model_->totals())); }

    // The first row, in the rows' session order, of the list's entry `session` or of a later
    // one; the last row when there is none.
    int firstRowFrom(std::size_t session) const {
        // A binary search for the first row whose sessionRow is not below `session`. With session
        // rows 2, 2, 5, 9, session 3 gives row 2, the file of session 5; session 0 gives row 0;
        // session 10 runs to 4, past the end, and is cut to 3.
        int low = 0;
        int high = model_->rowCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (model_->shownRow(middle).sessionRow < session) low = middle + 1;
            else high = middle;
        }
        return std::min(low, model_->rowCount() - 1);
    }

    // The filter keeps the current file current when it stays shown.
    void applyMask() {
        // When Enter applies the mask, a timeout still pending would apply it a second time.
        filterTimer_.stop();
        const QModelIndex current = list_->currentIndex();
        // The place has to be read before setMask(), whose reset invalidates `current` and
        // renumbers the shown rows; the place among all rows stays the same.
        const std::int64_t place = current.isValid() ? model_->placeOf(current.row()) : -1;
        model_->setMask(NameMask(mask_->text().toStdString()));
        const int row = place >= 0 ? model_->shownPlace(static_cast<std::uint32_t>(place)) : -1;
        // When the file is now hidden, or none was current, the first row is selected; a mask that
        // matches nothing leaves no selection.
        if (row >= 0) list_->selectRow(row);
        else if (model_->rowCount() > 0) list_->selectRow(0);
        showTotals();
    }

    void showDetails() {
        const QModelIndex current = list_->currentIndex();
        if (!current.isValid()) return;
        // sessionRow counts within the list that detailsSource_ names, so both must belong to the
        // same list. No step is passed: next and previous in the details window follow that list
        // and leave this window's current row where it is.
        ShowSessionLogOfRow(static_cast<int>(model_->shownRow(current.row()).sessionRow), detailsSource_);
    }

    void save() {
        const std::optional<SaveTarget> target =
            ChooseSaveTarget(this, QStringLiteral("Сохранить - ") + windowTitle(), QStringLiteral("files"), kListSave);
        // Without a target nothing is written and no message appears.
        if (!target) return;
        // Lists every shown row from 0 up, so the file follows the mask and the sorting in force
        // but not the selection.
        std::vector<int> rows(static_cast<std::size_t>(model_->rowCount()));
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
        // Any chosen format other than CSV is written as TSV.
        const std::string text =
            model_->rowsText(rows, target->format == SavedFormat::Csv ? TextFormat::Csv : TextFormat::Tsv);
        if (!WriteSavedText(target->path, text)) TellNotWritten(target->path, "Файлы");
    }

    // Both describe the list the window was opened from and stay fixed while it is open:
    // detailsSource_ tells showDetails() which list to use, currentSession_ only picks the row
    // selected on opening.
    const std::uint8_t detailsSource_;
    const std::size_t currentSession_;
    FileTableModel* model_ = nullptr;
    FileListView* list_ = nullptr;
    QLineEdit* mask_ = nullptr;
    QLabel* totals_ = nullptr;
    QTimer filterTimer_;
};

}  // namespace

void ShowFiles(const SessionList& sessions, std::uint8_t detailsSource, std::size_t currentSession,
               const QString& listTitle, QWidget* parent) {
    // The window can live on the stack because run() returns only after it has closed.
    FilesWindow window(sessions, detailsSource, currentSession, listTitle, parent);
    window.run();
}

}  // namespace mibrox
