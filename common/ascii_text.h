#pragma once
// Trimming and ASCII letter case of byte text. Bytes above 0x7F (windows-1251 letters among
// them) are left as they are. Header-only: each is a few lines the scan's inner loops inline.

#include <cstddef>
#include <string>
#include <string_view>

namespace mibrox {

inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kBlankOrTab = " \t";

// The text without the bytes of `blanks` at its end, at its start, or at both.
constexpr std::string_view TrimEnd(std::string_view text, std::string_view blanks = kBlank) {
    std::size_t n = text.size();
    while (n > 0 && blanks.find(text[n - 1]) != std::string_view::npos) --n;
    return text.substr(0, n);
}
constexpr std::string_view TrimStart(std::string_view text, std::string_view blanks = kBlank) {
    std::size_t n = 0;
    while (n < text.size() && blanks.find(text[n]) != std::string_view::npos) ++n;
    return text.substr(n);
}
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kBlank) {
    return TrimEnd(TrimStart(text, blanks), blanks);
}

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// In place, without a branch per byte: a lower-case letter loses the 0x20 bit.
constexpr void AsciiUpper(char* text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const bool lower = static_cast<unsigned char>(text[i] - 'a') < 26;
        text[i] = static_cast<char>(text[i] ^ (lower << 5));
    }
}
inline std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    AsciiUpper(upper.data(), upper.size());
    return upper;
}

}  // namespace mibrox
