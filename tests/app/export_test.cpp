// SPDX-License-Identifier: GPL-3.0-or-later
// The headless export: the rows of a fixture settings file and its logs compared with expected
// files, the days option, the exit codes and messages of the failures, and the row format.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/export_run.h"

using namespace mibrox;
using mibrox::testing::ExportResult;
using mibrox::testing::RunExportOn;

namespace {

const std::string kData = std::string(MIBROX_TEST_DATA) + "/export";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch folder with a settings file of the given lines (CR LF line ends).
class ScratchSettings {
public:
    explicit ScratchSettings(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / ("mibrox_export_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchSettings() { std::filesystem::remove_all(dir_); }
    std::string write(const std::vector<std::string>& lines) const {
        std::ofstream out(ini(), std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
        return ini();
    }
    std::string ini() const { return (dir_ / "MIBROX.INI").string(); }
    std::string dir() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// The fixture's expected TSV rows with its two lines named otherwise.
std::string ExpectedRowsNamed(const std::string& line1, const std::string& ip) {
    std::string expected = ReadFile(kData + "/expected.tsv");
    for (const auto& [configured, name] :
         {std::pair<std::string, std::string>{"Линия 1\t", line1 + "\t"}, {"\nIP\t", "\n" + ip + "\t"}})
        for (std::size_t at; (at = expected.find(configured)) != std::string::npos;)
            expected.replace(at, configured.size(), name);
    return expected;
}

}  // namespace

TEST(Export, FixtureLogsGiveTheExpectedRowsInBothFormats) {
    struct Case {
        const char* format;
        const char* expected;
    };
    for (const Case c : {Case{"tsv", "expected.tsv"}, Case{"csv", "expected.csv"}}) {
        SCOPED_TRACE(c.format);
        const std::string ini = kData + "/MIBROX.INI";
        const std::string before = ReadFile(ini);
        const ExportResult r = RunExportOn({std::string("--export=") + c.format, "--ini=" + ini});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, ReadFile(kData + "/" + c.expected));
        EXPECT_EQ(ReadFile(ini), before);  // the settings file is never written
    }
}

TEST(Export, DaysOptionAndTodayLimitTheSessions) {
    const ExportResult r =
        RunExportOn({"--export=tsv", "--ini=" + kData + "/MIBROX.INI", "--today=2026-12-21", "/D=1"});
    EXPECT_EQ(r.exitCode, 0);
    std::istringstream rows(r.out);
    std::string row;
    std::getline(rows, row);  // header
    std::vector<std::string> dates;
    while (std::getline(rows, row)) dates.push_back(row.substr(row.find('\t') + 1, 10));
    EXPECT_EQ(dates, (std::vector<std::string>{"2026-12-21", "2026-12-21", "2026-12-21"}));
}

TEST(Export, FailuresAreToldOnTheErrorStreamWithTheirExitCodes) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        int exitCode;
        std::string message;  // a part of the error text; "@" stands for the scratch folder and a separator
    };
    const Case cases[] = {
        {"missing-log",
         {"[Number of lines]", "DialUp=2", "[Line001]", "Name=Line 1", "Log=NOLOG.LOG", "[Line002]", "Name=Line 2",
          "Log=MIBROX.INI"},
         2,
         "Error !!!: File Not Found : @NOLOG.LOG (Line 1)"},
        {"log-is-a-folder",
         {"[Number of lines]", "DialUp=1", "[Line001]", "Name=Line 1", "Log=."},
         2,
         "Is a folder : "},
        {"log-path-too-long",
         {"[Number of lines]", "DialUp=1", "[Line001]", "Name=Line 1", "Log=" + std::string(253, 'x') + ".LOG"},
         2,
         "Error !!!: Path Too Long (over 256 bytes) : @" + std::string(253, 'x') + ".LOG (Line 1)"},
        {"no-usable-line", {"[Number of lines]", "DialUp=2"}, 1, "No Lines specified in '@MIBROX.INI'."},
        {"nothing-configured", {"[Common]", "Days=7"}, 1, "No line is configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings scratch(c.name);
        const std::string ini = scratch.write(c.settings);
        const std::string before = ReadFile(ini);
        const ExportResult r = RunExportOn({"--export=tsv", "--ini=" + ini});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, "");
        std::string message = c.message;
        if (const auto at = message.find('@'); at != std::string::npos)
            message.replace(at, 1, (std::filesystem::path(scratch.dir()) / "").string());
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(ini), before);
    }
}

