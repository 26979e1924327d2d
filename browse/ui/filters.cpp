// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/filters.h"

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "browse/session_row_text.h"
#include "browse/text_find.h"
#include "browse/text_index.h"
#include "browse/ui/browse_state.h"
#include "common/ui/ansi_text.h"
#include "config/program_state.h"
#include "core/pictures.h"

namespace mibrox {
namespace {

// Walks SessionQueue from its first session to its last and copies those that pass a test into
// FilteredSessionQueue, the test reading its values from the shared FilterLine, FilterDate,
// FilterAddress, FilterMask or lastText. A filter first takes its values, then runs the pass, then
// writes FilterTitle and notes its kind in lastFilter. That note together with the stored values
// lets RerunLastFilter repeat the pass after the sessions were read anew, without looking at
// SelectedRow again. KeepLastFilter and PutBackFilter save and restore this state around a second
// list opened over the first.
constexpr std::size_t kDialogTextWidth = 20;  // line names and addresses in the filter dialog

// The literals here are UTF-8 while the stored texts are windows-1251, so a literal is converted
// before it is joined to one; otherwise a title would mix two encodings.
std::string Ansi(const char* utf8) { return ToAnsi(QString::fromUtf8(utf8)); }

bool SameLine(const SessionRecord& s) { return s.line.padded() == FilterLine.padded(); }
bool SameDate(const SessionRecord& s) { return s.date == FilterDate; }
bool SameAddress(const SessionRecord& s) { return s.address.padded() == FilterAddress.padded(); }

// The dialog holds at most 20 characters of a line name, so a longer name is matched by the
// part the dialog could show.
bool SameDialogLine(const SessionRecord& s) {
    // Both sides are cut alike, so two lines whose names differ only from character 21 on both
    // pass here, while SameLine tells them apart.
    return Clip(FormatText(s.line.padded(), kDialogTextWidth)) ==
           Clip(FormatText(FilterLine.padded(), kDialogTextWidth));
}

// Queue positions count from 1. The test is called exactly once per session in ascending order,
// which FilterSessionsHolding relies on. A passing session is fetched because AddToFilteredList
// copies SessionQueue.buffer, so after the pass the buffer holds the last match and no longer the
// session selected before.
template <class Test>
void FilterSessions(Test passes) {
    FilteredSessionQueue.removeAll();
    for (std::size_t i = 1; i <= SessionQueue.count(); ++i) {
        if (!passes(SessionQueue.entry(i))) continue;
        SessionQueue.fetch(i);
        AddToFilteredList();
    }
}

void SetTitle(const std::string& title) { FilterTitle = title; }

std::string DateText() { return FormatDateD7(FilterDate); }

// The filter that filled FilteredSessionQueue last.
enum class LastFilter { None, Line, Date, Address, Mask, Text };
// Set only after a filter has run, so a mask without a criterion leaves the earlier kind in force.
LastFilter lastFilter = LastFilter::None;
std::string lastText;  // the text filter's text, UTF-8

// The sessions of SessionQueue whose mark in `holding` is set.
void FilterSessionsHolding(const std::vector<char>& holding) {
    // Marks count from 0 and queue positions from 1: the first call reads holding[0] for session
    // 1. The vector needs one mark per session, which FilterSessionsByText checks before calling.
    std::size_t item = 0;
    FilterSessions([&](const SessionRecord&) { return holding[item++] != 0; });
}

// The sessions whose shown row holds lastText, by the find bar's rule (browse/text_index.h):
// each row is looked at as it is made, without an index of all rows kept for one pass. A text
// that holds kShownCellEnd would cross cells, and is found in none.
void FilterSessionsByLastText() {
    const TextFinder finder(lastText);
    const bool findable = finder.folded().find(kShownCellEnd) == std::string::npos;
    std::string row;
    FilterSessions([&](const SessionRecord& session) {
        if (!findable) return false;
        row.clear();
        AppendShownRowText(row, session);
        return finder.foundIn(row);
    });
}

}  // namespace

void AddToFilteredList() {
    FilteredSessionQueue.buffer = SessionQueue.buffer;
    FilteredSessionQueue.append();
}

// The value is copied out of the buffer before the pass, since the pass fetches other sessions
// into that buffer. SelectedRow must be a valid position, counted from 1.
void QuickFilterByLine() {
    SessionQueue.fetch(static_cast<std::size_t>(SelectedRow));
    FilterLine = SessionQueue.buffer.line.padded();
    FilterSessions(SameLine);
    SetTitle(Ansi("Фильтр по линии - ") + FilterLine.str());
    lastFilter = LastFilter::Line;
}

void QuickFilterByDate() {
    SessionQueue.fetch(static_cast<std::size_t>(SelectedRow));
    FilterDate = SessionQueue.buffer.date;
    FilterSessions(SameDate);
    SetTitle(Ansi("Фильтр по дате - ") + DateText());
    lastFilter = LastFilter::Date;
}

void QuickFilterByAddress() {
    SessionQueue.fetch(static_cast<std::size_t>(SelectedRow));
    FilterSessionsOfAddress(SessionQueue.buffer.address.padded());
}

void FilterSessionsOfAddress(std::string_view address) {
    // Copied before the pass: the argument may be a view into SessionQueue.buffer, as from
    // QuickFilterByAddress, and the pass overwrites that buffer.
    FilterAddress = address;
    FilterSessions(SameAddress);
    SetTitle(Ansi("Фильтр по адресу - ") + FilterAddress.str());
    lastFilter = LastFilter::Address;
}

// Marks are used only when their number equals the session count; otherwise the rows are read
// again. The text is stored in either case, because a rerun searches by text: marks made for the
// old sessions would not fit the new ones.
void FilterSessionsByText(std::string_view utf8Text, const std::vector<char>* holding) {
    lastText = utf8Text;
    if (holding && holding->size() == SessionQueue.count()) FilterSessionsHolding(*holding);
    else FilterSessionsByLastText();
    SetTitle(Ansi("Фильтр по тексту - ") + ToAnsi(QString::fromStdString(lastText)));
    lastFilter = LastFilter::Text;
}

void BuildFilterLists() {
    LineNameQueue.removeAll();
    for (std::size_t i = 1; i <= LineQueue.count(); ++i) {
        LineNameQueue.buffer.nline = FormatText(LineQueue.entry(i).name.clipped(), kDialogTextWidth);
        LineNameQueue.append();
    }

    std::vector<FixedText<20>> addresses;
    addresses.reserve(SessionQueue.count());
    for (const SessionRecord& session : SessionQueue.entries()) addresses.push_back(session.address);
    // Sorting puts equal addresses side by side, so comparing with the last one offered is enough
    // to drop duplicates: blank, A, A, B gives A, B.
    std::sort(addresses.begin(), addresses.end());
    AddressQueue.removeAll();
    FixedText<20> last;  // blank: a blank address is never offered
    for (const FixedText<20>& address : addresses) {
        if (address == last) continue;
        AddressQueue.buffer.naddress = address.padded();
        AddressQueue.append();
        last = address.padded();
    }
    FilteredSessionQueue.removeAll();
}

void PresetFilterValues() {
    SessionQueue.fetch(static_cast<std::size_t>(SelectedRow));
    FilterLine = SessionQueue.buffer.line.padded();
    FilterDate = SessionQueue.buffer.date;
    FilterAddress = SessionQueue.buffer.address.padded();
}

// The mask's three digits stand for line, date and address in this order: "101" demands line and
// address and ignores the date. The line is compared, and shown in the title, by its first 20
// characters only.
bool RunMaskFilter() {
    const std::string_view mask = FilterMask.clipped();
    const std::string line = std::string(Clip(FormatText(FilterLine.padded(), kDialogTextWidth)));
    const std::string address = FilterAddress.str();
    const std::string date = DateText();
    if (mask == "111") {
        FilterSessions([](const SessionRecord& s) { return SameDialogLine(s) && SameDate(s) && SameAddress(s); });
        SetTitle(Ansi("Фильтр по линии - ") + line + Ansi(", дате -") + date + Ansi(" и адресу - ") + address);
    } else if (mask == "110") {
        FilterSessions([](const SessionRecord& s) { return SameDialogLine(s) && SameDate(s); });
        SetTitle(Ansi("Фильтр по линии - ") + line + Ansi(" и дате -") + date);
    } else if (mask == "101") {
        FilterSessions([](const SessionRecord& s) { return SameDialogLine(s) && SameAddress(s); });
        SetTitle(Ansi("Фильтр по линии - ") + line + Ansi(" и адресу - ") + address);
    } else if (mask == "100") {
        FilterSessions(SameDialogLine);
        SetTitle(Ansi("Фильтр по линии - ") + line);
    } else if (mask == "011") {
        FilterSessions([](const SessionRecord& s) { return SameDate(s) && SameAddress(s); });
        SetTitle(Ansi("Фильтр по дате -") + date + Ansi(" и адресу - ") + address);
    } else if (mask == "010") {
        FilterSessions(SameDate);
        SetTitle(Ansi("Фильтр дате -") + date);
    } else if (mask == "001") {
        FilterSessions(SameAddress);
        SetTitle(Ansi("Фильтр по адресу - ") + address);
    } else {
        // Reached for "000" and for any other text not listed above, before the list, the title or
        // lastFilter has changed.
        return false;
    }
    lastFilter = LastFilter::Mask;
    return true;
}

// The quick filters and the mask filter have separate kinds even for the same criterion, because a
// line is compared in full by the one and by 20 characters by the other. Titles need no renewal
// for unchanged values; RunMaskFilter merely writes the same one again.
void RerunLastFilter() {
    switch (lastFilter) {
        case LastFilter::None: break;
        case LastFilter::Line: FilterSessions(SameLine); break;
        case LastFilter::Date: FilterSessions(SameDate); break;
        case LastFilter::Address: FilterSessions(SameAddress); break;
        case LastFilter::Mask: RunMaskFilter(); break;
        case LastFilter::Text: FilterSessionsByLastText(); break;
    }
}

KeptFilter KeepLastFilter() {
    // The values are matched to the fields of KeptFilter by position, so the order here must
    // follow the struct. The kind travels as an int because the enum is local to this file.
    return {static_cast<int>(lastFilter), FilterLine, FilterDate, FilterAddress, FilterMask, FilterTitle};
}

// Restores only the values and the title. The caller puts the sessions back into
// FilteredSessionQueue itself, or calls RerunLastFilter afterwards to fill it.
void PutBackFilter(const KeptFilter& kept) {
    lastFilter = static_cast<LastFilter>(kept.kind);
    FilterLine = kept.line;
    FilterDate = kept.date;
    FilterAddress = kept.address;
    FilterMask = kept.mask;
    FilterTitle = kept.title;
}

}  // namespace mibrox
