// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/byte_scan.h"

namespace mibrox {
namespace {

constexpr char kCtrlZ = bytes::kCtrlZ;
constexpr std::size_t kWidth = kLogLineWidth;
constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

using bytes::fast::CopyLine;
using bytes::fast::FindSpecial;

// Lays out one line into a 255-column buffer: text is copied, a tab advances to the column
// after the next multiple of 8, everything past column 255 is dropped. `column` counts
// columns (it stops growing past 255).
class LineLayout {
public:
    explicit LineLayout(char* out) : out_(out) {}

    void text(const char* s, std::size_t n) {
        if (column_ < kWidth) std::memcpy(out_ + column_, s, std::min(n, kWidth - column_));
        column_ = std::min(column_ + n, kWidth + 1);
    }
    void tab() {
        if (column_ >= kWidth) return;
        const std::size_t next = std::min(kWidth, (column_ / 8 + 1) * 8);
        std::memset(out_ + column_, ' ', next - column_);
        column_ = next;
    }
    // Takes back the last column (a CR that turned out to be part of the line end).
    void dropLast() {
        if (column_ <= kWidth) out_[column_ - 1] = ' ';
        --column_;
    }
    // Blanks the columns that the buffer's previous text used beyond this one; the width.
    std::size_t finish(std::size_t previousWidth) {
        const std::size_t width = std::min(column_, kWidth);
        if (previousWidth > width) std::memset(out_ + width, ' ', previousWidth - width);
        return width;
    }

private:
    char* out_;
    std::size_t column_ = 0;
};

}  // namespace

void LayOutLogLine(std::string_view bytes, char* out) {
    LineLayout layout(out);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* tab = static_cast<const char*>(std::memchr(p, '\t', static_cast<std::size_t>(end - p)));
        const char* stop = tab ? tab : end;
        layout.text(p, static_cast<std::size_t>(stop - p));
        if (!tab) break;
        layout.tab();
        p = tab + 1;
    }
    layout.finish(kWidth);
}

bool ReadLogLineAt(ReadOnlyFile& file, BytePosition position, char* out) {
    // 255 columns never take more than 255 bytes; one more shows whether a CR is a line end.
    char buffer[kWidth + 1];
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
    : file_(file),
      block_(std::max<std::size_t>(blockSize, 1) + 64),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      lineFeedBits_(blockSize_ / 64 + 4, 0) {
    std::memset(lines_, ' ', sizeof lines_);
    text_ = {lines_[0], 0};
}

void LogLineReader::seek(BytePosition position) {
    blockPosition_ = std::max<BytePosition>(position, 1);
    blockBegin_ = blockEnd_ = 0;
    nextTab_ = nextCtrlZ_ = kUnknown;
    plainEnd_ = lineFeedsEnd_ = 0;
    eof_ = false;
    readFailed_ = false;
    bytesDelivered_ = 0;
}

std::string_view LogLineReader::line() const {
    keepLine();
    return {lines_[current_], kLogLineWidth};
}

void LogLineReader::keepLine() const {
    if (!inBlock_) return;
    CopyLine(text_.data, text_.width, widths_[current_], lines_[current_]);
    widths_[current_] = text_.width;
    text_.data = lines_[current_];
    inBlock_ = false;
}

void LogLineReader::findPlainEnd() {
    const auto find = [this](char c, std::size_t& at) {
        if (at != kUnknown && at >= blockBegin_) return;
        const char* const p = block_.data() + blockBegin_;
        const void* hit = std::memchr(p, c, blockEnd_ - blockBegin_);
        at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - block_.data()) : blockEnd_;
    };
    find('\t', nextTab_);
    find(kCtrlZ, nextCtrlZ_);
    plainEnd_ = std::min({nextTab_, nextCtrlZ_, blockEnd_});
    pendingWord_ = blockBegin_ / 64;
    pendingFeeds_ = lineFeedBits_[pendingWord_] & (~std::uint64_t{0} << (blockBegin_ % 64));
}

void LogLineReader::markLineFeeds() {
    const std::size_t words = (blockEnd_ + 63) / 64;
    for (std::size_t w = 0; w < words; ++w) lineFeedBits_[w] = bytes::fast::LineFeedBits(block_.data() + w * 64);
    // The bytes past the block's end are not part of it.
    if (const std::size_t tail = blockEnd_ % 64; tail != 0) lineFeedBits_[words - 1] &= (std::uint64_t{1} << tail) - 1;
    std::fill(lineFeedBits_.begin() + static_cast<std::ptrdiff_t>(words), lineFeedBits_.end(), 0);
}

