#include "core/log_follow.h"

#include <algorithm>

namespace mibrox {
namespace {

// Enough to tell a rewritten log by the line end before the point and the text before it.
constexpr ByteCount kBeforeBytes = 64;

// The up to kBeforeBytes bytes before `position`; shorter when the file is.
std::string BytesBefore(ReadOnlyFile& file, BytePosition position) {
    const BytePosition first = std::max<BytePosition>(1, position - kBeforeBytes);
    std::string bytes(static_cast<std::size_t>(position - first), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::ptrdiff_t n =
            file.readAt(first + static_cast<BytePosition>(got), bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace

LogFollowPoint FollowPointAfter(const LogScan& scan, ReadOnlyFile& file) {
    LogFollowPoint point;
    point.identity = file.identity();
    point.size = file.size();
    if (scan.state() != LogScan::State::Completed) {
        // A scan that began and was then cancelled, unlike the scan of an empty log.
        point.stopped = scan.state() == LogScan::State::Cancelled && scan.bytesRead() > 0;
        return point;
    }
    point.resume = scan.resumePoint();
    if (point.resume.position > 1) {
        point.before = BytesBefore(file, point.resume.position);
        // Only a line end makes the lines before the point complete.
        if (point.before.empty() || point.before.back() != '\n') {
            point.resume = {};
            point.before.clear();
        }
    }
    return point;
}

LogChange LookAtLog(ReadOnlyFile& file, const LogFollowPoint& point) {
    if (point.stopped) return LogChange::None;
    const ByteCount size = file.size();
    if (file.identity() != point.identity || size < point.size) return LogChange::Replaced;
    if (size == point.size) return LogChange::None;
    if (point.resume.position == 0) return LogChange::Replaced;
    if (point.resume.position > 1 && BytesBefore(file, point.resume.position) != point.before)
        return LogChange::Replaced;
    return LogChange::Grown;
}

LogFollowStep FollowLog(ReadOnlyFile& file, const ScanSettings& settings, const LogFollowPoint& point) {
    LogFollowStep step;
    step.change = LookAtLog(file, point);
    if (step.change == LogChange::None) {
        step.next = point;
        return step;
    }
    LogScan scan(file, settings, step.sessions, &step.files);
    if (step.change == LogChange::Grown) {
        step.replaceFrom = point.resume.position;
        scan.resume(point.resume);
        scan.runToEnd();
    } else if (scan.begin(scan.findStartPosition())) {
        scan.runToEnd();
    }
    step.next = FollowPointAfter(scan, file);
    return step;
}

}  // namespace mibrox
