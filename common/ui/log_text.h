#pragma once
// Log text (fields and lines read from a mailer log) as QString, for showing and exporting.
// Remotes send their names in their own code page, so each text is decoded in the code page
// guessed for it, or in the one the operator forced in the settings.

#include <QString>
#include <string_view>

namespace mibrox {

// Sets how log text is decoded, from the value of the setting Common/CodePage: "auto" (guess
// per text), "windows-1251", "cp866" or "koi8-r", in any letter case; any other value is "auto".
void SetLogCodePage(std::string_view settingValue);

// Decodes one log text. Every distinct text is judged once; later calls with the same bytes
// return the remembered result, so list models may call it on every repaint.
QString DecodeLogText(std::string_view bytes);

}  // namespace mibrox
