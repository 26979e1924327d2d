// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts that may be the widest a column of the session lists shows, whatever the font: a
// date of every month, long times and durations, both session types, the fullest statuses, and
// numbers of every digit as many places long as the column's picture gives ("n10b": ten). The
// columns of free text (line, protocol, address, sysop) have no such form: their candidates are
// the texts a list holds.

#include <QStringList>

#include "core/records.h"

namespace mibrox {

// `column` is a SessionTableModel column; its picture is the built-in layout's. Empty for a
// column of free text.
QStringList WidestCellCandidates(int column);

// Each text a column of free text shows for `sessions` once, as the cells show it; a list of a
// year holds a few thousand names and addresses however many sessions it has.
QStringList DistinctCellTexts(const SessionList& sessions, int column);

}  // namespace mibrox
