// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/widest_cell_text.h"

#include <string_view>
#include <unordered_set>

#include "browse/session_columns.h"
#include "browse/ui/session_table_model.h"
#include "core/calendar.h"
#include "core/fixed_text.h"
#include "core/pictures.h"

namespace mibrox {

// Makes the sample texts that stand for a column when its widest cell is sought. One function
// invents sessions for the columns whose form is known, the other walks a real list for the
// free-text ones. Dates, times, durations and free text go through SessionTableModel::cellText, so
// a sample has the form the cells show.
QStringList WidestCellCandidates(int column) {
    QStringList texts;
    SessionRecord s;
    switch (column) {
        case SessionTableModel::DateColumn:
            for (int month = 1; month <= 12; ++month) {
                // Which digit is widest depends on the font, so each month comes once rich in 8s
                // and once rich in 0s.
                s.date = DayFromCivil(2088, month, 28);
                texts << SessionTableModel::cellText(s, column);
                s.date = DayFromCivil(2000, month, 20);
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::TimeColumn:
            for (const int hour : {23, 20, 18}) {
                // The minute follows from the hour: 23:36:48, 20:39:48 and 18:41:48.
                s.time = ClockFromTime(hour, 59 - hour, 48);
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::DurationColumn:
            for (const int hour : {23, 20, 18}) {
                // Hundredths of a second: 23:36:48 is 85008 seconds, stored as 8500800.
                s.sessionTime = ((hour * 60 + 59 - hour) * 60 + 48) * 100;
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::TypeColumn: texts << QStringLiteral("OUT") << QStringLiteral("IN"); break;
        case SessionTableModel::StatusColumn: texts << QStringLiteral("+NETR") << QStringLiteral("-NETR"); break;
        default:
            if (column >= 0 && column < kListColumnCount && ColumnOf(column).kind == FieldKind::Number) {
                const auto places = static_cast<qsizetype>(PictureCount(ColumnOf(column).picture));
                for (char digit = '0'; digit <= '9'; ++digit) texts << QString(places, QChar(digit));
            }
            break;
    }
    return texts;
}

QStringList DistinctCellTexts(const SessionList& sessions, int column) {
    QStringList texts;
    // The range is tested first, so ColumnOf is not asked about a column outside the list.
    if (column < 0 || column >= kListColumnCount || !ColumnOf(column).freeText) return texts;
    const SessionColumn& c = ColumnOf(column);
    const std::size_t count = PictureCount(c.picture);
    // Told apart by the bytes a cell shows, so that each text is decoded once.
    std::unordered_set<std::string_view> seen;
    // The set holds views, not copies, so the bytes behind them must stay in place until the loop
    // ends.
    for (const SessionRecord& session : sessions.entries())
        if (seen.insert(Clip(FormatText(c.text(session), count))).second)
            texts << SessionTableModel::cellText(session, column);
    return texts;
}

}  // namespace mibrox
