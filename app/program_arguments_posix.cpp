// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_arguments.h"

namespace mibrox {

// Copies argv without argv[0]; `error` stays empty, as nothing is converted.
ProgramArguments ReadProgramArguments(int argc, char** argv) { return {{argv + 1, argv + argc}, {}}; }

}  // namespace mibrox
