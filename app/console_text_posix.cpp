// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/console_text.h"

namespace mibrox {

// Hands the bytes to fwrite unchanged; an empty text writes nothing and succeeds.
bool WriteStreamText(std::FILE* stream, std::string_view utf8) {
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
}

}  // namespace mibrox
