// SPDX-License-Identifier: GPL-3.0-or-later
// A log of more than 4 GiB (sparse, so it takes little disk) with sessions past the 4 GiB mark:
// positions, the days-limit search and the details read stay right beyond 32 bits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/test_operator.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/mailer_log.h"

namespace mibrox::hostile {
namespace {

constexpr long long kGiB = 1LL << 30;
constexpr long long kLineSpacing = 1LL << 20;  // a line end every MiB through the hole

void WriteAt(int fd, long long offset, const std::string& bytes) {
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)), static_cast<ssize_t>(bytes.size()));
}

TEST(HostileSparseLog, SessionsPastFourGibibytes) {
    TempFolder folder;
    const std::string path = folder.file("huge.log");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);

    // An old first line, then NUL lines through the hole, then today's part past 4 GiB.
    WriteAt(fd, 0, LogLine(' ', "20-Nov-2026", "08:00:00", "Begin v3.210"));
    const long long tailAt = 4 * kGiB + 12345;
    for (long long at = kLineSpacing; at < tailAt; at += kLineSpacing) WriteAt(fd, at, "\r\n");
    std::string tail = "\r\n";
    for (int i = 0; i < 12; ++i) tail += NoiseLine();
    std::vector<MailerSession> sessions;
    std::vector<BytePosition> positions;
    for (int n = 0; n < 3; ++n) {
        sessions.push_back(IncomingSession(500 + n));
        positions.push_back(tailAt + static_cast<BytePosition>(tail.size()) + 1);
        tail += sessions.back().text();
    }
    tail += NoiseLine();
    WriteAt(fd, tailAt, tail);
    ::close(fd);
    ASSERT_GT(StampOf(path).size, 4 * kGiB);

    for (const std::uint32_t days : {3u, 0u}) {
        TestOperator op;
        SessionList found;
        ScanLogFile(path, found, days);
        ASSERT_EQ(found.count(), sessions.size()) << "days " << days;
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            EXPECT_EQ(found.entry(i + 1).logPointer, positions[i]) << "days " << days;
            EXPECT_EQ(DifferenceFrom(found.entry(i + 1), sessions[i]), "") << "days " << days;
        }
        EXPECT_TRUE(op.boxes.empty());
    }

    TestOperator op;
    const auto lines = ReadSessionDetails(path, positions[1], sessions[1].lines.size());
    ASSERT_EQ(lines.size(), sessions[1].lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& written = sessions[1].lines[i];
        EXPECT_EQ(lines[i].substr(0, written.size() - 2), written.substr(0, written.size() - 2));
    }
}

}  // namespace
}  // namespace mibrox::hostile
