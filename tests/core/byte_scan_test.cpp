// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace mibrox;

namespace {

// Runs the byte routines in two forms, portable and fast, and holds their answers against plain
// std::string_view searches. CheckText lays one text into Placed buffers at several offsets, calls
// each Form through its function pointers and compares the results. One test feeds it hand-picked
// texts, another feeds it random ones. SameBytes has no entry in Form and is tested on its own.
constexpr std::size_t kSpare = 32;  // readable (and writable) bytes after every text

// A text in a buffer of its own, at a chosen offset from a 16-byte boundary, followed by
// `spare` bytes of `after`, so a search that looks past its range and keeps what it finds there
// gives a wrong answer.
class Placed {
public:
    // begin_ is set only after both inserts, because either of them may move the vector's storage.
    Placed(std::string_view text, std::size_t offset, char after) : bytes_(offset, after) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        bytes_.insert(bytes_.end(), kSpare, after);
        begin_ = bytes_.data() + offset;
    }
    const char* begin() const { return begin_; }
    const char* end() const { return begin_ + size(); }
    // Worked back from the buffer: a 10-byte text at offset 7 makes 49 bytes, and 49 - 32 - 7
    // gives 10.
    std::size_t size() const { return bytes_.size() - kSpare - static_cast<std::size_t>(begin_ - bytes_.data()); }

private:
    std::vector<char> bytes_;
    const char* begin_;
};

// Turns a null result into -1, the value PlainFind gives when the byte is absent, so the two
// compare directly.
std::ptrdiff_t At(const char* hit, const char* base) { return hit ? hit - base : -1; }

// Plain searches the two forms are held against.
std::size_t PlainWidth(std::string_view t) {
    const std::size_t last = t.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}
std::ptrdiff_t PlainFind(std::string_view t, char c) {
    const std::size_t at = t.find(c);
    return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}
// With no hit the answer is the text's size, not -1, since findSpecial is expected to return its
// end pointer then.
std::ptrdiff_t PlainSpecial(std::string_view t) {
    const std::size_t at = t.find_first_of(std::string_view("\n\t\x1A", 3));
    return at == std::string_view::npos ? static_cast<std::ptrdiff_t>(t.size()) : static_cast<std::ptrdiff_t>(at);
}
// Byte i sets bit i, so a line feed at byte 41 gives 1 << 41. It reads 64 characters
// unconditionally, so the text must have at least that many.
std::uint64_t PlainLineFeedBits(std::string_view t64) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 64; ++i)
        if (t64[i] == '\n') bits |= std::uint64_t{1} << i;
    return bits;
}

// Checks every routine of one form on one text; `what` names the text in a failure.
struct Form {
    const char* name;
    std::size_t (*textWidth)(const char*, std::size_t);
    // The second pointer is the last byte to search, not one past it; findSpecial below takes one
    // past the end.
    const char* (*findByte)(const char*, const char*, char);
    const char* (*findSpecial)(const char*, const char*);
    // Arguments are the source, its size, the size of the text the buffer held before, and the
    // buffer.
    void (*copyLine)(const char*, std::size_t, std::size_t, char*);
    std::uint64_t (*lineFeedBits)(const char*);
};

// The entries are filled in by position, so their order must follow the fields of Form.
const std::vector<Form>& Forms() {
    static const std::vector<Form> forms = {
        {"portable", bytes::portable::TextWidth, bytes::portable::FindByte, bytes::portable::FindSpecial,
         bytes::portable::CopyLine, bytes::portable::LineFeedBits},
        {"fast", bytes::fast::TextWidth, bytes::fast::FindByte, bytes::fast::FindSpecial, bytes::fast::CopyLine,
         bytes::fast::LineFeedBits},
    };
    return forms;
}

