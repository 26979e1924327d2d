// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/export_run.h"

#include <gtest/gtest.h>

#include "app/export_sessions.h"
#include "config/command_line.h"
#include "tests/support/stream_text.h"

namespace mibrox::testing {

ExportResult RunExportOn(const std::vector<std::string>& arguments) {
    const ProgramOptions options = ParseProgramOptions(arguments);
    EXPECT_EQ(options.error, "");
    const TempStream out;
    const TempStream err;
    ExportResult r;
    r.exitCode = RunExport(options, out.get(), err.get(), false);
    r.out = out.text();
    r.err = err.text();
    return r;
}

}  // namespace mibrox::testing
