// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trailer that a rewrite of the settings file in place leaves at the file's end while it
// runs. The rewrite writes the new text after the old one, then copies it to the front and
// cuts the file after it; all the while the file ends in a trailer that names where the text
// the file holds stands: the old text at the front until the new text after it is on the
// disk, the new text after that. A reader takes the text a trailer names, so every state the
// rewrite can be stopped in reads as the old text or as the new one.
//
// A trailer is kRewriteTrailerSize bytes at an offset that is a multiple of its size (one
// write of it never spans two disk sectors) and names that offset. It begins with a NUL, which
// no text holds, and ends with a hash of itself; the text it names must match the hash it
// records. A file without one, text or not, is never taken for one that has a trailer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mibrox {

inline constexpr std::size_t kRewriteTrailerSize = 64;

enum class RewriteStage : std::uint32_t {
    OldInFront = 1,   // the file holds its first textLength bytes: the new text is being written
    NewAfterOld = 2,  // the file holds the new text at textOffset: it is being copied to the front
};

struct RewriteTrailer {
    RewriteStage stage = RewriteStage::OldInFront;
    std::uint64_t trailerOffset = 0;
    std::uint64_t textOffset = 0;
    std::uint64_t textLength = 0;
};

// Where a rewrite from `oldLength` to `newLength` bytes puts the new text and the trailer:
// after the room both texts take at the front, so that neither the old text nor the copy to
// the front ever overwrites the new text's first place.
struct RewritePlan {
    std::uint64_t newTextOffset = 0;
    std::uint64_t trailerOffset = 0;
};
RewritePlan PlanRewrite(std::uint64_t oldLength, std::uint64_t newLength);

// The trailer's bytes, naming `text` (the bytes at trailer.textOffset).
std::string EncodeRewriteTrailer(const RewriteTrailer& trailer, std::string_view text);

// The trailer that ends `file` when it has a whole one whose text matches it.
std::optional<RewriteTrailer> FindRewriteTrailer(std::string_view file);

// The settings text `file` holds: the text its trailer names, else all of it.
std::string_view TextOfFile(std::string_view file);

}  // namespace mibrox
