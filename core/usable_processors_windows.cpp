// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <bit>
#include <thread>

#include "core/usable_processors.h"

namespace mibrox {

unsigned UsableProcessors() {
    // The process's mask covers its processor group (at most 64 processors).
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace mibrox
