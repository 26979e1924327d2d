// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan settings of the line being handled: the days limit, today, and its name.

#include "config/program_state.h"
#include "core/log_scan.h"
#include "core/today.h"

namespace mibrox {

inline ScanSettings CurrentLineScanSettings() {
    ScanSettings settings;
    settings.viewDays = ViewDays;
    settings.today = Today();
    settings.lineName = LineQueue.buffer.name;
    return settings;
}

}  // namespace mibrox
