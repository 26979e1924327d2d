// The settings file on Windows: its place under %APPDATA%, Windows paths beside it, and its
// replacement through MoveFileExW (attributes kept, other programs holding it, leftovers of
// killed writes), with windows-1251 paths.

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/test_operator.h"
#include "config/settings.h"
#include "core/windows_text.h"
#include "tests/config/temp_settings.h"

namespace mibrox {
namespace {

namespace fs = std::filesystem;

class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::_putenv_s(name, value);  // an empty value removes it
    }
    ~EnvironmentVariable() { ::_putenv_s(name_, old_ ? old_->c_str() : ""); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The file opened by another program with the given sharing, as long as this object lives.
class HeldFile {
public:
    HeldFile(const fs::path& path, DWORD share)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { ::CloseHandle(handle_); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(WindowsSettingsPath, OnePerUserFileUnderAppDataUnlessChosen) {
    {
        EnvironmentVariable appData("APPDATA", "D:\\Profiles\\sysop\\AppData\\Roaming");
        EXPECT_EQ(DefaultSettingsPath(), "D:\\Profiles\\sysop\\AppData\\Roaming\\Mibrox\\MIBROX.INI");
        SetSettingsPath("");
        EXPECT_EQ(SettingsPath(), "D:\\Profiles\\sysop\\AppData\\Roaming\\Mibrox\\MIBROX.INI");
    }
    // Unset or relative: the user's roaming application-data folder as the system names it.
    for (const char* ignored : {"", "relative\\AppData"}) {
        EnvironmentVariable appData("APPDATA", ignored);
        const std::string path = DefaultSettingsPath();
        EXPECT_TRUE(fs::path(path).is_absolute()) << path;
        EXPECT_TRUE(EndsWith(path, "\\Mibrox\\MIBROX.INI")) << path;
    }
    SetSettingsPath("C:\\x\\..\\demo.ini");
    EXPECT_EQ(SettingsPath(), "C:\\demo.ini");
    SetSettingsPath("demo/MIBROX.INI");
    EXPECT_EQ(SettingsPath(), (fs::current_path() / "demo\\MIBROX.INI").string());
    SetSettingsPath("//server/fido/x/../MIBROX.INI");  // a network share
    EXPECT_EQ(SettingsPath(), "\\\\server\\fido\\MIBROX.INI");
}

TEST(WindowsSettingsPath, RelativeLogPathsStartAtTheSettingsFolder) {
    SetSettingsPath("C:\\Mibrox\\demo\\MIBROX.INI");
    struct Case {
        const char* log;
        const char* resolved;
    };
    const Case cases[] = {
        {"logs\\LINE1.LOG", "C:\\Mibrox\\demo\\logs\\LINE1.LOG"},
        {"logs/LINE1.LOG", "C:\\Mibrox\\demo\\logs\\LINE1.LOG"},
        {"..\\argus\\IP.LOG", "C:\\Mibrox\\argus\\IP.LOG"},
        {"D:\\MAILER\\LINE1.LOG", "D:\\MAILER\\LINE1.LOG"},
        {"\\\\server\\fido\\LINE1.LOG", "\\\\server\\fido\\LINE1.LOG"},
        {"\\MAILER\\LINE1.LOG", "C:\\MAILER\\LINE1.LOG"},  // from the root of the settings' drive
        {"\xcb\xee\xe3\xe8\\LINE1.LOG", "C:\\Mibrox\\demo\\\xcb\xee\xe3\xe8\\LINE1.LOG"},  // "Логи"
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveLogPath(c.log), c.resolved) << c.log;

    SetSettingsPath("\\\\server\\fido\\MIBROX.INI");
    EXPECT_EQ(ResolveLogPath("logs\\LINE1.LOG"), "\\\\server\\fido\\logs\\LINE1.LOG");
    EXPECT_EQ(ResolveLogPath("..\\LINE1.LOG"), "\\\\server\\fido\\LINE1.LOG");  // no higher than the share
    EXPECT_EQ(ResolveLogPath("\\MAILER\\LINE1.LOG"), "\\\\server\\fido\\MAILER\\LINE1.LOG");
}

// A settings folder with a Cyrillic name: the program's path is windows-1251 bytes.
TEST(WindowsSettingsFile, LivesInAFolderNamedInWindows1251) {
    TempSettings scratch;
    const std::string folder = scratch.folder().string() + "\\\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8";  // "Настройки"
    SetSettingsPath(folder + "\\MIBROX.INI");
    EXPECT_TRUE(WriteSetting("Common", "Days", "7"));
    EXPECT_TRUE(
        fs::exists(scratch.folder() / L"\u041d\u0430\u0441\u0442\u0440\u043e\u0439\u043a\u0438" / L"MIBROX.INI"));
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "7");
}

TEST(WindowsSettingsFile, ReplacementKeepsTheAttributesAndLeavesNoTemporaryFile) {
    TempSettings settings;
    settings.write("[Common]\r\nDays=7\r\n");
    const std::wstring path = WideFromAnsi(settings.path());
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(WriteSetting("Common", "Days", "30"));
    EXPECT_EQ(settings.read(), "[Common]\r\nDays=30\r\n");
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(std::distance(fs::directory_iterator(settings.folder()), fs::directory_iterator()), 1);
}

// An editor that holds the file open and shares it for reading and writing only: the file is
// read, but cannot be replaced; the write fails, tells why, and leaves the old file.
TEST(WindowsSettingsFile, FileHeldByAnotherProgramIsReadButNotReplaced) {
    TempSettings settings;
    settings.write("[Common]\r\nDays=7\r\n");
    const HeldFile editor(settings.path(), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(editor.valid());
    EXPECT_EQ(ReadSetting("Common", "Days", "0"), "7");
    TestOperator op;
    TellNextSettingsWriteFailure();
    EXPECT_FALSE(WriteSetting("Common", "Days", "30"));
    ASSERT_EQ(op.boxes.size(), 1u);
    EXPECT_NE(op.boxes[0].text.find("Cannot write the settings file"), std::string::npos) << op.boxes[0].text;
    EXPECT_EQ(settings.read(), "[Common]\r\nDays=7\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(settings.folder()), fs::directory_iterator()), 1);
}

// A killed write's temporary file is removed by the next write; one a running write holds
// open stays.
TEST(WindowsSettingsFile, LeftoversOfKilledWritesAreRemoved) {
    TempSettings settings;
    settings.write("[Common]\r\nDays=7\r\n");
    const fs::path killed = settings.folder() / ".MIBROX.INI.123.tmp";
    const fs::path running = settings.folder() / ".MIBROX.INI.456.tmp";
    TempSettings::WriteBytes(killed, "half");
    const HeldFile writer(running, 0);
    ASSERT_TRUE(writer.valid());
    ASSERT_TRUE(WriteSetting("Common", "Days", "30"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_EQ(settings.read(), "[Common]\r\nDays=30\r\n");
}

}  // namespace
}  // namespace mibrox
