#pragma once
// The one shared log file object, used by the scan and the details window in turn.

#include "core/read_only_file.h"

namespace mibrox {

inline ReadOnlyFile LogFile;

}  // namespace mibrox
