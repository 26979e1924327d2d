// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line configuration as the settings file stores it: the counts in "Number of lines" and
// one "LineNNN" section per line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mibrox {

// "Line" and the number as three digits with leading zeros: "Line001".
std::string LineSectionName(unsigned number);

// The bytes of a log path that a line's Log field in the settings file holds (a longer one is
// told as too long, naming the line).
inline constexpr std::size_t kLogPathField = 256;

// Why a line whose Log is longer than the field is not opened: "Path Too Long (over 256 bytes)".
std::string LogPathTooLongText();

// A log path cut to the Log field: as many of its first bytes as the field holds, never ending
// inside a character.
std::string_view FitLogPath(std::string_view path);

class SettingsSnapshot;

// Line `number`'s Log as stored, in the program's path form. A path the program cannot hold (on
// Windows, one in a UTF-8 file with a character windows-1251 has none for) is told to the
// operator, naming the line and the path, and reads as empty, so that the line is left out and
// the wizard asks for the log again.
std::string ReadLineLogPath(const SettingsSnapshot& settings, unsigned number);

// Number of lines / DialUp, modulo 256.
std::uint8_t ReadDialUpCount();
// Number of lines / IP is exactly "Yes" (case counts; trailing blanks do not).
bool ReadIpLineOn();
// The DialUp count plus one with the IP line, modulo 256.
std::uint8_t ReadConfiguredLineCount();

// Stores what the wizard collected, in one write of the file: Common / Days from ViewDays, the
// DialUp count, IP "Yes" or "No", then Name and Log of entry i of LineQueue into the section of
// line i for every configured line that has an entry. Sections of higher lines are left in the
// file. False when the file could not be written (it is then as before; see WriteSettings).
bool WriteLineConfiguration();

}  // namespace mibrox
