// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a fuzz target's libFuzzer dictionary: the entries of BASE (a .dict file in fuzz/: the
// syntax and names no source holds as one table), then the string literals of the code the
// target exercises, so that the words the code looks for come from where the code defines them.
//   mibrox_fuzz_dictionary OUTPUT BASE [SOURCE:KIND]...
// KIND picks the literals of a source that are words of the input (see kKinds); comments are
// skipped, and each entry is written once, as bytes in libFuzzer's escapes.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool IsWordByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// A literal and the line of source it stands on, up to the literal.
struct Literal {
    std::string bytes;
    std::string_view lineBefore;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A name: a capital letter, then letters, digits and blanks, at most 20 bytes.
bool IsName(const std::string& word) {
    if (word.size() > 20 || !IsUpperAscii(word[0])) return false;
    for (const char c : word)
        if (!IsWordByte(c) && c != ' ') return false;
    return true;
}

// Every literal but the messages of compile-time checks and exceptions.
bool CodeLiteral(const Literal& literal) {
    const std::string_view line = Trim(literal.lineBefore);
    return !line.starts_with("static_assert") && line.find("throw ") == std::string_view::npos;
}
// The words of a table that begin with a capital (not its compile-time messages).
bool Capitalised(const Literal& literal) { return IsUpperAscii(literal.bytes[0]); }
// A command-line option: "-" or "/" and a name, no blank.
bool Option(const Literal& literal) {
    const std::string& word = literal.bytes;
    return word.size() >= 2 && (word[0] == '-' || word[0] == '/') && word.find(' ') == std::string::npos;
}
// A month name or other word of printable ASCII, not a format string.
bool PlainWord(const Literal& literal) {
    for (const char c : literal.bytes)
        if (!IsPrintableAscii(static_cast<unsigned char>(c)) || c == '%') return false;
    return literal.bytes.size() >= 2;
}
// A settings section or key name: a name given to a settings call, in a SettingValue
// ({"Section", "Key", value}) or as a named constant.
bool SettingsName(const Literal& literal) {
    const std::string_view line = Trim(literal.lineBefore);
    const bool call = line.find("Setting(") != std::string_view::npos ||
                      line.find(".text(") != std::string_view::npos || line.find(".path(") != std::string_view::npos;
    const bool constant = line.starts_with("constexpr") && line.ends_with("=");
    return IsName(literal.bytes) && (call || constant || line.starts_with("{"));
}

struct LiteralKind {
    std::string_view name;
    bool (*keep)(const Literal&);
};

constexpr LiteralKind kKinds[] = {
    {"code", CodeLiteral}, {"capitalised", Capitalised}, {"options", Option},
    {"plain", PlainWord},  {"settings", SettingsName},
};

// libFuzzer takes entries up to 64 bytes.
constexpr std::size_t kLongestEntry = 64;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of the literal whose opening quote is at `at`; `at` ends past its closing quote.
std::string ReadLiteral(const std::string& text, std::size_t& at, char quote) {
    std::string value;
    for (++at; at < text.size() && text[at] != quote && text[at] != '\n';) {
        char c = text[at++];
        if (c == '\\' && at < text.size()) {
            const char e = text[at++];
            switch (e) {
                case 'n': c = '\n'; break;
                case 'r': c = '\r'; break;
                case 't': c = '\t'; break;
                case 'a': c = '\a'; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                case 'v': c = '\v'; break;
                case 'x': {
                    int v = 0;
                    for (int d; at < text.size() && (d = HexValue(text[at])) >= 0; ++at) v = v * 16 + d;
                    c = static_cast<char>(v);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        int v = e - '0';
                        for (int n = 1; n < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++n, ++at)
                            v = v * 8 + (text[at] - '0');
                        c = static_cast<char>(v);
                    } else {
                        c = e;  // \\ \" \' \?
                    }
            }
        }
        value += c;
    }
    ++at;
    return value;
}

// The string literals of C++ source text, outside comments, preprocessor lines and character
// literals; a quote inside a number (1'000) belongs to the number.
std::vector<Literal> StringLiterals(const std::string& text) {
    std::vector<Literal> literals;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '\n') {
            lineStart = ++at;
        } else if (c == '#' && Trim(std::string_view(text).substr(lineStart, at - lineStart)).empty()) {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at + 2);
            if (at == std::string::npos) break;
            at += 2;
        } else if (c == '"') {
            const std::string_view lineBefore = std::string_view(text).substr(lineStart, at - lineStart);
            literals.push_back({ReadLiteral(text, at, '"'), lineBefore});
        } else if (c == '\'') {
            ReadLiteral(text, at, '\'');
        } else if (IsWordByte(c)) {
            const bool number = c >= '0' && c <= '9';
            while (at < text.size() && (IsWordByte(text[at]) || (number && (text[at] == '\'' || text[at] == '.'))))
                ++at;
        } else {
            ++at;
        }
    }
    return literals;
}

// A dictionary entry: printable ASCII as it is, other bytes and the quote and backslash as \xNN.
std::string Entry(const std::string& bytes) {
    std::string entry = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (IsPrintableAscii(u) && c != '"' && c != '\\') {
            entry += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            entry += hex;
        }
    }
    return entry + "\"";
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

const LiteralKind* FindKind(std::string_view name) {
    for (const LiteralKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mibrox_fuzz_dictionary OUTPUT BASE [SOURCE:KIND]...\n";
        return 2;
    }
    std::string base;
    if (!ReadFile(argv[2], base)) {
        std::cerr << "mibrox_fuzz_dictionary: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string out = base;
    if (!out.empty() && out.back() != '\n') out += '\n';
    std::set<std::string> written;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t colon = argument.rfind(':');
        const LiteralKind* kind = colon == std::string::npos ? nullptr : FindKind(argument.substr(colon + 1));
        std::string source;
        if (kind == nullptr || !ReadFile(argument.substr(0, colon), source)) {
            std::cerr << "mibrox_fuzz_dictionary: bad source " << argument << "\n";
            return 1;
        }
        out += "\n# " + argument.substr(argument.find_last_of('/', colon) + 1) + "\n";
        for (const Literal& literal : StringLiterals(source)) {
            if (literal.bytes.empty() || literal.bytes.size() > kLongestEntry || !kind->keep(literal)) continue;
            const std::string entry = Entry(literal.bytes);
            if (written.insert(entry).second && base.find(entry) == std::string::npos) out += entry + "\n";
        }
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << out;
    return file.good() ? 0 : 1;
}
