// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The processors this process may run on: fewer than the machine has when it is confined to
// some of them (taskset, cpusets, a job object's affinity). One implementation per system
// (usable_processors_posix.cpp, usable_processors_windows.cpp).

namespace mibrox {

// At least 1. Where the system tells no affinity, the machine's processor count.
unsigned UsableProcessors();

}  // namespace mibrox
