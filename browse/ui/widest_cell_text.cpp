#include "browse/ui/widest_cell_text.h"

#include <algorithm>
#include <cctype>

#include "browse/ui/session_table_model.h"
#include "core/calendar.h"

namespace mibrox {
namespace {

// The places of a number picture such as "n10b"; 0 for any other picture.
std::size_t NumberPlaces(std::string_view picture) {
    if (picture.empty() || picture.front() != 'n') return 0;
    std::size_t places = 0;
    for (const char c : picture.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        places = std::min<std::size_t>(places * 10 + static_cast<std::size_t>(c - '0'), 20);
    }
    return places;
}

}  // namespace

QStringList WidestCellCandidates(int column, std::string_view picture) {
    QStringList texts;
    SessionRecord s;
    switch (column) {
        case SessionTableModel::DateColumn:
            for (int month = 1; month <= 12; ++month) {
                s.date = DayFromCivil(2088, month, 28);
                texts << SessionTableModel::cellText(s, column);
                s.date = DayFromCivil(2000, month, 20);
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::TimeColumn:
            for (const int hour : {23, 20, 18}) {
                s.time = ClockFromTime(hour, 59 - hour, 48);
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::DurationColumn:
            for (const int hour : {23, 20, 18}) {
                s.sessionTime = ((hour * 60 + 59 - hour) * 60 + 48) * 100;
                texts << SessionTableModel::cellText(s, column);
            }
            break;
        case SessionTableModel::TypeColumn: texts << QStringLiteral("OUT") << QStringLiteral("IN"); break;
        case SessionTableModel::StatusColumn: texts << QStringLiteral("+NETR") << QStringLiteral("-NETR"); break;
        default:
            if (const std::size_t places = NumberPlaces(picture))
                for (char digit = '0'; digit <= '9'; ++digit)
                    texts << QString(static_cast<qsizetype>(places), QChar(digit));
            break;
    }
    return texts;
}

}  // namespace mibrox
