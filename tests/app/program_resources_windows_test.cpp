// SPDX-License-Identifier: GPL-3.0-or-later
// The resources of the built mibrox-export.exe as Windows reads them: the version of the
// project in its version resource, the program's icon, and a manifest that asks for long paths
// and names the supported Windows versions but leaves the system's ANSI code page as it is.

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::wstring kProgram = L"" MIBROX_EXPORT_PROGRAM;

// The project version's numbers, "1.0.0" as {1, 0, 0}.
std::vector<unsigned> VersionNumbers(const std::string& version) {
    std::vector<unsigned> numbers;
    std::size_t at = 0;
    while (at <= version.size()) {
        const std::size_t dot = std::min(version.find('.', at), version.size());
        numbers.push_back(static_cast<unsigned>(std::stoul(version.substr(at, dot - at))));
        at = dot + 1;
    }
    return numbers;
}

struct LoadedAsData {
    LoadedAsData()
        : module(
              ::LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~LoadedAsData() {
        if (module) ::FreeLibrary(module);
    }
    // The resource of `type` with the number 1.
    std::string resource(LPCSTR type) const {
        HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(1), type);
        if (!found) return {};
        HGLOBAL loaded = ::LoadResource(module, found);
        return {static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(module, found)};
    }
    HMODULE module;
};

TEST(ProgramResources, VersionResourceHoldsTheProjectVersion) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(kProgram.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(kProgram.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    const std::vector<unsigned> version = VersionNumbers(MIBROX_VERSION);
    ASSERT_EQ(version.size(), 3u);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), version[0]);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), version[1]);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), version[2]);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const auto text = [&](const wchar_t* key) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        if (!::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
            return std::wstring();
        return std::wstring(value, length > 0 ? length - 1 : 0);
    };
    const std::string expected = MIBROX_VERSION;
    EXPECT_EQ(text(L"ProductVersion"), std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(text(L"FileVersion"), std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(text(L"ProductName"), L"Mibrox");
    EXPECT_EQ(text(L"OriginalFilename"), L"mibrox-export.exe");
}

TEST(ProgramResources, IconAndManifest) {
    const LoadedAsData program;
    ASSERT_NE(program.module, nullptr);
    EXPECT_FALSE(program.resource(RT_GROUP_ICON).empty()) << "no icon";
    const std::string manifest = program.resource(RT_MANIFEST);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true<"),
              std::string::npos);
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    // A console program: no DPI setting; and the ANSI code page stays the system's.
    EXPECT_EQ(manifest.find("dpiAware"), std::string::npos);
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}

}  // namespace
