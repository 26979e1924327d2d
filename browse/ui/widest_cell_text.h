#pragma once
// The texts that may be the widest a column of the session lists shows, whatever the font: a
// date of every month, long times and durations, both session types, the fullest statuses, and
// numbers of every digit as many places long as the column's picture gives ("n10b": ten). Empty
// for the columns of free text (line, protocol, address, sysop), which keep their laid-out width.

#include <QStringList>
#include <string_view>

namespace mibrox {

// `column` is a SessionTableModel column, `picture` the column's picture in the built-in layout.
QStringList WidestCellCandidates(int column, std::string_view picture);

}  // namespace mibrox
