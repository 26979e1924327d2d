// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delivers a log as lines: a line ends at CR LF (or a lone LF); tabs expand to the next column
// after a multiple of 8; at most 255 columns are kept and the rest of a longer line is skipped;
// Ctrl-Z ends the file (text before it on its line is the last line). Text at the end of the
// file without a line end is its last line too, unless whole lines only are asked for and the
// file has changed size since the reading began: then it is a line the mailer is still writing
// and is not delivered. Each line has its 1-based
// position and the bytes reading it consumed. Reads in large blocks; never re-reads from the
// start.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/byte_scan.h"
#include "core/read_only_file.h"

namespace mibrox {

inline constexpr std::size_t kLogLineWidth = 255;
// Large enough for few reads, small enough to stay in the processor's cache.
inline constexpr std::size_t kLogBlockSize = std::size_t{64} << 10;

// The text of a line as the reader holds it: `width` bytes, followed (in the log's own terms)
// by blanks up to column 255. The bytes after `width` are not blanks, but 16 of them can be read.
struct LineText {
    const char* data = nullptr;
    std::size_t width = 0;
};

class LogLineReader {
public:
    explicit LogLineReader(ReadOnlyFile& file, std::size_t blockSize = kLogBlockSize);

    // Sequential reading from the 1-based position on (1 = the beginning).
    void seek(BytePosition position);
    // On: text at the end of the file without a line end is not (yet) a line.
    void setWholeLinesOnly(bool on) { wholeLinesOnly_ = on; }
    // With whole lines only: such text is the last line after all while the file still has
    // `size` bytes (its size when the reading began), since a log that keeps its size is not
    // being written. Negative: never.
    void setSteadySize(ByteCount size) { steadySize_ = size; }
    // Makes the next line current; false at the end of the file (or on a read error), and the
    // current line and its position then stay as they were.
    bool readNextLine() {
        // Most lines lie wholly in the block, without tabs or Ctrl-Z, within 255 columns: they
        // are delivered where they stand.
        if (blockBegin_ < plainEnd_) {
            // The next line feed comes from the block's line-feed bits, which do not depend on
            // where the line before ended: one line's reading need not wait for the last one's.
            while (pendingFeeds_ == 0 && (pendingWord_ + 1) * 64 < plainEnd_)
                pendingFeeds_ = lineFeedBits_[++pendingWord_];
            if (pendingFeeds_ != 0) {
                const std::size_t lf = pendingWord_ * 64 + static_cast<std::size_t>(std::countr_zero(pendingFeeds_));
                const std::size_t length = lf - blockBegin_;
                const std::size_t width = length - (length > 0 && block_[lf - 1] == '\r');
                if (lf < plainEnd_ && width <= kLogLineWidth) {
                    text_ = {block_.data() + blockBegin_, width};
                    inBlock_ = true;
                    linePosition_ = blockPosition_ + static_cast<BytePosition>(blockBegin_);
                    lineByteCount_ = static_cast<ByteCount>(length + 1);
                    bytesDelivered_ += lineByteCount_;
                    blockBegin_ = lf + 1;
                    pendingFeeds_ &= pendingFeeds_ - 1;
                    return true;
                }
            }
        }
        return readLineSlowly();
    }
    // True when no further line can be read.
    bool atEnd() {
        if (blockBegin_ < lineFeedsEnd_ && block_[blockBegin_] != '\x1A' && !readFailed_) return false;
        return atEndSlowly();
    }
    // 1-based position of the current line.
    BytePosition linePosition() const { return linePosition_; }
    // The current line: 255 columns, blank-padded, with 16 readable bytes after them.
    std::string_view line() const;
    // The current line's text without the padding.
    LineText text() const { return text_; }
    // A column count beyond which the current line holds only padding blanks.
    std::size_t lineWidth() const { return text_.width; }
    // Bytes of the file that reading the current line consumed (line end and skipped rest included).
    ByteCount lineByteCount() const { return lineByteCount_; }
    // Sum of the byte counts of all lines delivered since the last seek.
    ByteCount bytesDelivered() const { return bytesDelivered_; }
    // True once a read failed with an error rather than the end of the file (until the next seek).
    bool readFailed() const { return readFailed_; }

private:
    // Sets lineFeedBits_ for the block just read.
    void markLineFeeds();
    bool fill();
    bool readLineSlowly();
    bool readLineAcrossBlocks();
    bool atEndSlowly();
    // Whether text without a line end at the end of the file is a line.
    bool unterminatedTextIsALine() const {
        return !wholeLinesOnly_ || (steadySize_ >= 0 && file_.size() == steadySize_);
    }
    // Copies a current line that lies in the block into its own buffer.
    void keepLine() const;
    // Sets plainEnd_ and the pending line feeds after the block was read or a line was read slowly.
    void findPlainEnd();

    ReadOnlyFile& file_;
    std::vector<char> block_;  // the block, and 64 spare bytes for whole-vector reads
    std::size_t blockSize_;
    // Bit i set: block_[i] is a line feed (the bits past the block's end are clear).
    std::vector<std::uint64_t> lineFeedBits_;
    // The line feeds at or after blockBegin_ in the word of lineFeedBits_ the reading is in.
    std::size_t pendingWord_ = 0;
    std::uint64_t pendingFeeds_ = 0;
    std::size_t blockBegin_ = 0;  // next unread byte in block_
    std::size_t blockEnd_ = 0;
    BytePosition blockPosition_ = 1;  // file position of block_[0]
    // The next tab and Ctrl-Z at or after blockBegin_ (blockEnd_ when none), the lesser of the
    // two, and the end of the block's last line feed (0 when it has none).
    std::size_t nextTab_ = static_cast<std::size_t>(-1);
    std::size_t nextCtrlZ_ = static_cast<std::size_t>(-1);
    std::size_t plainEnd_ = 0;
    std::size_t lineFeedsEnd_ = 0;
    bool eof_ = false;  // the file ended (or Ctrl-Z was seen)
    bool readFailed_ = false;
    bool wholeLinesOnly_ = false;
    ByteCount steadySize_ = -1;
    BytePosition linePosition_ = 0;
    ByteCount lineByteCount_ = 0;
    ByteCount bytesDelivered_ = 0;
    // The current line's text: in the block, or in lines_[current_]. A line read slowly is built
    // in the other buffer, so that a failed read leaves the current one intact. Each buffer
    // keeps the width of its text, so that only that much has to be blanked again.
    mutable LineText text_;
    mutable bool inBlock_ = false;
    mutable char lines_[2][kLogLineWidth + 16];
    mutable std::size_t widths_[2] = {0, 0};
    int current_ = 0;
};

// Lays out the bytes of one line (without its line end) as 255 blank-padded columns in `out`.
void LayOutLogLine(std::string_view bytes, char* out);

// Reads the line that begins at `position` straight from the file, laid out like the reader's
// lines (used for probes, without disturbing sequential reading). False when no line begins
// there or on a read error.
bool ReadLogLineAt(ReadOnlyFile& file, BytePosition position, char* out);

}  // namespace mibrox
