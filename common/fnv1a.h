// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FNV-1a over bytes, 64 bits: a running hash, fed piece by piece. Cheap and good enough to tell
// changed bytes from the same ones; not a defence against anyone who wants a collision.

#include <cstdint>
#include <string_view>

namespace mibrox {

class Fnv1a {
public:
    static constexpr std::uint64_t kBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    // From the standard offset basis, or from another one that stored hashes began from.
    constexpr explicit Fnv1a(std::uint64_t basis = kBasis) : value_(basis) {}

    constexpr void add(std::string_view bytes) {
        for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * kPrime;
    }
    constexpr std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_;
};

}  // namespace mibrox
