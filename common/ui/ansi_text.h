#pragma once
// Conversion between the program's byte texts and QString, done only at the window edge.
// Settings texts and line names are windows-1251; file paths are the file system's own bytes.

#include <QString>
#include <string>
#include <string_view>

namespace mibrox {

QString FromAnsi(std::string_view bytes);
std::string ToAnsi(const QString& text);
QString FromFileName(std::string_view bytes);
std::string ToFileName(const QString& text);

}  // namespace mibrox
