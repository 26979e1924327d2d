// SPDX-License-Identifier: GPL-3.0-or-later
// The trailer of a rewrite in place: where it puts the texts, and that nothing but a whole
// trailer whose text matches it is taken for one.

#include "config/rewrite_trailer.h"

#include <gtest/gtest.h>

#include <string>

namespace mibrox {
namespace {

TEST(RewriteTrailer, PlanKeepsTheNewTextOutOfReachOfBothFronts) {
    const struct {
        std::uint64_t oldLength, newLength;
    } cases[] = {{0, 0}, {0, 10}, {10, 0}, {63, 64}, {64, 63}, {65, 1000}, {1000, 65}, {5'000'000, 3}};
    for (const auto& c : cases) {
        const RewritePlan plan = PlanRewrite(c.oldLength, c.newLength);
        SCOPED_TRACE(std::to_string(c.oldLength) + " -> " + std::to_string(c.newLength));
        EXPECT_GE(plan.newTextOffset, c.oldLength);
        EXPECT_GE(plan.newTextOffset, c.newLength);
        EXPECT_GE(plan.trailerOffset, plan.newTextOffset + c.newLength);
        EXPECT_EQ(plan.trailerOffset % kRewriteTrailerSize, 0U);
        EXPECT_LT(plan.trailerOffset, plan.newTextOffset + c.newLength + kRewriteTrailerSize);
    }
}

// A file in the middle of a rewrite: old text, room, the new text, the trailer.
struct Stopped {
    std::string file;
    RewriteTrailer trailer;
};

Stopped StoppedRewrite(const std::string& oldText, const std::string& newText, RewriteStage stage) {
    const RewritePlan plan = PlanRewrite(oldText.size(), newText.size());
    std::string file(plan.trailerOffset, '\0');
    file.replace(0, oldText.size(), oldText);
    file.replace(plan.newTextOffset, newText.size(), newText);
    const bool isNew = stage == RewriteStage::NewAfterOld;
    const RewriteTrailer trailer{stage, plan.trailerOffset, isNew ? plan.newTextOffset : 0,
                                 isNew ? newText.size() : oldText.size()};
    return {file + EncodeRewriteTrailer(trailer, isNew ? newText : oldText), trailer};
}

TEST(RewriteTrailer, NamesTheTextTheFileHolds) {
    const std::string oldText = "[Common]\r\nDays=7\r\n";
    const std::string newText = "[Common]\r\nDays=30\r\n[Line001]\r\nName=x\r\n";
    for (const RewriteStage stage : {RewriteStage::OldInFront, RewriteStage::NewAfterOld}) {
        const Stopped stopped = StoppedRewrite(oldText, newText, stage);
        const auto found = FindRewriteTrailer(stopped.file);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->stage, stage);
        EXPECT_EQ(found->textOffset, stopped.trailer.textOffset);
        EXPECT_EQ(TextOfFile(stopped.file), stage == RewriteStage::OldInFront ? oldText : newText);
    }
    EXPECT_EQ(TextOfFile(StoppedRewrite("", "", RewriteStage::NewAfterOld).file), "");
}

// Every byte of the trailer and of the text it names counts; a trailer that is not the file's
// last bytes, or not on its alignment, is none; files without one read whole.
TEST(RewriteTrailer, AnythingButAWholeMatchingTrailerIsPlainText) {
    const std::string oldText = "[Common]\r\nDays=7\r\n";
    const std::string newText(300, 'n');
    const Stopped stopped = StoppedRewrite(oldText, newText, RewriteStage::NewAfterOld);
    const std::size_t trailerAt = stopped.trailer.trailerOffset;
    for (std::size_t at : {std::size_t{0}, std::size_t{17}, std::size_t{40}, std::size_t{63}}) {
        std::string damaged = stopped.file;
        damaged[trailerAt + at] = static_cast<char>(damaged[trailerAt + at] ^ 0x01);
        EXPECT_FALSE(FindRewriteTrailer(damaged)) << "trailer byte " << at;
    }
    std::string textChanged = stopped.file;
    textChanged[stopped.trailer.textOffset + 5] = 'x';
    EXPECT_FALSE(FindRewriteTrailer(textChanged));
    // The old text before a valid trailer does not count.
    std::string oldChanged = stopped.file;
    oldChanged[0] = 'x';
    EXPECT_TRUE(FindRewriteTrailer(oldChanged));

    const std::string moved[] = {
        stopped.file + std::string(kRewriteTrailerSize, '\0'),                   // not the last bytes
        std::string(kRewriteTrailerSize, ' ') + stopped.file,                    // not at its own offset
        stopped.file.substr(0, trailerAt - 1) + stopped.file.substr(trailerAt),  // off its alignment
        stopped.file.substr(0, stopped.file.size() - 1),                         // cut short
        stopped.file.substr(trailerAt),                                          // the text missing
    };
    for (const std::string& file : moved) {
        EXPECT_FALSE(FindRewriteTrailer(file)) << file.size();
        EXPECT_EQ(TextOfFile(file), file);
    }
    for (const std::string& plain : {std::string(), std::string(64, '\0'), std::string(128, 'x'), oldText})
        EXPECT_EQ(TextOfFile(plain), plain);
}

// The trailer's bytes are a stored format: one written by an earlier build, stopped with the
// old text in front, still reads, and the same trailer is written byte for byte.
TEST(RewriteTrailer, ATrailerWrittenBeforeReadsAndIsWrittenTheSame) {
    const std::string text = "[Common]\r\nDays=7\r\n";
    const std::string written(
        "\x00\x4d\x49\x42\x52\x4f\x58\x1a\x01\x00\x00\x00\x01\x00\x00\x00"
        "\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "\x12\x00\x00\x00\x00\x00\x00\x00\xd3\x85\x75\x9f\xb4\x3f\x57\xc5"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x3d\x80\x87\x96\x1a\x06\xb4\xa5",
        kRewriteTrailerSize);
    const std::string file = text + std::string(kRewriteTrailerSize - text.size(), '\0') + written;
    const auto found = FindRewriteTrailer(file);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stage, RewriteStage::OldInFront);
    EXPECT_EQ(TextOfFile(file), text);
    EXPECT_EQ(EncodeRewriteTrailer({RewriteStage::OldInFront, kRewriteTrailerSize, 0, text.size()}, text), written);
}

}  // namespace
}  // namespace mibrox
