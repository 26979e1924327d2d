/*
 * Formats byte counts and dates for people to read, with no state kept between calls.
 */
#include "browse/ui/statistics_text.h"

#include "core/pictures.h"

namespace mibrox {

QString ByteSizeText(std::uint64_t bytes) {
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024) return QStringLiteral("%1 B").arg(bytes);
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Stops at TiB, so larger values just grow: 2048 TiB stays "2048.0 TiB".
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString ShortDateText(DayNumber day) { return QString::fromLatin1(FormatDateD7(day)).trimmed(); }

}  // namespace mibrox
