// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder holding the settings file of one test; removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "config/settings.h"

namespace mibrox {

// The sample of a wizard-written file: two DialUp lines and an IP line, a week of log.
inline const std::string kSampleFile =
    "[Common]\r\nDays=7\r\n"
    "[Number of lines]\r\nDialUp=2\r\nIP=Yes\r\n"
    "[Line001]\r\nName=Line 1\r\nLog=D:\\MAILER\\LINE1.LOG\r\n"
    "[Line002]\r\nName=Line 2\r\nLog=D:\\MAILER\\LINE2.LOG\r\n"
    "[Line003]\r\nName=IP Line\r\nLog=D:\\MAILER\\IP.LOG\r\n";

// Points the global settings path at a fresh folder. The old path is not put back afterwards, and
// a second object alive at the same time would take over path(), write() and read() of the first.
class TempSettings {
public:
    TempSettings() {
        std::random_device random;
        // create_directory returns false for a folder that exists, so another name is drawn and
        // test runs side by side never share one.
        do {
            folder_ = std::filesystem::temp_directory_path() /
                      ("mibrox-config-" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(folder_));
        // Only names the file; exists() is false until something writes it.
        SetSettingsPath((folder_ / "MIBROX.INI").string());
    }
    ~TempSettings() {
        std::error_code ignored;
        // A test may have taken rights away from the folder, which would block the removal. Errors
        // are dropped, as a destructor must not throw.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string path() const { return SettingsPath(); }

    void write(const std::string& bytes) const { WriteBytes(path(), bytes); }
    std::string read() const { return ReadBytes(path()); }
    bool exists() const { return std::filesystem::exists(path()); }

    // Binary mode keeps "\n" and "\r\n" as given on Windows too; earlier content is replaced.
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string; exists() tells the two apart.
    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path folder_;
};

}  // namespace mibrox
