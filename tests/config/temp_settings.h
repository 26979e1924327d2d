#pragma once
// A scratch folder holding the settings file of one test; removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings.h"

namespace mibrox {

class TempSettings {
public:
    TempSettings() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mibrox-config-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        SetSettingsPath((folder_ / "MIBROX.INI").string());
    }
    ~TempSettings() {
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string path() const { return SettingsPath(); }

    void write(const std::string& bytes) const { WriteBytes(path(), bytes); }
    std::string read() const { return ReadBytes(path()); }
    bool exists() const { return std::filesystem::exists(path()); }

    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path folder_;
};

}  // namespace mibrox
