// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite of a settings file in place, over a file in memory that keeps what it held after
// every operation: cut off after any of them, as a kill or a power cut cuts it off, and after
// half of any longer write (a write the system did not finish), the file reads as the old text
// or the new one, and from the new one on never as the old again; settling it leaves just that
// text. The texts come from the input, the old one possibly ending in a stopped rewrite.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/rewrite_in_place.h"
#include "config/rewrite_trailer.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace mibrox;

class MemoryFile final : public RewritableFile {
public:
    explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}

    bool readAll(std::string& bytes) override {
        bytes = bytes_;
        return true;
    }
    bool writeAt(std::uint64_t offset, std::string_view bytes) override {
        if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size(), '\0');
        if (bytes.size() > kRewriteTrailerSize) {
            std::string torn = bytes_;
            torn.replace(offset, bytes.size() / 2, bytes.substr(0, bytes.size() / 2));
            states_.push_back(std::move(torn));
        }
        bytes_.replace(offset, bytes.size(), bytes);
        states_.push_back(bytes_);
        return true;
    }
    bool reserve(std::uint64_t) override { return true; }
    bool sync() override { return true; }
    bool cut(std::uint64_t size) override {
        bytes_.resize(size);
        states_.push_back(bytes_);
        return true;
    }
    std::string failure() const override { return {}; }

    const std::string& bytes() const { return bytes_; }
    // What the file held after each change, in order.
    const std::vector<std::string>& states() const { return states_; }

private:
    std::string bytes_;
    std::vector<std::string> states_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string oldText = input.ConsumeRandomLengthString(4096);
    const std::string newText = input.ConsumeRandomLengthString(4096);
    std::string file = oldText;
    // Possibly a file an earlier rewrite was stopped in: the old text is then what it names.
    const std::string stoppedNew = input.ConsumeRandomLengthString(256);
    if (input.ConsumeBool()) {
        MemoryFile earlier(oldText);
        RewriteInPlace(earlier, stoppedNew);
        const auto& states = earlier.states();
        file = states[input.ConsumeIntegralInRange<std::size_t>(0, states.size() - 1)];
    }
    const std::string old(TextOfFile(file));

    MemoryFile memory(file);
    FUZZ_CHECK(RewriteInPlace(memory, newText).written);
    FUZZ_CHECK(memory.bytes() == newText);
    bool reachedNew = false;
    for (const std::string& state : memory.states()) {
        const std::string_view text = TextOfFile(state);
        const bool isNew = text == newText;
        FUZZ_CHECK(isNew || text == old);
        FUZZ_CHECK(isNew || !reachedNew);
        reachedNew = reachedNew || isNew;
        MemoryFile settled(state);
        FUZZ_CHECK(SettleRewrite(settled, state));
        FUZZ_CHECK(settled.bytes() == text);
    }
    return 0;
}
