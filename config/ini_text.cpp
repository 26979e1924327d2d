// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ini_text.h"

#include <cstddef>

#include "common/ascii_text.h"
#include "config/ini_limits.h"
#include "config/text_encoding.h"

namespace mibrox {
namespace {

// Upper case for Latin and windows-1251 Cyrillic letters, as the profile functions of a
// Cyrillic system compare names; Latin letters only in a UTF-8 text, whose bytes above 127
// are no letters of their own.
unsigned char FoldCase(unsigned char c, IniNameCase names) {
    if (c < 0x80) return static_cast<unsigned char>(AsciiUpper(static_cast<char>(c)));
    if (names == IniNameCase::LatinOnly) return c;
    if (c >= 0xE0) return static_cast<unsigned char>(c - 32);  // а..я
    if (c == 0xB8) return 0xA8;                                // ё
    return c;
}

// `fileName` is a name as the scanner gives it, without blanks around it: only a name past the
// limit changes on normalising.
bool SameName(std::string_view fileName, std::string_view name, IniNameCase names) {
    if (fileName.size() > kIniNameLimit) fileName = NormaliseIniName(fileName);
    if (fileName.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(fileName[i]), names) !=
            FoldCase(static_cast<unsigned char>(name[i]), names))
            return false;
    }
    return true;
}

enum class LineKind { Other, Section, Key };

struct IniLine {
    std::size_t begin = 0;       // first byte of the line
    std::size_t valueBegin = 0;  // Key: first byte after the '='
    std::size_t contentEnd = 0;  // end of the content, before CR LF or LF
    std::size_t end = 0;         // after the line end
    LineKind kind = LineKind::Other;
    std::string_view name;  // Section or Key name, without surrounding blanks
};

std::size_t ByteOrderMarkSize(std::string_view text) {
    return text.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool EnclosedInQuotes(std::string_view value) {
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// Steps through the lines of a text, classifying each. Key lines are told apart only when
// `keys` is on (otherwise they are Other lines): outside the section looked for, only section
// lines matter, and a line that is no section line is not cut up further.
class LineScanner {
public:
    explicit LineScanner(std::string_view text) : text_(text), pos_(ByteOrderMarkSize(text)) {}

    bool next(IniLine& line, bool keys) {
        if (pos_ >= text_.size()) return false;
        line = IniLine{};
        line.begin = pos_;
        const std::size_t newline = text_.find('\n', pos_);
        if (newline == std::string_view::npos) {
            // A CR that ends the text ends its last line, as the CR LF it lacks the LF of.
            line.end = text_.size();
            line.contentEnd = line.end > pos_ && text_.back() == '\r' ? line.end - 1 : line.end;
        } else {
            line.end = newline + 1;
            line.contentEnd = newline > pos_ && text_[newline - 1] == '\r' ? newline - 1 : newline;
        }
        pos_ = line.end;
        classify(line, keys);
        return true;
    }

private:
    void classify(IniLine& line, bool keys) const {
        const std::string_view content{text_.data() + line.begin, line.contentEnd - line.begin};
        // Blanks at the end change neither the first byte nor a section name, which is trimmed.
        const std::string_view body = TrimStart(content, kBlankOrTab);
        if (body.empty() || body.front() == ';') return;
        if (body.front() == '[') {
            const std::string_view inside = body.substr(1);
            line.kind = LineKind::Section;
            line.name = Trim(inside.substr(0, inside.find(']')), kBlankOrTab);
            return;
        }
        if (!keys) return;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) return;
        const std::string_view name = Trim(content.substr(0, equals), kBlankOrTab);
        if (name.empty()) return;
        line.kind = LineKind::Key;
        line.name = name;
        line.valueBegin = line.begin + equals + 1;
    }

    std::string_view text_;
    std::size_t pos_;
};

// A Key line's value, without surrounding blanks; cut out only for the key looked for.
std::string_view ValueOf(std::string_view text, const IniLine& line) {
    return Trim(text.substr(line.valueBegin, line.contentEnd - line.valueBegin), kBlankOrTab);
}

std::string_view LineEndOf(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r')) return "\n";
    return "\r\n";
}

// What completes the line end of a text that goes on after it: nothing after an LF, the LF
// after a lone CR, else a whole line end.
std::string_view LineEndAfter(std::string_view text, std::string_view eol) {
    if (!text.empty() && text.back() == '\n') return {};
    if (!text.empty() && text.back() == '\r') return "\n";
    return eol;
}

}  // namespace

// Trailing blanks go before and after the cut, so a name cut just after a blank still matches.
std::string_view NormaliseIniName(std::string_view name) {
    return TrimEnd(TrimEnd(name, kBlankOrTab).substr(0, kIniNameLimit), kBlankOrTab);
}

std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section, std::string_view key,
                                             IniNameCase names) {
    LineScanner scanner(text);
    IniLine line;
    bool inSection = false;
    while (scanner.next(line, inSection)) {
        if (line.kind == LineKind::Section) {
            if (inSection) return std::nullopt;  // only the first section of that name counts
            inSection = SameName(line.name, section, names);
        } else if (inSection && line.kind == LineKind::Key && SameName(line.name, key, names)) {
            const std::string_view value = ValueOf(text, line);
            if (EnclosedInQuotes(value)) return value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

std::string_view IniValueToStore(std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    return Trim(TrimEnd(value, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                        IniNameCase names) {
    const std::string_view eol = LineEndOf(text);
    std::string stored(value);
    if (EnclosedInQuotes(value)) stored = value.front() + stored + value.front();
    std::string entry;
    entry.append(key).append("=").append(stored);

    LineScanner scanner(text);
    IniLine line;
    bool inSection = false;
    bool sectionFound = false;
    IniLine lastOfSection;  // the header or the last key of the section
    while (scanner.next(line, inSection)) {
        if (line.kind == LineKind::Section) {
            if (inSection) break;
            inSection = SameName(line.name, section, names);
            if (inSection) {
                sectionFound = true;
                lastOfSection = line;
            }
        } else if (inSection && line.kind == LineKind::Key) {
            if (SameName(line.name, key, names)) {
                std::string result(text.substr(0, line.valueBegin));
                result.append(stored);
                result.append(text.substr(line.contentEnd));
                return result;
            }
            lastOfSection = line;
        }
    }

    std::string result;
    if (sectionFound) {
        const std::string_view ending = LineEndAfter(text.substr(0, lastOfSection.end), eol);
        result.append(text.substr(0, lastOfSection.end));
        result.append(ending);
        result.append(entry).append(eol);
        result.append(text.substr(lastOfSection.end));
        return result;
    }
    result.append(text);
    if (text.size() > ByteOrderMarkSize(text)) result.append(LineEndAfter(text, eol));
    result.append("[").append(section).append("]").append(eol);
    result.append(entry).append(eol);
    return result;
}

}  // namespace mibrox
