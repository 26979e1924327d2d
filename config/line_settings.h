#pragma once
// The line configuration as the settings file stores it: the counts in "Number of lines" and
// one "LineNNN" section per line.

#include <cstdint>
#include <string>

namespace mibrox {

// "Line" and the number as three digits with leading zeros: "Line001".
std::string LineSectionName(unsigned number);

// Number of lines / DialUp, modulo 256.
std::uint8_t ReadDialUpCount();
// Number of lines / IP is exactly "Yes" (case counts; trailing blanks do not).
bool ReadIpLineOn();
// The DialUp count plus one with the IP line, modulo 256.
std::uint8_t ReadConfiguredLineCount();

// Stores what the wizard collected, in this order: Common / Days from ViewDays, the DialUp
// count, IP "Yes" or "No", then Name and Log of entry i of LineQueue into the section of line i
// for every configured line that has an entry. Sections of higher lines are left in the file.
void WriteLineConfiguration();

}  // namespace mibrox