// Logs named on the command line are exported instead of the configured lines, each as a line
// named after its file name; a missing one is told and the others are exported.
TEST(Export, LogFilesOnTheCommandLineAreExportedAsLinesNamedAfterTheirFiles) {
    const std::string expected = ExpectedRowsNamed("LINE1.LOG", "IP.LOG");
    ScratchSettings scratch("command-line");
    const std::string ini = scratch.write({"[Common]", "Days=0"});  // no line configured
    const ExportResult r = RunExportOn({"--export=tsv", "--ini=" + ini, kData + "/LINE1.LOG", kData + "/IP.LOG"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);

    const std::string missing = (std::filesystem::path(scratch.dir()) / "NOLOG.LOG").string();
    const ExportResult some =
        RunExportOn({"--export=tsv", "--ini=" + ini, missing, kData + "/LINE1.LOG", kData + "/IP.LOG"});
    EXPECT_EQ(some.exitCode, 2);
    EXPECT_EQ(some.err, "Error !!!: File Not Found : " + missing + " (NOLOG.LOG)\n");
    EXPECT_EQ(some.out, expected);

    // A mistyped absolute path is a log that cannot be opened, never the days option.
    const std::string mistypedPath = (std::filesystem::path(scratch.dir()) / "nonexistent" / "LINE1.LOG").string();
    const ExportResult mistyped = RunExportOn({"--ini=" + ini, mistypedPath, kData + "/LINE1.LOG", kData + "/IP.LOG"});
    EXPECT_EQ(mistyped.exitCode, 2);
    EXPECT_EQ(mistyped.err, "Error !!!: Path Not Found : " + mistypedPath + " (LINE1.LOG)\n");
    EXPECT_EQ(mistyped.out, expected);
}

#ifndef _WIN32
// Logs named as a user of this system names them: a Cyrillic file name (UTF-8) is the line's
// name as the user reads it, a folder is told as a folder under its last name, and a path of any
// length opens, also as a short name from a deep folder.
TEST(Export, CommandLineLogsAreNamedAndOpenedAsTheUserGivesThem) {
    namespace fs = std::filesystem;
    ScratchSettings scratch("command-line-paths");
    const std::string ini = scratch.write({"[Common]", "Days=0"});
    const fs::path dir = scratch.dir();
    const std::string cyrillic = (dir / "ЛИНИЯ1.LOG").string();
    fs::copy_file(kData + "/LINE1.LOG", cyrillic);
    fs::create_directory(dir / "d6");
    fs::path deep = dir;
    while (deep.string().size() < 300) deep /= "folder-of-a-deep-tree";
    fs::create_directories(deep);
    const std::string deepLog = (deep / "IP.LOG").string();
    fs::copy_file(kData + "/IP.LOG", deepLog);

    const ExportResult r = RunExportOn({"--ini=" + ini, cyrillic, (dir / "d6").string() + "/", deepLog});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Error !!!: Is a folder : " + (dir / "d6").string() + "/ (d6)\n");
    EXPECT_EQ(r.out, ExpectedRowsNamed("ЛИНИЯ1.LOG", "IP.LOG"));

    const fs::path before = fs::current_path();
    fs::current_path(deep);
    const ExportResult shortName = RunExportOn({"--ini=" + ini, "IP.LOG", "../folder-of-a-deep-tree/IP.LOG"});
    fs::current_path(before);
    EXPECT_EQ(shortName.exitCode, 0) << shortName.err;
    const std::string ipRows = RunExportOn({"--ini=" + ini, kData + "/IP.LOG"}).out;
    EXPECT_GT(ipRows.size(), 100u);
    EXPECT_EQ(shortName.out.size(), 2 * ipRows.size() - ipRows.find('\n') - 1);  // both, one header
}
#endif

// A remote chooses its sysop and station texts, and the mailer copies them into the log raw:
// neither format passes a control byte on to the terminal that prints it, and the CSV guards
// the texts that a spreadsheet would run as formulas.
TEST(Export, RemoteTextsCannotCommandTerminalsOrSpreadsheets) {
    ScratchSettings scratch("hostile-texts");
    std::ofstream(scratch.dir() + "/LINE1.LOG", std::ios::binary)
        << "  21-Dec-2026 09:00:00 Using log file D:\\ARGUS\\LOG\\LINE1.LOG\r\n"
        << "^ 21-Dec-2026 10:00:00 CONNECT 31200/ARQ\r\n"
        << "  21-Dec-2026 10:00:01 EMSI data receive\r\n"
        << "= 21-Dec-2026 10:00:01    Address : 2:463/68\r\n"
        << ": 21-Dec-2026 10:00:01      SysOp : Evil \x1b]0;PWNED\x07 \x1b[2J from Nowhere\r\n"
        << "* 21-Dec-2026 10:00:15 Session completed successfully\r\n"
        << "^ 21-Dec-2026 11:00:00 CONNECT 31200/ARQ\r\n"
        << "  21-Dec-2026 11:00:01 EMSI data receive\r\n"
        << "= 21-Dec-2026 11:00:01    Address : 2:463/69\r\n"
        << ": 21-Dec-2026 11:00:01      SysOp : =1+2 from Nowhere\r\n"
        << "* 21-Dec-2026 11:00:15 Session completed successfully\r\n";
    const std::string ini = scratch.write(
        {"[Common]", "Days=0", "[Number of lines]", "DialUp=1", "[Line001]", "Name=-Line", "Log=LINE1.LOG"});
    const ExportResult tsv = RunExportOn({"--export=tsv", "--ini=" + ini, "--today=2026-12-22"});
    const ExportResult csv = RunExportOn({"--export=csv", "--ini=" + ini, "--today=2026-12-22"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    for (const std::string& out : {tsv.out, csv.out}) {
        for (const char c : out) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 ? byte != 0x7F : c == '\t' || c == '\r' || c == '\n') << int{byte};
        }
    }
    EXPECT_NE(tsv.out.find("\tEvil  ]0;PWNED   [2J\t"), std::string::npos) << tsv.out;
    EXPECT_NE(tsv.out.find("\n-Line\t2026-12-21\t11:00:00\t15\tIN\t\t2:463/69\t=1+2\t"), std::string::npos) << tsv.out;
    EXPECT_NE(csv.out.find(",Evil  ]0;PWNED   [2J,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find("\n'-Line,2026-12-21,11:00:00,15,IN,,2:463/69,'=1+2,0,0,0,'+,"), std::string::npos)
        << csv.out;
}

// Sysop names sent in CP866, KOI8-R and windows-1251 all come out right in UTF-8.
TEST(Export, SysopNamesInThreeCodePagesPrintInUtf8) {
    ScratchSettings settings("codepages");
    const std::string ini = settings.write({"[Number of lines]", "DialUp=1", "[Line001]", "Name=Line 1",
                                            "Log=" + std::string(MIBROX_TEST_DATA) + "/codepages/THREE.LOG"});
    const ExportResult r = RunExportOn({"--export=tsv", "--ini=" + ini, "--today=2026-12-22"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> sysops;
    std::istringstream rows(r.out);
    std::string row;
    std::getline(rows, row);  // header
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
        ASSERT_GE(fields.size(), 8u) << row;
        sysops.push_back(fields[7]);
    }
    EXPECT_EQ(sysops, (std::vector<std::string>{"Сергей Волков", "Олег Смирнов", "Андрей Кузнецов"}));
}

// A session that moves more than 4 GiB each way is exported with its byte counts in full, in
// both formats, and its speed is counted from them.
TEST(Export, ByteCountsPastThirtyTwoBitsAreExportedInFull) {
    struct File {
        bool sent;
        const char* name;
        std::uint64_t size;
    };
    const File files[] = {
        {false, "0000FC22.MO0", 4000000000}, {false, "0000FC23.TU0", 3000000000}, {true, "NODELIST.Z71", 4294967295},
        {true, "NODEDIFF.A71", 4294967295},  {true, "3AAC70F1.PKT", 1000000000},
    };
    ScratchSettings scratch("large-sessions");
    std::ofstream log(scratch.dir() + "/LINE1.LOG", std::ios::binary);
    log << "  21-Dec-2026 09:00:00 Using log file D:\\ARGUS\\LOG\\LINE1.LOG\r\n"
        << "^ 21-Dec-2026 10:00:00 CONNECT TCP/IP\r\n"
        << "  21-Dec-2026 10:00:01 EMSI data receive\r\n"
        << "= 21-Dec-2026 10:00:01    Address : 2:463/68\r\n"
        << "  21-Dec-2026 10:00:05 Handshake time - 4 seconds\r\n";
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
    for (const File& f : files) {
        const std::string size = std::to_string(f.size);
        if (f.sent) {
            log << "  21-Dec-2026 10:00:06 Sending 'D:\\FIDO\\OUTBOUND\\" << f.name << "' (" << size << "b)\r\n"
                << "  21-Dec-2026 10:00:07 Sent '" << f.name << "'\r\n";
            sent += f.size;
        } else {
            log << "  21-Dec-2026 10:00:06 Receiving '" << f.name << "' (" << size << "b)\r\n"
                << "  21-Dec-2026 10:00:07 Received 'D:\\FIDO\\PROTINB\\" << f.name << "'\r\n";
            received += f.size;
        }
    }
    log << "* 21-Dec-2026 10:16:45 Session completed successfully\r\n";  // 1000 s after the handshake
    log.close();
    const std::string ini = scratch.write(
        {"[Common]", "Days=0", "[Number of lines]", "DialUp=1", "[Line001]", "Name=Line 1", "Log=LINE1.LOG"});
    const std::string figures[] = {std::to_string(sent), std::to_string(received),
                                   std::to_string((sent + received) / 1000)};
    for (const auto& [format, separator] : {std::pair<std::string, char>{"tsv", '\t'}, {"csv", ','}}) {
        SCOPED_TRACE(format);
        const ExportResult r = RunExportOn({"--export=" + format, "--ini=" + ini, "--today=2026-12-22"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string shown = figures[0] + separator + figures[1] + separator + figures[2];
        EXPECT_NE(r.out.find(separator + shown + separator), std::string::npos) << r.out;
    }
}
