#include "tests/app/export_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/export_sessions.h"
#include "config/command_line.h"
#include "tests/support/stream_text.h"

namespace mibrox::testing {

ExportResult RunExportOn(const std::vector<std::string>& arguments) {
    const ProgramOptions options = ParseProgramOptions(arguments);
    EXPECT_EQ(options.error, "");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ExportResult r;
    r.exitCode = RunExport(options, out, err, false);
    r.out = ReadStream(out);
    r.err = ReadStream(err);
    std::fclose(out);
    std::fclose(err);
    return r;
}

}  // namespace mibrox::testing