void CheckText(const std::string& text, const std::string& what) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(std::string(form.name) + " on " + what);
        for (std::size_t offset : {0u, 1u, 7u, 15u}) {
            // After the text: bytes that every search would take for a hit.
            const Placed blanks(text, offset, ' ');
            EXPECT_EQ(form.textWidth(blanks.begin(), blanks.size()), PlainWidth(text));
            // Each searched byte also fills the space after the text, so a text without it must
            // still give -1.
            for (const char c : {'\n', 'S', ' '}) {
                const Placed p(text, offset, c);
                // An empty text has no last byte, and end() - 1 would lie before its beginning.
                if (!text.empty()) {
                    EXPECT_EQ(At(form.findByte(p.begin(), p.end() - 1, c), p.begin()), PlainFind(text, c));
                }
            }
            const Placed lf(text, offset, '\n');
            EXPECT_EQ(form.findSpecial(lf.begin(), lf.end()) - lf.begin(), PlainSpecial(text));
        }
        // lineFeedBits gets no length and covers 64 bytes, so in a shorter text it would count the
        // line feeds placed behind it.
        if (text.size() >= 64) {
            const Placed p(text, 3, '\n');
            EXPECT_EQ(form.lineFeedBits(p.begin()), PlainLineFeedBits(text));
        }
        if (text.size() <= 255) {
            // The previous text is empty, shorter, equally long or the full 255 bytes. A 10-byte
            // text over 255 must blank bytes 10 to 254.
            for (const std::size_t previous : {std::size_t{0}, text.size() / 2, text.size(), std::size_t{255}}) {
                // The buffer holds a previous text of `previous` bytes, blanks after it.
                std::string buffer(255 + kSpare, ' ');
                std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(previous), 'x');
                const Placed source(text, 5, '#');
                form.copyLine(source.begin(), text.size(), previous, buffer.data());
                // The whole buffer is compared, so leftover 'x' bytes, a copied '#' or anything
                // but blanks past column 255 fails.
                EXPECT_EQ(buffer, text + std::string(255 + kSpare - text.size(), ' ')) << "previous " << previous;
            }
        }
    }
}

TEST(ByteScan, TableOfTexts) {
    // Several rows sit on an edge: a letter at byte 15 or 16, a line feed in the top bit of a
    // 64-bit mask, a line of exactly 255 bytes.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"", "empty"},
        {" ", "one blank"},
        {"S", "one letter"},
        {std::string(15, ' ') + "S", "a letter at byte 15"},
        {std::string(16, ' ') + "S" + std::string(20, ' '), "a letter at byte 16, blanks after"},
        {std::string(200, ' '), "blanks only"},
        {"\n", "a line feed only"},
        {std::string(63, 'a') + "\n", "a line feed at byte 63"},
        {"ab\tc\n", "a tab before the line feed"},
        {"abc\x1A\n", "a Ctrl-Z before the line feed"},
        {std::string(40, 'a') + "\r\n" + std::string(22, 'b'), "CR LF in the middle of 64 bytes"},
        {std::string(255, 'z'), "a full line"},
        {"\xFF\x80 S  \n\t" + std::string(70, '\n'), "high bytes, then line feeds only"},
    };
    for (const auto& [text, what] : texts) CheckText(text, what);
}

TEST(ByteScan, RandomTextsAgreeWithPlainSearches) {
    std::mt19937 random(20261222);
    // The length of 13 takes in the literal's terminating NUL, so NUL bytes turn up in the texts
    // too.
    const std::string alphabet("  \n\t\x1A\rS aZ\xFF\x80", 13);
    for (int round = 0; round < 3000; ++round) {
        // Sizes reach past 255 and below 64, so some rounds skip copyLine and others skip
        // lineFeedBits.
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 300)(random);
        // Mostly one letter, so the bytes searched for are rare at some sizes and common at others.
        const double rare = std::uniform_real_distribution<double>(0, 1)(random);
        std::string text(size, 'q');
        for (char& c : text)
            if (std::uniform_real_distribution<double>(0, 1)(random) < rare)
                c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        CheckText(text, "random text " + std::to_string(round));
    }
}

TEST(ByteScan, SameBytesComparesEveryLength) {
    const std::string a = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Zero bytes compare as equal; the inner loop does not run then.
    for (std::size_t n = 0; n <= a.size(); ++n) {
        EXPECT_TRUE(bytes::SameBytes(a.data(), a.data(), n));
        for (std::size_t i = 0; i < n; ++i) {
            // A fresh copy each time keeps exactly one byte different, and i < n keeps that byte
            // inside the compared range.
            std::string b = a;
            b[i] = '!';
            EXPECT_FALSE(bytes::SameBytes(a.data(), b.data(), n)) << n << " bytes, differing at " << i;
        }
    }
}

}  // namespace
