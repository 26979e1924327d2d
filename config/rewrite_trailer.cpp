// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/rewrite_trailer.h"

#include "common/fnv1a.h"

namespace mibrox {
namespace {

// A NUL first: no settings text holds one. The version follows the stage.
constexpr std::string_view kMagic{"\0MIBROX\x1A", 8};
// FindRewriteTrailer refuses any other number, so after a change here a trailer already on a disk
// no longer counts and its file reads whole, as plain text.
constexpr std::uint32_t kVersion = 1;

// Field offsets within the trailer.
constexpr std::size_t kStageAt = 8;
constexpr std::size_t kVersionAt = 12;
constexpr std::size_t kTrailerOffsetAt = 16;
constexpr std::size_t kTextOffsetAt = 24;
constexpr std::size_t kTextLengthAt = 32;
constexpr std::size_t kTextHashAt = 40;
// The text hash ends at byte 48, so bytes 48 to 55 stay zero; they still count in this hash, which
// covers the first 56 bytes and fills the last 8 of the 64.
constexpr std::size_t kTrailerHashAt = 56;

// The basis the trailers of files already written were hashed from: one digit short of the
// standard one, and kept so that they still read.
constexpr std::uint64_t kTrailerHashBasis = 1469598103934665603ull;

std::uint64_t Hash(std::string_view bytes) {
    Fnv1a hash(kTrailerHashBasis);
    hash.add(bytes);
    return hash.value();
}

void Put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width) {
    // Low byte first whatever the machine's own order: 384 in 4 bytes is stored as 80 01 00 00 in
    // hex.
    for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t Get(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    // Each byte goes through unsigned char, else one above 127 could spread its sign over the
    // higher bits.
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::uint64_t AlignUp(std::uint64_t offset) {
    // Rounds up to a multiple of 64 and leaves a multiple as it is: 100 gives 163 / 64 = 2, so
    // 128, and 128 gives 191 / 64 = 2, so 128 again.
    return (offset + kRewriteTrailerSize - 1) / kRewriteTrailerSize * kRewriteTrailerSize;
}

}  // namespace

RewritePlan PlanRewrite(std::uint64_t oldLength, std::uint64_t newLength) {
    RewritePlan plan;
    // From 100 to 150 bytes: the larger, 150, rounds up to 192 for the new text, which ends at
    // 342, so the trailer goes to 384 and the file ends at 448. The copy to the front fills bytes
    // 0 to 149 and stays clear of 192.
    plan.newTextOffset = AlignUp(oldLength > newLength ? oldLength : newLength);
    plan.trailerOffset = AlignUp(plan.newTextOffset + newLength);
    return plan;
}

std::string EncodeRewriteTrailer(const RewriteTrailer& trailer, std::string_view text) {
    std::string bytes(kRewriteTrailerSize, '\0');
    bytes.replace(0, kMagic.size(), kMagic);
    Put(bytes, kStageAt, static_cast<std::uint32_t>(trailer.stage), 4);
    Put(bytes, kVersionAt, kVersion, 4);
    Put(bytes, kTrailerOffsetAt, trailer.trailerOffset, 8);
    Put(bytes, kTextOffsetAt, trailer.textOffset, 8);
    Put(bytes, kTextLengthAt, trailer.textLength, 8);
    Put(bytes, kTextHashAt, Hash(text), 8);
    // Must come last: it hashes the fields put above, the text's hash among them.
    Put(bytes, kTrailerHashAt, Hash(std::string_view(bytes).substr(0, kTrailerHashAt)), 8);
    return bytes;
}

std::optional<RewriteTrailer> FindRewriteTrailer(std::string_view file) {
    // The size test also keeps the subtraction below from wrapping on a short file.
    if (file.size() < kRewriteTrailerSize || file.size() % kRewriteTrailerSize != 0) return std::nullopt;
    const std::string_view bytes = file.substr(file.size() - kRewriteTrailerSize);
    if (bytes.substr(0, kMagic.size()) != kMagic || Get(bytes, kVersionAt, 4) != kVersion ||
        Get(bytes, kTrailerHashAt, 8) != Hash(bytes.substr(0, kTrailerHashAt)))
        return std::nullopt;
    RewriteTrailer trailer;
    // Compared as a number before the cast, so trailer.stage holds only a named stage.
    const std::uint64_t stage = Get(bytes, kStageAt, 4);
    if (stage != static_cast<std::uint32_t>(RewriteStage::OldInFront) &&
        stage != static_cast<std::uint32_t>(RewriteStage::NewAfterOld))
        return std::nullopt;
    trailer.stage = static_cast<RewriteStage>(stage);
    trailer.trailerOffset = Get(bytes, kTrailerOffsetAt, 8);
    trailer.textOffset = Get(bytes, kTextOffsetAt, 8);
    trailer.textLength = Get(bytes, kTextLengthAt, 8);
    // The text lies before the trailer; the old text at the front, the new one where the copy
    // to the front cannot reach it.
    const bool placed = trailer.trailerOffset == file.size() - kRewriteTrailerSize &&
                        trailer.textOffset <= trailer.trailerOffset &&
                        trailer.textLength <= trailer.trailerOffset - trailer.textOffset &&
                        (trailer.stage == RewriteStage::OldInFront ? trailer.textOffset == 0
                                                                   : trailer.textOffset >= trailer.textLength);
    // Past this point the text lies inside the file, so the substr cannot throw. The length is
    // compared with a difference rather than added to the offset, since a huge length could
    // overflow the sum.
    if (!placed) return std::nullopt;
    const std::string_view text = file.substr(trailer.textOffset, trailer.textLength);
    // Catches a text that is not whole on the disk although its trailer is.
    if (Get(bytes, kTextHashAt, 8) != Hash(text)) return std::nullopt;
    return trailer;
}

// The result is a view into `file` and lives only as long as those bytes.
std::string_view TextOfFile(std::string_view file) {
    const auto trailer = FindRewriteTrailer(file);
    if (!trailer) return file;
    return file.substr(trailer->textOffset, trailer->textLength);
}

}  // namespace mibrox