bool LogLineReader::fill() {
    if (eof_ || readFailed_) return false;
    keepLine();
    blockPosition_ += static_cast<BytePosition>(blockEnd_);
    blockBegin_ = blockEnd_ = 0;
    nextTab_ = nextCtrlZ_ = kUnknown;
    plainEnd_ = lineFeedsEnd_ = 0;
    const std::ptrdiff_t got = file_.readAt(blockPosition_, block_.data(), blockSize_);
    if (got < 0) {
        readFailed_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    blockEnd_ = static_cast<std::size_t>(got);
    markLineFeeds();
    // The last line feed is the highest bit of the last word that has one.
    for (std::size_t w = (blockEnd_ + 63) / 64; w > 0; --w) {
        if (const std::uint64_t feeds = lineFeedBits_[w - 1]; feeds != 0) {
            lineFeedsEnd_ = w * 64 - static_cast<std::size_t>(std::countl_zero(feeds));
            break;
        }
    }
    findPlainEnd();
    return true;
}

// The general case: a line with tabs, a long line, a Ctrl-Z, or a line that goes on in the
// next block.
bool LogLineReader::readLineSlowly() {
    if (readFailed_) return false;
    const bool read = readLineAcrossBlocks();
    findPlainEnd();
    return read;
}

bool LogLineReader::readLineAcrossBlocks() {
    const int next = 1 - current_;
    LineLayout layout(lines_[next]);
    const BytePosition start = blockPosition_ + static_cast<BytePosition>(blockBegin_);
    ByteCount consumed = 0;
    char lastText = 0;  // the last text byte so far: a CR right before the LF is the line end
    for (;;) {
        if (blockBegin_ == blockEnd_ && !fill()) {
            if (!readFailed_ && consumed > 0 && unterminatedTextIsALine()) break;  // a last line without line end
            widths_[next] = layout.finish(widths_[next]);  // the spare buffer stays blank-padded
            if (!readFailed_ && consumed > 0) {
                // The file ends inside a line that the mailer is still writing: no line yet,
                // and a later read starts at it again.
                blockPosition_ = start;
                blockBegin_ = blockEnd_ = lineFeedsEnd_ = 0;
                nextTab_ = nextCtrlZ_ = kUnknown;
                eof_ = false;
            }
            return false;
        }
        const char* p = block_.data() + blockBegin_;
        const char* end = block_.data() + blockEnd_;
        const char* stop = FindSpecial(p, end);
        if (stop > p) {
            layout.text(p, static_cast<std::size_t>(stop - p));
            lastText = stop[-1];
        }
        consumed += stop - p;
        blockBegin_ = static_cast<std::size_t>(stop - block_.data());
        if (stop == end) continue;  // the line goes on in the next block
        if (*stop == '\t') {
            layout.tab();
            lastText = '\t';
            ++consumed;
            ++blockBegin_;
            continue;
        }
        if (*stop == kCtrlZ) {  // the file ends here, wherever on the line it stands
            blockBegin_ = blockEnd_;
            eof_ = true;
            break;
        }
        if (lastText == '\r') layout.dropLast();
        ++consumed;
        ++blockBegin_;
        break;
    }
    widths_[next] = layout.finish(widths_[next]);
    if (consumed == 0) return false;
    current_ = next;
    text_ = {lines_[next], widths_[next]};
    linePosition_ = start;
    lineByteCount_ = consumed;
    bytesDelivered_ += consumed;
    return true;
}

bool LogLineReader::atEndSlowly() {
    if (readFailed_) return true;
    if (blockBegin_ == blockEnd_ && !fill()) return true;
    if (block_[blockBegin_] == kCtrlZ) return true;
    if (unterminatedTextIsALine()) return false;
    // A line can be read once its end is there: a line feed, or a Ctrl-Z after some text.
    if (blockBegin_ < lineFeedsEnd_ || nextCtrlZ_ < blockEnd_) return false;
    char ahead[4096];
    for (BytePosition at = blockPosition_ + static_cast<BytePosition>(blockEnd_);;) {
        const std::ptrdiff_t got = file_.readAt(at, ahead, sizeof ahead);
        if (got < 0) readFailed_ = true;  // an error, not the end of the file
        if (got <= 0) return true;
        const std::size_t size = static_cast<std::size_t>(got);
        if (std::memchr(ahead, '\n', size) || std::memchr(ahead, kCtrlZ, size)) return false;
        at += got;
    }
}

}  // namespace mibrox
