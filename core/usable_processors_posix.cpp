// SPDX-License-Identifier: GPL-3.0-or-later
#include <sched.h>

#include <thread>

#include "core/usable_processors.h"

namespace mibrox {

unsigned UsableProcessors() {
#ifdef __linux__
    // The calling thread's mask, which the threads it starts inherit.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace mibrox
