// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/log_text.h"

#include "common/log_code_page.h"
#include "common/ui/ansi_text.h"

namespace mibrox {

// Picks one code page for the whole text, then decodes it; control characters stay until the
// separate second step replaces them.
QString DecodeLogText(std::string_view bytes) { return FromCodePage(bytes, LogTextCodePage(bytes)); }

QString WithVisibleControls(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // The symbols keep the codes' order: ESC, 0x1B, gives U+241B.
        if (u < 0x20) c = QChar(static_cast<char16_t>(0x2400 + u));
        else if (u == 0x7F) c = QChar(u'\u2421');
        else if (u >= 0x80 && u <= 0x9F) c = QChar(u'\uFFFD');
    }
    return text;
}

}  // namespace mibrox
