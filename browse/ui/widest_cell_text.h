#pragma once
// The texts that may be the widest a column of the session lists shows, whatever the font: a
// date of every month, long times and durations, both session types, the fullest statuses, and
// numbers of every digit as many places long as the column's picture gives ("n10b": ten). Empty
// for the columns of free text (line, protocol, address, sysop), which keep their laid-out width.

#include <QStringList>

namespace mibrox {

// `column` is a SessionTableModel column; its picture is the built-in layout's.
QStringList WidestCellCandidates(int column);

}  // namespace mibrox
