// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/rewrite_in_place.h"

#include <optional>

#include "config/rewrite_trailer.h"

namespace mibrox {
namespace {

RewriteStepHook stepHook = nullptr;
unsigned stepsDone = 0;

// Passes on whether a step succeeded; a step that did tells the hook.
bool Step(bool done) {
    if (done && stepHook) stepHook(++stepsDone);
    return done;
}

// A large text is written in portions, each a step of its own.
constexpr std::size_t kPortion = std::size_t{1} << 20;

bool WriteInPortions(RewritableFile& file, std::uint64_t offset, std::string_view text) {
    for (std::size_t done = 0; done < text.size(); done += kPortion)
        if (!Step(file.writeAt(offset + done, text.substr(done, kPortion)))) return false;
    return true;
}

// The text at the front, durable, and nothing after it.
bool HoldJust(RewritableFile& file, std::string_view text, bool copyToFront) {
    if (copyToFront && !(WriteInPortions(file, 0, text) && Step(file.sync()))) return false;
    return Step(file.cut(text.size())) && Step(file.sync());
}

// Settles the stopped move `trailer` (found at the end of `bytes`) tells of, if any.
bool Settle(RewritableFile& file, std::string_view bytes, const std::optional<RewriteTrailer>& trailer) {
    if (!trailer) return true;
    return HoldJust(file, bytes.substr(trailer->textOffset, trailer->textLength),
                    trailer->stage == RewriteStage::NewAfterOld);
}

}  // namespace

bool SettleRewrite(RewritableFile& file, std::string_view bytes) {
    return Settle(file, bytes, FindRewriteTrailer(bytes));
}

RewriteResult RewriteInPlace(RewritableFile& file, std::string_view content) {
    std::string bytes;
    if (!file.readAll(bytes)) return {false, file.failure()};
    // The trailer is looked for once: finding it hashes the whole file.
    const auto trailer = FindRewriteTrailer(bytes);
    if (!Settle(file, bytes, trailer)) return {false, file.failure()};
    const std::string_view old =
        trailer ? std::string_view(bytes).substr(trailer->textOffset, trailer->textLength) : std::string_view(bytes);
    const RewritePlan plan = PlanRewrite(old.size(), content.size());
    const RewriteTrailer oldInFront{RewriteStage::OldInFront, plan.trailerOffset, 0, old.size()};
    const RewriteTrailer newAfterOld{RewriteStage::NewAfterOld, plan.trailerOffset, plan.newTextOffset, content.size()};
    // The trailer first: from then on the file reads as the old text, whatever follows it. A
    // full disk shows when the room is reserved, before the new text is written.
    const bool committed = Step(file.writeAt(plan.trailerOffset, EncodeRewriteTrailer(oldInFront, old))) &&
                           file.reserve(plan.trailerOffset + kRewriteTrailerSize) &&
                           WriteInPortions(file, plan.newTextOffset, content) && Step(file.sync()) &&
                           Step(file.writeAt(plan.trailerOffset, EncodeRewriteTrailer(newAfterOld, content))) &&
                           Step(file.sync());
    if (!committed) {
        const std::string reason = file.failure();
        if (file.cut(old.size())) file.sync();
        return {false, reason};
    }
    // The file reads as the new text now; a move to the front that fails is finished by the
    // next write or reader.
    HoldJust(file, content, true);
    return {true, {}};
}

void SetRewriteStepHook(RewriteStepHook hook) {
    stepHook = hook;
    stepsDone = 0;
}

}  // namespace mibrox
