// SPDX-License-Identifier: GPL-3.0-or-later
// The settings writer on arbitrary file contents: up to four values (texts and paths) set in
// one edit, as the wizard stores its configuration, in whichever form the file is in. Every
// value written reads back as written, and no other key loses its bytes. All in memory, on the
// text functions the file functions apply to the file's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_text.h"
#include "config/ini_text.h"
#include "config/settings_text.h"
#include "config/text_encoding.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/setting_names.h"

namespace {

using namespace mibrox;
using fuzzing::Name;

using fuzzing::TakeName;

// At most 20 characters to a name: even in UTF-8 they stay within the name limit.
constexpr std::size_t kNameBytes = 20;

// True when the library takes the two names as the same entry: the first one, written out as
// a file, is found under the second.
bool SameEntry(const Name& a, const Name& b, IniNameCase names) {
    if (NormaliseIniName(a.section).size() != NormaliseIniName(b.section).size() ||
        NormaliseIniName(a.key).size() != NormaliseIniName(b.key).size())
        return false;
    const std::string file = "[" + a.section + "]\n" + a.key + "=1\n";
    return FindIniValue(file, NormaliseIniName(b.section), NormaliseIniName(b.key), names).has_value();
}

// A written name as it stands in the file: UTF-8 when the file is.
Name InFile(const Name& name, SettingsForm form) {
    if (form == SettingsForm::Windows1251) return name;
    return {Windows1251ToUtf8(name.section), Windows1251ToUtf8(name.key)};
}

// Up to four sections and four keys of the text, each key under each section.
std::vector<Name> NamesIn(std::string_view text) {
    std::vector<std::string> sections{"Common"}, keys{"Days"};
    for (std::size_t from = 0; from < text.size() && (sections.size() < 4 || keys.size() < 4);) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(from, end - from), " \t\r");
        if (!line.empty() && line.front() == '[') {
            const std::string_view inside = line.substr(1);
            if (sections.size() < 4) sections.emplace_back(Trim(inside.substr(0, inside.find(']')), kBlankOrTab));
        } else if (const std::size_t eq = line.find('=');
                   eq != std::string_view::npos && line.front() != ';' && keys.size() < 4) {
            keys.emplace_back(line.substr(0, eq));
        }
        from = end + 1;
    }
    std::vector<Name> names;
    for (const std::string& s : sections)
        for (const std::string& k : keys) names.push_back({s, k});
    return names;
}

// A file whose last line ends in a lone CR ends its last value with it; a write that adds a
// line end after it makes the CR part of the line end. Both readings count as the same.
bool SameBytes(const std::optional<std::string_view>& before, const std::optional<std::string_view>& after) {
    if (before == after) return true;
    if (!before || !after || before->empty() || before->back() != '\r') return false;
    const std::string_view value = TrimEnd(before->substr(0, before->size() - 1), kBlankOrTab);
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return *after == value || (quoted && *after == value.substr(1, value.size() - 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int count = input.ConsumeIntegralInRange(1, 4);
    std::vector<Name> written;
    std::vector<std::string> values;
    std::vector<SettingKind> kinds;
    for (int i = 0; i < count; ++i) {
        written.push_back({TakeName(input, false, kNameBytes), TakeName(input, true, kNameBytes)});
        kinds.push_back(input.ConsumeBool() ? SettingKind::Path : SettingKind::Text);
        std::string value = input.ConsumeRandomLengthString(300);
        // The program's paths are the file system's names, UTF-8 on this system.
        if (kinds.back() == SettingKind::Path) value = Windows1251ToUtf8(value);
        values.push_back(std::move(value));
    }
    const std::string original = input.ConsumeRemainingBytesAsString();

    std::vector<SettingValue> entries;
    for (int i = 0; i < count; ++i) entries.push_back({written[i].section, written[i].key, values[i], kinds[i]});
    const std::string after = SetSettings(original, entries);
    // The form the values went in: the file's own, or UTF-8 where that is what they made it.
    const SettingsForm form = FormOf(original) == SettingsForm::Utf8 || FormOf(after) == SettingsForm::Utf8
                                  ? SettingsForm::Utf8
                                  : SettingsForm::Windows1251;
    const IniNameCase names = form == SettingsForm::Utf8 ? IniNameCase::LatinOnly : IniNameCase::Windows1251;
    std::vector<Name> writtenInFile;
    for (const Name& w : written) writtenInFile.push_back(InFile(w, form));

    // Each value reads back as written, unless a later one of the same entry replaced it or
    // it had no name to be written under.
    for (int i = 0; i < count; ++i) {
        const bool named = !NormaliseIniName(written[i].section).empty() && !NormaliseIniName(written[i].key).empty();
        bool replaced = false;
        for (int j = i + 1; j < count; ++j) replaced = replaced || SameEntry(writtenInFile[i], writtenInFile[j], names);
        if (!named || replaced) continue;
        const std::string expected = LimitedSetting(
            std::string(
                IniValueToStore(LimitedSetting(values[i].substr(0, values[i].find_first_of("\r\n")), kinds[i]))),
            kinds[i]);
        FUZZ_CHECK(FindSetting(after, written[i].section, written[i].key, kinds[i]) == expected);
    }

    // Every other entry keeps its bytes (and so its meaning, wherever the file keeps its form).
    for (const Name& name : NamesIn(original)) {
        bool rewritten = false;
        for (const Name& w : writtenInFile) rewritten = rewritten || SameEntry(name, w, names);
        if (rewritten) continue;
        const std::string_view section = NormaliseIniName(name.section);
        const std::string_view key = NormaliseIniName(name.key);
        const auto before = FindIniValue(original, section, key, names);
        const auto now = FindIniValue(after, section, key, names);
        FUZZ_CHECK(SameBytes(before, now));
    }

    return 0;
}
