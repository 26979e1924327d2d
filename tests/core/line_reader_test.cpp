// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log_line_reader.h"
#include "tests/support/log_files.h"

using namespace mibrox;
using mibrox::testing::TempLog;

namespace {

// Runs LogLineReader over temporary logs and compares each line's text, 1-based position and byte
// count with what is expected. ReadAll reads a log to its end with a given block size, and the
// table of Cases and the generated log go through it at several sizes. The other tests drive a
// reader by hand, to see its state between calls: the end of the log, a seek, a line still being
// written, a failed read. The last test covers ReadLogLineAt, which needs no reader.
struct ReadLine {
    std::string text;  // without the padding
    BytePosition position;
    // Counts the line end and the characters cut off past column 255, but not a Ctrl-Z: 300
    // letters and CR LF make 302.
    ByteCount bytes;
};

// Besides collecting the lines, it checks that reading stopped at the end of the log and not on an
// error. It uses EXPECT because ASSERT works only in functions that return void.
std::vector<ReadLine> ReadAll(std::string_view log, std::size_t blockSize, BytePosition from = 1) {
    TempLog temp(log);
    ReadOnlyFile file;
    EXPECT_TRUE(file.open(temp.path()));
    LogLineReader reader(file, blockSize);
    reader.seek(from);
    std::vector<ReadLine> lines;
    while (reader.readNextLine()) {
        EXPECT_EQ(reader.line().size(), kLogLineWidth);
        lines.push_back({std::string(Clip(reader.line())), reader.linePosition(), reader.lineByteCount()});
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readFailed());
    return lines;
}

struct Case {
    const char* name;
    std::string log;
    std::vector<ReadLine> expected;
};

// Tabs go to the next multiple of 8 columns, so seven characters and a tab give one blank, and
// eight give eight. A Ctrl-Z ends the log wherever it stands, even in the part of a long line that
// is cut off. In the row with tabs past column 255, the first tab after 250 letters already
// reaches column 256, so the "q" is lost from the text but still counted in the 255 bytes.
std::vector<Case> Cases() {
    const std::string longLine(300, 'x');
    // clang-format off
    return {
        {"crlf lines", "ab\r\ncd\r\n", {{"ab", 1, 4}, {"cd", 5, 4}}},
        {"last line without line end", "ab\r\ncd", {{"ab", 1, 4}, {"cd", 5, 2}}},
        {"empty lines", "\r\n\r\nx\r\n", {{"", 1, 2}, {"", 3, 2}, {"x", 5, 3}}},
        {"lone LF ends a line", "ab\ncd\r\n", {{"ab", 1, 3}, {"cd", 4, 4}}},
        {"lone CR does not", "ab\rcd\r\n", {{"ab\rcd", 1, 7}}},
        {"CR before CR LF", "a\r\r\nb\n", {{"a\r", 1, 4}, {"b", 5, 2}}},
        {"lone CR at the end", "a\r", {{"a\r", 1, 2}}},
        {"tabs", "a\tb\r\n\t\tc\r\n1234567\tz\r\n12345678\tz\r\n",
         {{"a       b", 1, 5}, {std::string(16, ' ') + "c", 6, 5}, {"1234567 z", 11, 11},
          {"12345678        z", 22, 12}}},
        {"plain lines after a tabbed one", "x\ty\r\nab\r\ncd\r\n", {{"x       y", 1, 5}, {"ab", 6, 4}, {"cd", 10, 4}}},
        {"300-character line", longLine + "\r\nnext\r\n", {{std::string(255, 'x'), 1, 302}, {"next", 303, 6}}},
        {"tabs past column 255", std::string(250, 'y') + "\t\tq\r\nn\r\n", {{std::string(250, 'y'), 1, 255}, {"n", 256, 3}}},
        {"Ctrl-Z inside a line", "ab\r\ncd\x1A" "ef\r\ngh\r\n", {{"ab", 1, 4}, {"cd", 5, 2}}},
        {"Ctrl-Z at a line start", "ab\r\n\x1A" "cd\r\n", {{"ab", 1, 4}}},
        {"Ctrl-Z in the skipped rest", longLine + "\x1A" "tail\r\nmore\r\n", {{std::string(255, 'x'), 1, 300}}},
        {"empty file", "", {}},
    };
    // clang-format on
}

}  // namespace

