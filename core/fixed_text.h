// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-width, blank-padded byte text: the field type of every record.
// Bytes, not characters: log and settings text is windows-1251 and is kept as is.

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/ascii_text.h"

namespace mibrox {

// The view without its padding blanks.
constexpr std::string_view Clip(std::string_view s) { return TrimEnd(s); }

template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t width = N;

    FixedText() { clear(); }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: texts convert like the language's strings
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    // Stores the first N bytes of s, blank-padded.
    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        if (n > 0) std::memmove(bytes_.data(), s.data(), n);
        std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), ' ');
    }
    void clear() { bytes_.fill(' '); }

    std::string_view padded() const { return {bytes_.data(), N}; }
    std::string_view clipped() const { return Clip(padded()); }
    std::string str() const { return std::string(clipped()); }
    bool isBlank() const { return clipped().empty(); }

    char* data() { return bytes_.data(); }
    const char* data() const { return bytes_.data(); }

    // Comparisons ignore trailing blanks: texts compare as if padded to one width.
    template <std::size_t M>
    bool operator==(const FixedText<M>& other) const {
        return clipped() == other.clipped();
    }
    bool operator==(std::string_view s) const { return clipped() == Clip(s); }

    template <std::size_t M>
    std::strong_ordering operator<=>(const FixedText<M>& other) const {
        return ComparePadded(clipped(), other.clipped());
    }

    static std::strong_ordering ComparePadded(std::string_view a, std::string_view b) {
        const std::size_t n = std::max(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
            const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
            if (ca != cb) return ca <=> cb;
        }
        return std::strong_ordering::equal;
    }

private:
    std::array<char, N> bytes_;
};

}  // namespace mibrox
