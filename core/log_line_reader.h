#pragma once
// Delivers a log as lines: a line ends at CR LF (or a lone LF); tabs expand to the next column
// after a multiple of 8; at most 255 columns are kept and the rest of a longer line is skipped;
// Ctrl-Z ends the file. Each line has its 1-based position and the bytes reading it consumed.
// Reads in large blocks; never re-reads from the start.

#include <cstddef>
#include <string_view>
#include <vector>

#include "read_only_file.h"

namespace mibrox {

inline constexpr std::size_t kLogLineWidth = 255;

// What the recognizer reads lines through.
class LineSource {
public:
    virtual ~LineSource() = default;
    // Makes the next line current; false at the end of the file (or on a read error).
    virtual bool readNextLine() = 0;
    // True when no further line can be read.
    virtual bool atEnd() = 0;
    // 1-based position of the current line.
    virtual BytePosition linePosition() const = 0;
    // The current line: 255 columns, blank-padded (LOG:LOGSTRING).
    virtual std::string_view line() const = 0;
};

class LogLineReader final : public LineSource {
public:
    explicit LogLineReader(ReadOnlyFile& file);

    // Sequential reading from the 1-based position on (1 = the beginning).
    void seek(BytePosition position);
    bool readNextLine() override;
    bool atEnd() override;
    BytePosition linePosition() const override { return linePosition_; }
    std::string_view line() const override { return {line_, kLogLineWidth}; }
    // Bytes of the file that reading the current line consumed (line end and skipped rest included).
    ByteCount lineByteCount() const { return lineByteCount_; }
    // True when the last readNextLine failed with a read error, not the end of the file.
    bool readFailed() const { return readFailed_; }

private:
    bool fill();

    ReadOnlyFile& file_;
    std::vector<char> block_;
    std::size_t blockBegin_ = 0;  // next unread byte in block_
    std::size_t blockEnd_ = 0;
    BytePosition blockPosition_ = 1;  // file position of block_[0]
    bool eof_ = false;                // the file ended (or Ctrl-Z was seen)
    bool readFailed_ = false;
    BytePosition linePosition_ = 0;
    ByteCount lineByteCount_ = 0;
    char line_[kLogLineWidth];
};

}  // namespace mibrox
