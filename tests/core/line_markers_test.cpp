// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_markers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace mibrox;

namespace {

constexpr std::size_t kFrom = 23;  // markers count from column 24 on

// The table as the program has it, with two more words that share neither the first letters
// nor the second letters of the others.
constexpr std::array kExtendedMarkers = [] {
    std::array<MarkerWord, kBodyLineMarkers.size() + 2> words{};
    for (std::size_t i = 0; i < kBodyLineMarkers.size(); ++i) words[i] = kBodyLineMarkers[i];
    words[kBodyLineMarkers.size()] = {"Queued for", 1u << 10};
    words[kBodyLineMarkers.size() + 1] = {"Zmodem", 1u << 11};
    return words;
}();
constexpr MarkerSearch kExtendedSearch{kExtendedMarkers};

// What a plain search of every word finds.
template <std::size_t N>
unsigned PlainMarkers(const std::array<MarkerWord, N>& words, std::string_view text) {
    if (text.size() <= kFrom) return 0;
    const std::string_view searched = text.substr(kFrom);
    unsigned found = 0;
    for (const MarkerWord& w : words)
        if (searched.find(w.word) != std::string_view::npos) found |= w.bit;
    return found;
}

// Both forms of the search over `text`, which is followed by bytes that would complete a word.
template <const auto& Search>
std::vector<unsigned> BothForms(std::string_view text) {
    std::string bytes(text);
    bytes += "Sent File request Zmodem";
    const std::vector<unsigned> found = {
        bytes::portable::FindMarkers<Search>(bytes.data(), text.size(), kFrom),
        bytes::fast::FindMarkers<Search>(bytes.data(), text.size(), kFrom),
    };
    return found;
}

std::string Line(std::string_view message) { return "  12-Mar-2001 07:03:05 " + std::string(message); }

TEST(LineMarkers, TableOfLines) {
    struct Case {
        std::string text;
        unsigned markers;
    };
    const std::vector<Case> cases = {
        {Line("Handshake time - 3 seconds"), kHandshakeTime},
        {Line("Establishing Hydra transfer protocol"), kEstablishing},
        {Line("3101 CPS, Sent deleted '000003DE.MO0'"), kSent},
        {Line("3318 CPS, Received 'D:\\FIDO\\PROTINB\\0000FC22.MO0'"), kReceived},
        {Line("Receiving file was interrupted"), kReceivingFileWas},
        {Line("Receiving from offset 12345"), kReceivingFromOffset},
        {Line("Resending from offset 2048 (1,024b left)"), kResendingFromOffset},
        {Line("Transmitting from offset 4096"), kTransmittingFromOffset},
        {Line("Part of 'X.PKT' is temporarily stored as 'Y'"), kPartOf},
        {Line("File request processed"), kFileRequest},
        {Line("Sent, then Received, then Part of it"), kSent | kReceived | kPartOf},
        {Line("XSentX"), kSent},                    // a word inside another one counts
        {Line("Sen"), 0},                           // cut off by the end of the text
        {Line("sent received handshake time"), 0},  // the case matters
        {"Sent Received 12:00:00 RING", 0},         // before column 24
        {std::string(kFrom, ' ') + "Sent", kSent},  // at column 24
        {std::string(251, ' ') + "Sent", kSent},    // at the end of a full line
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PlainMarkers(kBodyLineMarkers, c.text), c.markers);
        for (const unsigned found : BothForms<kBodyLineMarkerSearch>(c.text)) EXPECT_EQ(found, c.markers);
    }
}

// Texts made of pieces of the words, so near misses and words across vector boundaries come up.
template <const auto& Search, std::size_t N>
void SweepAgainstPlainSearch(const std::array<MarkerWord, N>& words, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> pieces = {" ", "  ", "X", "e", "a", "CPS, ", "'", "\xC0\xE0", "\x7F"};
    for (const MarkerWord& w : words) {
        pieces.emplace_back(w.word);
        pieces.emplace_back(w.word.substr(0, w.word.size() - 1));
        pieces.emplace_back(w.word.substr(0, 3));
    }
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 255)(random);
        while (text.size() < size)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        text.resize(size);
        SCOPED_TRACE(text);
        for (const unsigned found : BothForms<Search>(text)) ASSERT_EQ(found, PlainMarkers(words, text));
    }
}

TEST(LineMarkers, RandomLinesAgreeWithPlainSearch) {
    SweepAgainstPlainSearch<kBodyLineMarkerSearch>(kBodyLineMarkers, 1);
}

TEST(LineMarkers, AWordAddedToTheTableIsFoundByBothForms) {
    const std::string queued = Line("Tried, Queued for later");
    const std::string zmodem = Line("Using Zmodem, Sent 'X'");
    for (const unsigned found : BothForms<kExtendedSearch>(queued)) EXPECT_EQ(found, 1u << 10);
    for (const unsigned found : BothForms<kExtendedSearch>(zmodem)) EXPECT_EQ(found, (1u << 11) | kSent);
    // The program's own table does not know them.
    for (const unsigned found : BothForms<kBodyLineMarkerSearch>(zmodem)) EXPECT_EQ(found, kSent);
    SweepAgainstPlainSearch<kExtendedSearch>(kExtendedMarkers, 2);
}

TEST(LineMarkers, EveryDistinctHeadHasASlotOfItsOwn) {
    for (const auto* search : {&kBodyLineMarkerSearch}) {
        for (const MarkerWord& w : search->words) {
            const std::uint32_t slot = search->slotOf(search->Head(w.word));
            EXPECT_EQ(search->heads[slot], search->Head(w.word)) << w.word;
        }
    }
    for (const MarkerWord& w : kExtendedSearch.words)
        EXPECT_EQ(kExtendedSearch.heads[kExtendedSearch.slotOf(kExtendedSearch.Head(w.word))],
                  kExtendedSearch.Head(w.word));
}

}  // namespace
