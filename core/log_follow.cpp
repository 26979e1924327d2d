// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/log_follow.h"

#include <algorithm>
#include <string_view>

#include "common/fnv1a.h"

namespace mibrox {
namespace {

// The runs of bytes fingerprinted at the log's head and before the resume position: enough for
// the sessions a mailer or an editor may have written over, one read each.
constexpr ByteCount kHeadBytes = ByteCount{4} << 10;
constexpr ByteCount kBeforeBytes = ByteCount{64} << 10;

// The fingerprint of the `bytes` bytes from `first` on (fewer when the file ends before), and
// the last byte of them in `lastByte` (0 when there is none).
LogFingerprint FingerprintOf(ReadOnlyFile& file, BytePosition first, ByteCount bytes, char* lastByte = nullptr) {
    LogFingerprint print;
    print.first = first;
    Fnv1a hash;
    char block[8192];
    char last = 0;
    while (print.bytes < bytes) {
        const auto want = static_cast<std::size_t>(std::min<ByteCount>(bytes - print.bytes, sizeof block));
        const std::ptrdiff_t n = file.readAt(first + print.bytes, block, want);
        if (n <= 0) break;
        hash.add(std::string_view(block, static_cast<std::size_t>(n)));
        last = block[n - 1];
        print.bytes += n;
    }
    print.hash = hash.value();
    if (lastByte != nullptr) *lastByte = last;
    return print;
}

LogFingerprint HeadOf(ReadOnlyFile& file, ByteCount size) { return FingerprintOf(file, 1, std::min(size, kHeadBytes)); }

// The bytes before `position` (at most kBeforeBytes of them).
LogFingerprint BeforeOf(ReadOnlyFile& file, BytePosition position, char* lastByte = nullptr) {
    const BytePosition first = std::max<BytePosition>(1, position - kBeforeBytes);
    return FingerprintOf(file, first, position - first, lastByte);
}

// Whether the bytes `print` was taken of are still the same.
bool Unchanged(ReadOnlyFile& file, const LogFingerprint& print) {
    return print.bytes == 0 || FingerprintOf(file, print.first, print.bytes) == print;
}

}  // namespace

LogFollowPoint FollowPointAfter(const LogScan& scan, ReadOnlyFile& file) {
    LogFollowPoint point;
    point.identity = file.identity();
    point.size = file.size();
    point.head = HeadOf(file, point.size);
    if (scan.state() != LogScan::State::Completed) {
        // A scan that began and was then cancelled, unlike the scan of an empty log.
        point.stopped = scan.state() == LogScan::State::Cancelled && scan.bytesRead() > 0;
        return point;
    }
    point.resume = scan.resumePoint();
    if (point.resume.position > 1) {
        char lastByte = 0;
        point.before = BeforeOf(file, point.resume.position, &lastByte);
        // Only a line end makes the lines before the point complete.
        if (lastByte != '\n') {
            point.resume = {};
            point.before = {};
        }
    }
    return point;
}

LogChange LookAtLog(ReadOnlyFile& file, const LogFollowPoint& point) {
    if (point.stopped) return LogChange::None;
    const ByteCount size = file.size();
    if (file.identity() != point.identity || size < point.size) return LogChange::Replaced;
    // Bytes written over in place, even without growth, make the sessions read before wrong.
    if (!Unchanged(file, point.head) || !Unchanged(file, point.before)) return LogChange::Replaced;
    if (size == point.size) return LogChange::None;
    if (point.resume.position == 0) return LogChange::Replaced;
    return LogChange::Grown;
}

LogFollowStep FollowLog(ReadOnlyFile& file, const ScanSettings& settings, const LogFollowPoint& point, LogChange change,
                        const std::function<void(LogScan& scan)>& read) {
    LogFollowStep step;
    step.change = change;
    if (step.change == LogChange::None) {
        step.next = point;
        return step;
    }
    LogScan scan(file, settings, step.sessions, &step.files);
    bool begun = true;
    if (step.change == LogChange::Grown) {
        step.replaceFrom = point.resume.position;
        scan.resume(point.resume);
    } else {
        begun = scan.begin(scan.findStartPosition());
    }
    if (begun) {
        if (read) read(scan);
        else scan.runToEnd();
    }
    step.next = FollowPointAfter(scan, file);
    return step;
}

LogFollowStep FollowLog(ReadOnlyFile& file, const ScanSettings& settings, const LogFollowPoint& point) {
    return FollowLog(file, settings, point, LookAtLog(file, point));
}

}  // namespace mibrox
