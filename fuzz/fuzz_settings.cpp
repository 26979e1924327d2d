// The settings file reader and writer on arbitrary file contents: the file is read, one key is
// written, and the file is read back. The written value reads back as stored, every other key
// keeps its value, and nothing crashes. Runs through the real files (in a scratch folder, on
// /dev/shm when there is one) and through the in-memory text functions.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "common/ascii_text.h"
#include "fuzz/fuzz_check.h"
#include "config/ini_file.h"
#include "config/ini_text.h"

namespace {

using namespace mibrox;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }


// Case folding of names as a Cyrillic Windows system compares them: Latin and windows-1251.
unsigned char Fold(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0) return static_cast<unsigned char>(c - 32);
    if (c == 0xB8) return 0xA8;
    return c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = NormaliseIniName(a);
    b = NormaliseIniName(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A name the program could use: no line ends, no leading blank, nothing that makes the line a
// section or comment line, and for a key no '='.
std::string TakeName(FuzzedDataProvider& input, bool isKey) {
    std::string name;
    for (const char c : input.ConsumeRandomLengthString(80)) {
        if (c == '\r' || c == '\n' || c == ']' || (isKey && c == '=')) continue;
        if (name.empty() && (IsBlank(c) || c == '[' || c == ';')) continue;
        name += c;
    }
    return name;
}

// Section and key names that occur in the text, to compare before and after the write.
void CollectNames(std::string_view text, std::vector<std::string>& sections,
                  std::vector<std::string>& keys) {
    std::size_t from = 0;
    while (from < text.size() && (sections.size() < 12 || keys.size() < 12)) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimStart(text.substr(from, end - from), kBlankOrTab);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '[' && sections.size() < 12) {
            std::string_view inside = line.substr(1);
            sections.emplace_back(TrimStart(inside.substr(0, inside.find(']')), kBlankOrTab));
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos && keys.size() < 12) {
            keys.emplace_back(line.substr(0, eq));
        }
        from = end + 1;
    }
}

// What a written value reads back as: its first line, trailing blanks off, cut to the value
// limit, and the blanks around it off.
std::string StoredForm(std::string_view value) {
    value = value.substr(0, value.find_first_of("\r\n"));
    value = TrimEnd(TrimEnd(value, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab);
    return std::string(TrimStart(value, kBlankOrTab));
}

// A file that ends in a lone CR ends its last value with it; a write that adds a line end
// after it makes that CR part of the line end, and the blanks before it trailing blanks. Both
// readings count as the same value.
bool SameValue(const std::string& before, const std::string& after) {
    if (after == before) return true;
    if (before.empty() || before.back() != '\r') return false;
    return after == TrimEnd(std::string_view(before).substr(0, before.size() - 1), kBlankOrTab);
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = TakeName(input, false);
    const std::string key = TakeName(input, true);
    const std::string value = input.ConsumeRandomLengthString(1200);
    const std::string original = input.ConsumeRemainingBytesAsString();

    std::vector<std::string> sections{section, "Common", "Number of lines"};
    std::vector<std::string> keys{key, "Days", "DialUp"};
    CollectNames(original, sections, keys);

    const std::string& file = ScratchFile();
    WriteFile(file, original);
    std::vector<std::string> before;
    for (const std::string& s : sections)
        for (const std::string& k : keys) before.push_back(ReadIniString(file, s, k, "\x01missing"));

    const bool written = WriteIniString(file, section, key, value);
    const std::string after = ReadFile(file);
    if (NormaliseIniName(section).empty() || NormaliseIniName(key).empty()) {
        FUZZ_CHECK(!written);
        FUZZ_CHECK(after == original);
        return 0;
    }
    FUZZ_CHECK(written);
    FUZZ_CHECK(ReadIniString(file, section, key, "\x01missing") == StoredForm(value));

    std::size_t i = 0;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            const std::string now = ReadIniString(file, s, k, "\x01missing");
            if (SameName(s, section) && SameName(k, key))
                FUZZ_CHECK(now == StoredForm(value));
            else
                FUZZ_CHECK(SameValue(before[i], now));
            ++i;
        }
    }

    // The file function is the text function applied to the file's bytes.
    const std::string_view firstLine = std::string_view(value).substr(0, value.find_first_of("\r\n"));
    const std::string stored(TrimEnd(TrimEnd(firstLine, kBlankOrTab).substr(0, kIniValueLimit), kBlankOrTab));
    FUZZ_CHECK(after == SetIniValue(original, NormaliseIniName(section), NormaliseIniName(key), stored));
    return 0;
}
