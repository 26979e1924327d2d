// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stretch_hand_over.h"

#include <algorithm>
#include <cstring>

#include "core/usable_processors.h"

namespace mibrox {
namespace {

constexpr unsigned kMostThreads = 8;
// How far from its planned place a stretch may begin: a log without line ends there is not
// searched to its end.
constexpr ByteCount kLineStartSearch = ByteCount{1} << 20;

}  // namespace

StretchHandOver::StretchHandOver(ReadOnlyFile& file, const ScanSettings& settings, ByteCount sizeAtStart)
    : file_(file), settings_(settings), sizeAtStart_(sizeAtStart) {}

StretchHandOver::~StretchHandOver() { stop(); }

BytePosition StretchHandOver::lineStartAtOrAfter(BytePosition position) {
    char chunk[4096];
    for (BytePosition at = position - 1; at < position - 1 + kLineStartSearch;) {
        const std::ptrdiff_t got = file_.readAt(at, chunk, sizeof chunk);
        if (got <= 0) return 0;
        if (const void* lf = std::memchr(chunk, '\n', static_cast<std::size_t>(got)))
            return at + (static_cast<const char*>(lf) - chunk) + 1;
        at += got;
    }
    return 0;
}

void StretchHandOver::plan(BytePosition from) {
    const unsigned threads =
        settings_.threads != 0 ? settings_.threads : std::clamp(UsableProcessors(), 1u, kMostThreads);
    const ByteCount rest = sizeAtStart_ - (from - 1);
    if (threads < 2 || settings_.stretchBytes <= 0 || rest < 2 * settings_.stretchBytes) return;
    const ByteCount count = std::min<ByteCount>(threads, rest / settings_.stretchBytes);
    std::vector<BytePosition> starts;
    for (ByteCount i = 1; i < count; ++i) {
        const BytePosition at = lineStartAtOrAfter(from + rest * i / count);
        if (at == 0 || at > sizeAtStart_) continue;
        if (at > (starts.empty() ? from : starts.back())) starts.push_back(at);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const BytePosition end = i + 1 < starts.size() ? starts[i + 1] : kNoStretch;
        stretches_.push_back(std::make_unique<LogStretchScan>(file_, settings_, sizeAtStart_, starts[i], end));
        stretches_.back()->start();
    }
    if (next_ < stretches_.size()) boundary_ = stretches_[next_]->startPosition();
}

void StretchHandOver::takeOver(LogStretchScan& stretch, BytePosition position, RecognizerContext& context,
                               ScanResumePoint& lastTopLevel) const {
    // The stretch's last top-level line, with the handshake time before it as the scan knows it.
    ScanResumePoint last = stretch.lastTopLevelLine();
    if (last.handshakeLine < position) {
        last.handshakeTime = context.handshakeTime;
        last.handshakeLine = context.handshakeLine;
    }
    if (last.position >= position) lastTopLevel = last;
    SessionList& taken = stretch.sessions();
    const std::vector<SessionSpeedInput>& speeds = stretch.speedInputs();
    SessionList& output = context.sessions;
    std::size_t first = 0;
    while (first < taken.count() && taken.entry(first + 1).logPointer < position) ++first;
    // The stretch's 0-based entry `first` becomes the output's entry `appendedAt` (1-based).
    const std::size_t appendedAt = output.count() + 1;
    output.appendFrom(std::move(taken), first + 1);
    if (context.files != nullptr) {
        SessionFiles& files = stretch.files();
        context.files->takeFrom(std::move(files), files.firstFrom(position));
    }
    // The speeds that counted from a handshake time before the position, which the stretch
    // did not know, are worked out again with the scan's.
    auto speed = std::lower_bound(speeds.begin(), speeds.end(), first,
                                  [](const SessionSpeedInput& s, std::size_t i) { return s.session < i; });
    for (; speed != speeds.end(); ++speed) {
        if (speed->handshakeLine >= position) continue;
        const std::size_t entry = appendedAt + (speed->session - first);
        output.fetch(entry);
        output.buffer.cps = SessionSpeed(speed->total, speed->end, context.handshakeTime);
        output.store(entry);
    }
    if (stretch.handshakeLine() >= position) {
        context.handshakeTime = stretch.handshakeTime();
        context.handshakeLine = stretch.handshakeLine();
    }
}

StretchHandOver::Result StretchHandOver::handOver(BytePosition position, int waitMilliseconds,
                                                  RecognizerContext& context, ScanResumePoint& lastTopLevel) {
    while (next_ < stretches_.size()) {
        if (!stretches_[next_]->waitFinished(waitMilliseconds)) return {Outcome::Waiting, position};
        // Each stretch is looked at once; its sessions are let go of as soon as possible.
        const std::unique_ptr<LogStretchScan> stretch = std::move(stretches_[next_++]);
        const LogStretchScan::End end = stretch->end();
        // A stretch that ends before the position was read by the scan already.
        if (end != LogStretchScan::End::Failed && position >= stretch->stopPosition()) continue;
        if (end == LogStretchScan::End::Failed || !stretch->tookAsTopLevel(position)) break;
        takeOver(*stretch, position, context, lastTopLevel);
        position = stretch->stopPosition();
        if (end == LogStretchScan::End::LogEnd) {
            stop();
            return {Outcome::LogEnd, position};
        }
    }
    boundary_ = next_ < stretches_.size() ? stretches_[next_]->startPosition() : kNoStretch;
    return {Outcome::ReadOn, position};
}

void StretchHandOver::stop() {
    for (const std::unique_ptr<LogStretchScan>& stretch : stretches_)
        if (stretch) stretch->requestStop();
    stretches_.clear();
    next_ = 0;
    boundary_ = kNoStretch;
}

}  // namespace mibrox
