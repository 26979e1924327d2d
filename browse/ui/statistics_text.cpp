// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ui/statistics_text.h"

#include "core/pictures.h"

namespace mibrox {

// Turns byte counts and day numbers into the short texts that the tables, totals and chart
// captions share, and decides when two-digit years would be ambiguous.
QString ByteSizeText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // 1048576 bytes start as 1024 KiB and become 1.0 MiB; the bound on `unit` leaves larger sizes
    // in TiB.
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString ShortDateText(DayNumber day, bool fourDigitYear) {
    return QString::fromLatin1(fourDigitYear ? FormatDateD8(day) : FormatDateD7(day)).trimmed();
}

bool NeedsFourDigitYears(DayNumber first, DayNumber last) {
    if (first == 0 || last == 0) return false;
    // 1999 and 2000 differ here: 19 against 20.
    return CivilFromDay(first).year / 100 != CivilFromDay(last).year / 100;
}

}  // namespace mibrox