TEST(LogLineReader, CutsLinesAtEveryBlockSize) {
    // Block sizes 1..7 put every CR LF, tab and Ctrl-Z across a block boundary at least once.
    for (const Case& c : Cases()) {
        // The 4096-byte block holds each of these short logs whole, as a contrast to the tiny
        // ones.
        for (const std::size_t blockSize : {1u, 2u, 3u, 5u, 7u, 4096u}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(blockSize));
            const std::vector<ReadLine> lines = ReadAll(c.log, blockSize);
            // Stops here on a wrong count, since the loop below indexes both lists.
            ASSERT_EQ(lines.size(), c.expected.size());
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_EQ(lines[i].text, c.expected[i].text) << "line " << i + 1;
                EXPECT_EQ(lines[i].position, c.expected[i].position) << "line " << i + 1;
                EXPECT_EQ(lines[i].bytes, c.expected[i].bytes) << "line " << i + 1;
            }
        }
    }
}

TEST(LogLineReader, FindsLineEndsAtEveryDistanceAndBlockOffset) {
    // Lines of every length up to past 255 columns, so that line ends fall at every distance
    // from a line's start and at every offset within the blocks, including blocks whose size
    // is not a multiple of 64.
    std::string log;
    std::vector<ReadLine> expected;
    for (std::size_t length = 0; length <= 260; ++length) {
        const std::string text(length, static_cast<char>('a' + length % 26));
        // Lengths divisible by 3 end in a lone LF, the others in CR LF, so both line ends meet
        // many block offsets.
        const bool crlf = length % 3 != 0;
        // Must come before the text is appended, because the log's size so far gives the line's
        // position. The 260-letter line is expected as 255 characters but 262 bytes.
        expected.push_back({text.substr(0, kLogLineWidth), static_cast<BytePosition>(log.size() + 1),
                            static_cast<ByteCount>(length + (crlf ? 2 : 1))});
        log += text + (crlf ? "\r\n" : "\n");
    }
    // The log is 34365 bytes long, so the largest block takes it in one piece while the others
    // split it.
    for (const std::size_t blockSize : {100u, 1000u, 4096u, 65536u}) {
        SCOPED_TRACE("block " + std::to_string(blockSize));
        const std::vector<ReadLine> lines = ReadAll(log, blockSize);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i + 1;
            EXPECT_EQ(lines[i].position, expected[i].position) << "line " << i + 1;
            EXPECT_EQ(lines[i].bytes, expected[i].bytes) << "line " << i + 1;
        }
    }
}

// ReadAll checks only the width and clips the blanks, so the padding itself is compared here.
TEST(LogLineReader, LineIsBlankPaddedTo255Columns) {
    TempLog temp("ab\r\n");
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    LogLineReader reader(file);
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(reader.line(), "ab" + std::string(253, ' '));
}

TEST(LogLineReader, AtEndMeansNoFurtherLine) {
    // The literal is split after \x1A because the "a" of "after" would otherwise be read as
    // another hex digit.
    TempLog temp(
        "one\r\ntwo\r\n\x1A"
        "after\r\n");
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    LogLineReader reader(file, 3);
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_TRUE(reader.atEnd());  // only a Ctrl-Z and text behind it follow
    EXPECT_FALSE(reader.readNextLine());
    // A failed read leaves the last line current.
    EXPECT_EQ(Clip(reader.line()), "two");
    EXPECT_EQ(reader.linePosition(), 6);
    // Two lines of five bytes each; the Ctrl-Z and what follows it are not counted.
    EXPECT_EQ(reader.bytesDelivered(), 10);
}

