// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "config/atomic_file.h"
#include "config/line_settings.h"
#include "config/program_state.h"
#include "config/settings.h"
#include "config/startup.h"
#include "config/wizard_state.h"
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

// A UTF-8 settings file, as Notepad writes it (with a byte order mark or without), naming a
// log in a Cyrillic folder: the line's path opens the file it names, and a path the wizard
// writes into the file reads back and opens too.
TEST(WindowsSettingsFile, Utf8FileWithCyrillicLogPathsOpensTheirLogs) {
    const std::wstring folder = L"\u041b\u043e\u0433\u0438 \u0410\u0440\u0433\u0443\u0441\u0430";  // Логи Аргуса
    const std::wstring first = L"\u041b\u0418\u041d\u0418\u042f1.LOG";                             // ЛИНИЯ1.LOG
    const std::wstring second = L"\u041b\u0418\u041d\u0418\u042f2.LOG";
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(bom.empty() ? "without a byte order mark" : "with a byte order mark");
        TempSettings settings;
        const fs::path logs = settings.folder() / folder;
        fs::create_directory(logs);
        TempSettings::WriteBytes(logs / first, "first");
        TempSettings::WriteBytes(logs / second, "second");
        settings.write(
            bom +
            "[Number of lines]\r\nDialUp=1\r\n[Line001]\r\nName=\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB5\xD0\xBC\r\nLog=" +
            Utf8FromWide((logs / first).native()) + "\r\n");
        ConfiguredLineCount = ReadConfiguredLineCount();
        LoadLineQueue();
        ASSERT_EQ(LineQueue.count(), 1u);
        EXPECT_EQ(LineQueue.entry(1).log.clipped(), AnsiFromWide((logs / first).native()));
        std::string content;
        EXPECT_EQ(ReadWholeFile(std::string(LineQueue.entry(1).log.clipped()), content).result, FileReadResult::Read);
        EXPECT_EQ(content, "first");

        // The wizard stores a second line, its path in the program's windows-1251.
        LineQueue.buffer.name = "Line 2";
        LineQueue.buffer.log = AnsiFromWide((logs / second).native());
        LineQueue.append();
        DialUpLineCount = 2;
        HasIpLine = 0;
        ASSERT_TRUE(WriteLineConfiguration());
        EXPECT_NE(settings.read().find("Log=" + Utf8FromWide((logs / second).native()) + "\r\n"), std::string::npos);
        EXPECT_EQ(settings.read().substr(0, bom.size()), bom);
        ConfiguredLineCount = ReadConfiguredLineCount();
        LoadLineQueue();
        ASSERT_EQ(LineQueue.count(), 2u);
        EXPECT_EQ(ReadWholeFile(std::string(LineQueue.entry(2).log.clipped()), content).result, FileReadResult::Read);
        EXPECT_EQ(content, "second");
    }
    LineQueue.removeAll();
    ResetWizardState();
}

// A path in a UTF-8 file with letters windows-1251 has no byte for: told, naming the line and
// the path, and the line left out; never opened as a path of '?'.
TEST(WindowsSettingsFile, PathWindows1251CannotHoldIsTold) {
    TempSettings settings;
    const std::string path = "C:\\\xE6\x97\xA5\xE6\x9C\xAC\\LINE1.LOG";  // C:\日本\LINE1.LOG
    settings.write("\xEF\xBB\xBF[Number of lines]\r\nDialUp=2\r\n[Line001]\r\nName=One\r\nLog=" + path +
                   "\r\n[Line002]\r\nName=Two\r\nLog=C:\\LINE2.LOG\r\n");
    TestOperator op;
    ConfiguredLineCount = ReadConfiguredLineCount();
    LoadLineQueue();
    ASSERT_EQ(LineQueue.count(), 1u);
    EXPECT_EQ(LineQueue.entry(1).name.clipped(), "Two");
    ASSERT_EQ(op.boxes.size(), 1u);
    EXPECT_EQ(op.boxes[0].text, "The log of Line001 in '" + settings.path() + "', '" + path +
                                    "', holds characters that windows-1251 cannot hold: the line is left out.");
    LineQueue.removeAll();
    ResetWizardState();
}

}  // namespace
}  // namespace mibrox
