#pragma once
// The statistics window's texts: byte sizes in the unit that fits, dates, and the decoding of
// line names and log text for the rows that the window copies and saves.

#include <QString>
#include <cstdint>

#include "browse/statistics_rows.h"
#include "core/calendar.h"

namespace mibrox {

// "0 B", "512 B", "1.5 KiB", "20.3 MiB", "1.1 GiB": the largest unit that leaves at least 1.
QString ByteSizeText(std::uint64_t bytes);

// A date as the lists show it, without the leading blank ("7-DEC-26"); empty for 0.
QString ShortDateText(DayNumber day);

// Line names from windows-1251, addresses and sysop names as the lists decode log text.
RowTextDecoders WindowTextDecoders();

}  // namespace mibrox