TEST(LogLineReader, SeekReadsFromThePositionEvenPastACtrlZ) {
    const std::string log =
        "one\r\n\x1A"
        "two\r\nthree\r\n";
    // Position 6 is the Ctrl-Z, so reading from 7 starts right behind it.
    const std::vector<ReadLine> lines = ReadAll(log, 4, 7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "two");
    EXPECT_EQ(lines[0].position, 7);
    EXPECT_EQ(lines[1].text, "three");
    EXPECT_EQ(lines[1].position, 12);

    TempLog temp(log);
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    LogLineReader reader(file, 4);
    ASSERT_TRUE(reader.readNextLine());
    ASSERT_FALSE(reader.readNextLine());
    // The reader has stopped at the Ctrl-Z by now; a seek must clear that state and let it read
    // on.
    reader.seek(12);
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(Clip(reader.line()), "three");
    EXPECT_EQ(reader.bytesDelivered(), 7);  // counted from the seek
}

TEST(LogLineReader, LineBeingWrittenIsReadOnceItsEndIsThere) {
    TempLog temp("ab\r\ncd");
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    LogLineReader reader(file, 3);
    // Without this setting the unfinished "cd" would be delivered as a line of two bytes, as in
    // the table above.
    reader.setWholeLinesOnly(true);
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readNextLine());
    EXPECT_FALSE(reader.readFailed());
    EXPECT_EQ(Clip(reader.line()), "ab");
    temp.append("e\r\n");
    // No seek comes in between: the reader must notice by itself that the file has grown, and then
    // deliver the line from its start at position 5.
    EXPECT_FALSE(reader.atEnd());
    ASSERT_TRUE(reader.readNextLine());
    EXPECT_EQ(Clip(reader.line()), "cde");
    EXPECT_EQ(reader.linePosition(), 5);
    EXPECT_EQ(reader.lineByteCount(), 5);
    EXPECT_TRUE(reader.atEnd());
}

TEST(LogLineReader, ReadErrorIsNotTheEndOfTheFile) {
    TempLog temp("one\r\ntwo\r\n");
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    // A block of 5 bytes holds exactly "one" and its CR LF, so the second line needs another read,
    // which fails once the file is closed.
    LogLineReader reader(file, 5);
    ASSERT_TRUE(reader.readNextLine());
    file.close();
    EXPECT_FALSE(reader.readNextLine());
    EXPECT_TRUE(reader.readFailed());
    // atEnd() is true after an error as well, so only readFailed() tells the two apart.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(file.lastError().code, 37);
    EXPECT_EQ(Clip(reader.line()), "one");
}

TEST(ReadLogLineAt, ReadsOneLineAtAPosition) {
    TempLog temp("first\r\nse\tcond\r\n" + std::string(400, 'z') +
                 "\r\n\x1A"
                 "x");
    ReadOnlyFile file;
    ASSERT_TRUE(file.open(temp.path()));
    char line[kLogLineWidth];
    // "first" and its CR LF take 7 bytes, so the second line starts at 8. It takes 9 bytes, which
    // puts the third at 17, and the 402 bytes of that one put the Ctrl-Z at 419.
    ASSERT_TRUE(ReadLogLineAt(file, 8, line));
    EXPECT_EQ(Clip({line, kLogLineWidth}), "se      cond");
    // The position need not be a line start; the line is then read from there to its end.
    ASSERT_TRUE(ReadLogLineAt(file, 3, line));
    EXPECT_EQ(Clip({line, kLogLineWidth}), "rst");
    ASSERT_TRUE(ReadLogLineAt(file, 17, line));
    // The buffer has no terminating NUL, so its length is given. The 400 letters fill it without
    // any padding.
    EXPECT_EQ(std::string_view(line, kLogLineWidth), std::string(255, 'z'));
    EXPECT_FALSE(ReadLogLineAt(file, 419, line));   // a Ctrl-Z: no line
    EXPECT_FALSE(ReadLogLineAt(file, 1000, line));  // past the end
}
