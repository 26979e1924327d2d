// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics window's texts: byte sizes in the unit that fits, and dates.

#include <QString>
#include <cstdint>

#include "core/calendar.h"

namespace mibrox {

// "0 B", "512 B", "1.5 KiB", "20.3 MiB", "1.1 GiB": the largest unit that leaves at least 1.
QString ByteSizeText(std::uint64_t bytes);

// A date as the lists show it, without the leading blank ("7-DEC-26"), or with its four-digit
// year ("7-DEC-2026"); empty for 0.
QString ShortDateText(DayNumber day, bool fourDigitYear = false);

// Whether the dates from `first` to `last` need four-digit years to read in order: they lie in
// more than one century (two-digit years would read "С 29-FEB-00 по 31-DEC-99" for 2000-2099
// but not for a period that ends in 2100).
bool NeedsFourDigitYears(DayNumber first, DayNumber last);

}  // namespace mibrox
