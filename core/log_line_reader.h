#pragma once
// Delivers a log as lines: a line ends at CR LF (or a lone LF); tabs expand to the next column
// after a multiple of 8; at most 255 columns are kept and the rest of a longer line is skipped;
// Ctrl-Z ends the file (text before it on its line is the last line). Text at the end of the
// file without a line end is its last line too, unless whole lines only are asked for: then
// it is a line the mailer is still writing and is not delivered. Each line has its 1-based
// position and the bytes reading it consumed. Reads in large blocks; never re-reads from the
// start.

#include <cstddef>
#include <string_view>
#include <vector>

#include "read_only_file.h"

namespace mibrox {

inline constexpr std::size_t kLogLineWidth = 255;
// Large enough for few reads, small enough to stay in the processor's cache.
inline constexpr std::size_t kLogBlockSize = std::size_t{64} << 10;

class LogLineReader {
public:
    explicit LogLineReader(ReadOnlyFile& file, std::size_t blockSize = kLogBlockSize);

    // Sequential reading from the 1-based position on (1 = the beginning).
    void seek(BytePosition position);
    // On: text at the end of the file without a line end is not (yet) a line.
    void setWholeLinesOnly(bool on) { wholeLinesOnly_ = on; }
    // Makes the next line current; false at the end of the file (or on a read error), and the
    // current line and its position then stay as they were.
    bool readNextLine();
    // True when no further line can be read.
    bool atEnd();
    // 1-based position of the current line.
    BytePosition linePosition() const { return linePosition_; }
    // The current line: 255 columns, blank-padded, with 16 readable bytes after them.
    std::string_view line() const { return {lines_[current_], kLogLineWidth}; }
    // A column count beyond which the current line holds only padding blanks.
    std::size_t lineWidth() const { return widths_[current_]; }
    // Bytes of the file that reading the current line consumed (line end and skipped rest included).
    ByteCount lineByteCount() const { return lineByteCount_; }
    // Sum of the byte counts of all lines delivered since the last seek.
    ByteCount bytesDelivered() const { return bytesDelivered_; }
    // True once a read failed with an error rather than the end of the file (until the next seek).
    bool readFailed() const { return readFailed_; }

private:
    bool fill();
    bool readLineAcrossBlocks();
    // The first line feed, tab or Ctrl-Z at or after blockBegin_ in the block (or its end).
    const char* nextSpecial();

    ReadOnlyFile& file_;
    std::vector<char> block_;  // the block, and 16 spare bytes for whole-vector copies
    std::size_t blockSize_;
    std::size_t blockBegin_ = 0;  // next unread byte in block_
    std::size_t blockEnd_ = 0;
    BytePosition blockPosition_ = 1;  // file position of block_[0]
    // nextSpecial()'s last answer and the block offset it was found from (npos: none).
    const char* special_ = nullptr;
    std::size_t specialFrom_ = static_cast<std::size_t>(-1);
    bool eof_ = false;                // the file ended (or Ctrl-Z was seen)
    bool readFailed_ = false;
    bool wholeLinesOnly_ = false;
    BytePosition linePosition_ = 0;
    ByteCount lineByteCount_ = 0;
    ByteCount bytesDelivered_ = 0;
    // The current line and the one being built; a failed read leaves the current one intact.
    // Each keeps the width of its text, so that only that much has to be blanked again.
    char lines_[2][kLogLineWidth + 16];
    std::size_t widths_[2] = {0, 0};
    int current_ = 0;
};

// Lays out the bytes of one line (without its line end) as 255 blank-padded columns in `out`.
void LayOutLogLine(std::string_view bytes, char* out);

// Reads the line that begins at `position` straight from the file, laid out like the reader's
// lines (used for probes, without disturbing sequential reading). False when no line begins
// there or on a read error.
bool ReadLogLineAt(ReadOnlyFile& file, BytePosition position, char* out);

}  // namespace mibrox
