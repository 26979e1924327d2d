// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filters of the session list: each copies the sessions of SessionQueue that pass it, in
// list order, into FilteredSessionQueue and describes itself in FilterTitle (windows-1251,
// cut to 80 characters). The quick filters take their value from session SelectedRow.

#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/fixed_text.h"

namespace mibrox {

// Copies the current SessionQueue record (the one last fetched) to the end of
// FilteredSessionQueue.
void AddToFilteredList();

// Sessions of the selected session's line, date or address.
void QuickFilterByLine();
void QuickFilterByDate();
void QuickFilterByAddress();
// The sessions of one remote address (windows-1251 bytes), as the quick filter by address.
void FilterSessionsOfAddress(std::string_view address);

// The sessions whose list row shows `utf8Text`, without regard to letter case, as the find
// bar finds it ("Только найденные"); `holding`, when given, tells per session of SessionQueue
// whether it does (the find bar's last search for the text).
void FilterSessionsByText(std::string_view utf8Text, const std::vector<char>* holding = nullptr);

// The filter dialog's lists: LineNameQueue (every configured line's name, cut to 20
// characters) and AddressQueue (the distinct non-blank addresses of all sessions, ascending).
// Leaves FilteredSessionQueue empty.
void BuildFilterLists();
// FilterLine, FilterDate and FilterAddress from session SelectedRow: the dialog's presets.
void PresetFilterValues();

// The combination of line, date and address chosen by FilterMask. False for "000" (no
// criterion): nothing is filtered and FilterTitle stays as it was.
bool RunMaskFilter();

// Runs the filter that ran last once more, with the values it took (after SessionQueue was
// filled anew); nothing when no filter ran yet.
void RerunLastFilter();

// The filter that ran last with the values it took and its title, kept while another one
// runs (a filtered list opened over another) and put back afterwards, so that following and
// F5 run the right one again.
struct KeptFilter {
    int kind = 0;
    FixedText<80> line;
    DayNumber date = 0;
    FixedText<20> address;
    FixedText<3> mask;
    FixedText<80> title;
};
KeptFilter KeepLastFilter();
void PutBackFilter(const KeptFilter& kept);

}  // namespace mibrox
