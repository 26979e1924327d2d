// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file reader and writer on arbitrary file contents: the file is read, one key is
// written, and the file is read back. The written value reads back as stored, every other key
// keeps its value, and nothing crashes. The write and the reads of the written key go through
// the real file (in a scratch folder, on /dev/shm when there is one); the other keys are looked
// up in the file's bytes through the text functions, which the file reader is checked to agree
// with, so that an input costs a few file operations rather than one per key.

#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_text.h"
#include "config/ini_file.h"
#include "config/ini_text.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/setting_names.h"

namespace {

using namespace mibrox;
using fuzzing::Name;
using fuzzing::TakeName;

constexpr std::size_t kNameBytes = 80;

// Case folding of names as a Cyrillic Windows system compares them: Latin and windows-1251.
unsigned char Fold(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0) return static_cast<unsigned char>(c - 32);
    if (c == 0xB8) return 0xA8;
    return c;
}

// Whether two normalised names are the same name.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The keys to compare before and after the write: the written key, two keys the program uses,
// the text's first six keys under their sections, the written key under the text's first two
// sections and the text's first two keys under the written section, all normalised. Each is
// looked up on its own, a pass over the text.
std::vector<Name> NamesToCompare(std::string_view text, const Name& written) {
    std::vector<Name> names{written, {"Common", "Days"}, {"Number of lines", "DialUp"}};
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    std::string current;
    std::size_t from = 0;
    while (from < text.size() && names.size() < 9) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimStart(text.substr(from, end - from), kBlankOrTab);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') {
            std::string_view inside = line.substr(1);
            current = NormaliseIniName(TrimStart(inside.substr(0, inside.find(']')), kBlankOrTab));
            if (sections.size() < 2) sections.push_back(current);
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            names.push_back({current, std::string(NormaliseIniName(line.substr(0, eq)))});
            if (keys.size() < 2) keys.push_back(names.back().key);
        }
        from = end + 1;
    }
    for (const std::string& s : sections) names.push_back({s, written.key});
    for (const std::string& k : keys) names.push_back({written.section, k});
    return names;
}

// What a written value reads back as: its first line, trailing blanks off, cut to the value
// limit, and the blanks around it off.
std::string StoredForm(std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    value = TrimEnd(TrimEnd(value, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
    return std::string(TrimStart(value, kBlankOrTab));
}

// A file that ends in a lone CR ends its last value with it; a write that adds a line end
// after it makes that CR part of the line end, the blanks before it trailing blanks, and
// quotes before it enclosing quotes. These readings count as the same value.
bool SameValue(std::string_view before, std::string_view after) {
    if (after == before) return true;
    if (before.empty() || before.back() != '\r') return false;
    std::string_view value = TrimEnd(before.substr(0, before.size() - 1), kBlankOrTab);
    if (after == value) return true;
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted && after == TrimEnd(value.substr(1, value.size() - 2), kBlankOrTab);
}

// What ReadIniString gives for the file holding `text`, as a part of `text` (or the default);
// the names are normalised.
std::string_view ValueIn(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view defaultValue) {
    const auto value = FindIniValue(text, section, key);
    const std::string_view found = value ? *value : defaultValue;
    return TrimEnd(TrimEnd(found, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
}

const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        folder += "/mibrox-fuzz-settings-XXXXXX";
        std::vector<char> buffer(folder.begin(), folder.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) std::abort();
        return std::string(buffer.data()) + "/MIBROX.INI";
    }();
    return path;
}

void WriteFile(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string ReadFile(const std::string& path) {
    std::string content;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    char chunk[16384];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) content.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = TakeName(input, false, kNameBytes);
    const std::string key = TakeName(input, true, kNameBytes);
    const std::string value = input.ConsumeRandomLengthString(1200);
    const std::string original = input.ConsumeRemainingBytesAsString();

    const std::string_view sectionName = NormaliseIniName(section);
    const std::string_view keyName = NormaliseIniName(key);
    const bool named = !sectionName.empty() && !keyName.empty();
    // The values before the write; without a name nothing is written, and only the written
    // key's value is read back.
    const Name written{std::string(sectionName), std::string(keyName)};
    const std::vector<Name> names = named ? NamesToCompare(original, written) : std::vector<Name>{written};
    std::vector<std::string_view> before;
    for (const Name& n : names) before.push_back(ValueIn(original, n.section, n.key, "\x01missing"));

    const std::string_view stored = IniValueToStore(value);
    // The text function; on one input in eight also the file functions, which must agree with
    // it (a file costs a dozen system calls and a folder listing, more than all the rest of an
    // input).
    std::string after = named ? SetIniValue(original, sectionName, keyName, stored) : original;
    if (std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size)) % 8 == 0) {
        const std::string& file = ScratchFile();
        WriteFile(file, original);
        FUZZ_CHECK(ReadIniString(file, section, key, "\x01missing") == before.front());
        FUZZ_CHECK(WriteIniString(file, section, key, value).written == named);
        // The file function is the text function applied to the file's bytes.
        FUZZ_CHECK(ReadFile(file) == after);
        if (named) FUZZ_CHECK(ReadIniString(file, section, key, "\x01missing") == StoredForm(value));
    }
    if (!named) return 0;

    // The first name is the written key: it reads back as stored.
    const std::string storedForm = StoredForm(value);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view now = ValueIn(after, names[i].section, names[i].key, "\x01missing");
        if (SameName(names[i].section, sectionName) && SameName(names[i].key, keyName)) FUZZ_CHECK(now == storedForm);
        else FUZZ_CHECK(SameValue(before[i], now));
    }
    return 0;
}
