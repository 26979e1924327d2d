#pragma once
// The statistics window's texts: byte sizes in the unit that fits, and dates.

#include <QString>
#include <cstdint>

#include "core/calendar.h"

namespace mibrox {

// "0 B", "512 B", "1.5 KiB", "20.3 MiB", "1.1 GiB": the largest unit that leaves at least 1.
QString ByteSizeText(std::uint64_t bytes);

// A date as the lists show it, without the leading blank ("7-DEC-26"); empty for 0.
QString ShortDateText(DayNumber day);

}  // namespace mibrox
