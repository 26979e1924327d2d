// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rewrite of a file where it stands, for a settings file in a folder where no file can be
// made beside it: the new text goes after the old one under a trailer that names the old one
// (config/rewrite_trailer.h), is made durable, the trailer is turned to name the new text and
// made durable, then the new text is copied to the front, made durable, and the file is cut
// after it. A kill, a crash or a power cut at any step leaves a file that reads as the old text
// or as the new one; the next rewrite, or a reader that may write the file, finishes the move
// or undoes it first.
//
// The steps are written once here; each system gives the file operations (RewritableFile).

#include <cstdint>
#include <string>
#include <string_view>

namespace mibrox {

// A regular file open for reading and writing, held by this rewrite alone.
class RewritableFile {
public:
    virtual ~RewritableFile() = default;

    virtual bool readAll(std::string& bytes) = 0;
    virtual bool writeAt(std::uint64_t offset, std::string_view bytes) = 0;
    // Room on the disk for the file's first `size` bytes, without changing them; true where the
    // system cannot reserve room.
    virtual bool reserve(std::uint64_t size) = 0;
    // What has been written is on the disk.
    virtual bool sync() = 0;
    virtual bool cut(std::uint64_t size) = 0;
    // The system's reason for the last failure.
    virtual std::string failure() const = 0;
};

struct RewriteResult {
    bool written = false;
    std::string failure;  // not written: the reason
};

// Makes `file` hold `content`: the move of an earlier rewrite that was stopped is finished or
// undone first. Not written: the file reads as it did before.
RewriteResult RewriteInPlace(RewritableFile& file, std::string_view content);

// When `bytes` (the file's whole content) ends in a trailer, finishes the stopped move it tells
// of (or undoes it) so that the file holds just its text. False when that failed; the file
// then still reads as before.
bool SettleRewrite(RewritableFile& file, std::string_view bytes);

// For tests: `hook` is called after each step of a rewrite or settling in place that changes
// the file, with the step's number, counted from 1 since the hook was set; a test stops the
// process there to see what a crash at that point would leave. Null: no hook.
using RewriteStepHook = void (*)(unsigned step);
void SetRewriteStepHook(RewriteStepHook hook);

}  // namespace mibrox
