#include "log_line_reader.h"

#include <algorithm>
#include <cstring>

namespace mibrox {
namespace {

constexpr char kCtrlZ = 26;

// Lays out a line piece by piece: tabs advance to the column after the next multiple of 8,
// everything past column 255 is dropped.
class LineLayout {
public:
    explicit LineLayout(char* out) : out_(out) { std::memset(out_, ' ', kLogLineWidth); }

    void append(const char* s, std::size_t n) {
        while (n > 0 && column_ < kLogLineWidth) {
            const std::size_t room = std::min(n, kLogLineWidth - column_);
            const char* tab = static_cast<const char*>(std::memchr(s, '\t', room));
            const std::size_t plain = tab ? static_cast<std::size_t>(tab - s) : room;
            std::memcpy(out_ + column_, s, plain);
            column_ += plain;
            s += plain;
            n -= plain;
            if (tab) {
                column_ = std::min(kLogLineWidth, (column_ / 8 + 1) * 8);
                ++s;
                --n;
            }
        }
    }

private:
    char* out_;
    std::size_t column_ = 0;
};

}  // namespace

void LayOutLogLine(std::string_view bytes, char* out) { LineLayout(out).append(bytes.data(), bytes.size()); }

bool ReadLogLineAt(ReadOnlyFile& file, BytePosition position, char* out) {
    // 255 columns never take more than 255 bytes; one more shows whether a CR is a line end.
    char buffer[kLogLineWidth + 1];
    const std::ptrdiff_t got = file.readAt(position, buffer, sizeof buffer);
    if (got <= 0) return false;
    std::string_view bytes(buffer, static_cast<std::size_t>(got));
    if (const std::size_t lf = bytes.find('\n'); lf != std::string_view::npos) {
        bytes = bytes.substr(0, lf);
        if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    }
    if (const std::size_t z = bytes.find(kCtrlZ); z != std::string_view::npos) {
        if (z == 0) return false;
        bytes = bytes.substr(0, z);
    }
    LayOutLogLine(bytes, out);
    return true;
}

LogLineReader::LogLineReader(ReadOnlyFile& file, std::size_t blockSize)
    : file_(file), block_(std::max<std::size_t>(blockSize, 1)) {
    std::memset(lines_, ' ', sizeof lines_);
}

void LogLineReader::seek(BytePosition position) {
    blockPosition_ = std::max<BytePosition>(position, 1);
    blockBegin_ = blockEnd_ = 0;
    eof_ = false;
    readFailed_ = false;
    bytesDelivered_ = 0;
}

bool LogLineReader::fill() {
    if (eof_ || readFailed_) return false;
    blockPosition_ += static_cast<BytePosition>(blockEnd_);
    blockBegin_ = blockEnd_ = 0;
    const std::ptrdiff_t got = file_.readAt(blockPosition_, block_.data(), block_.size());
    if (got < 0) {
        readFailed_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    blockEnd_ = static_cast<std::size_t>(got);
    return true;
}

bool LogLineReader::readNextLine() {
    if (readFailed_) return false;
    LineLayout layout(lines_[1 - current_]);
    const BytePosition start = blockPosition_ + static_cast<BytePosition>(blockBegin_);
    ByteCount consumed = 0;
    bool pendingCr = false;  // a CR ended the previous block: a line end only if LF comes next
    bool ended = false;
    while (!ended) {
        if (blockBegin_ == blockEnd_ && !fill()) {
            if (readFailed_) return false;
            break;
        }
        const char* p = block_.data() + blockBegin_;
        const std::size_t n = blockEnd_ - blockBegin_;
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
        std::size_t length = lf ? static_cast<std::size_t>(lf - p) : n;
        if (const char* z = static_cast<const char*>(std::memchr(p, kCtrlZ, length))) {
            // The file ends at the Ctrl-Z, wherever on the line it stands.
            length = static_cast<std::size_t>(z - p);
            if (pendingCr) layout.append("\r", 1);
            pendingCr = false;
            layout.append(p, length);
            consumed += static_cast<ByteCount>(length);
            blockBegin_ = blockEnd_;
            eof_ = true;
            break;
        }
        std::size_t content = length;
        bool cr = false;
        if (content > 0 && p[content - 1] == '\r') {
            --content;
            cr = true;
        }
        if (lf) {
            if (length == 0) pendingCr = false;  // the CR before the block boundary ends the line
            consumed += static_cast<ByteCount>(length + 1);
            blockBegin_ += length + 1;
            ended = true;
        } else {
            consumed += static_cast<ByteCount>(length);
            blockBegin_ = blockEnd_;
        }
        if (pendingCr) layout.append("\r", 1);
        layout.append(p, content);
        pendingCr = cr && !lf;
    }
    if (pendingCr) layout.append("\r", 1);  // a lone CR at the end of the file
    if (consumed == 0) return false;
    current_ = 1 - current_;
    linePosition_ = start;
    lineByteCount_ = consumed;
    bytesDelivered_ += consumed;
    return true;
}

bool LogLineReader::atEnd() {
    if (readFailed_) return true;
    if (blockBegin_ == blockEnd_ && !fill()) return true;
    return block_[blockBegin_] == kCtrlZ;
}

}  // namespace mibrox
