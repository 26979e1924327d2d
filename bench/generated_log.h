// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' generated logs: written once into the build tree and reused while their
// recipe (generator version and options) is the same.

#include <cstdint>
#include <string>

#include "core/calendar.h"
#include "core/records.h"
#include "tools/loggen_lib.h"

namespace mibrox::bench {

// Days of the days-limit figures: what a scan with /D=7 must still read.
inline constexpr int kViewDays = 7;

struct GeneratedLog {
    std::string path;
    ByteCount size = 0;
    std::uint64_t sessions = 0;
    DayNumber lastDay = 0;
    std::uint64_t lastWeekStart = 0;  // position of the first line within the last kViewDays days
};

// `name` in the benchmarks' data folder in the build tree, which is made when missing.
std::string DataPath(const std::string& name);

// The log `name` in the benchmarks' data folder, generated from `options` unless the one there
// was made from the same recipe.
GeneratedLog EnsureLog(const std::string& name, const loggen::Options& options);

// A dial-up log of about `mebibytes` MiB, "realistic-<mebibytes>MiB.log", with sysop and place
// names in windows-1251, CP866 and KOI8-R.
GeneratedLog EnsureDialUpLog(std::uint64_t seed, std::uint64_t mebibytes);

// A settings file `name` in the data folder with `log` as its one dial-up line, "Line 1", and no
// days limit: what the program and the export are started on.
std::string OneLineSettingsFile(const std::string& name, const GeneratedLog& log);

// The 256 MiB dial-up log most figures are measured on.
const GeneratedLog& RealisticLog();

// A dial-up log of some 600 MiB whose sessions move over a million files: the files figures.
const GeneratedLog& MillionFilesLog();

}  // namespace mibrox::bench
