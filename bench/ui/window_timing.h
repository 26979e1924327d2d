// SPDX-License-Identifier: GPL-3.0-or-later
// The clock the window benches time their windows by and the verdict they print on a target.
#pragma once

#include <chrono>

namespace mibrox::bench {

using Clock = std::chrono::steady_clock;

// The seconds from `start` until now.
inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether `seconds` is within `target` seconds, in words.
inline const char* Verdict(double seconds, double target) { return seconds < target ? "met" : "NOT met"; }

}  // namespace mibrox::bench
