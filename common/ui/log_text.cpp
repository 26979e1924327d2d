#include "common/ui/log_text.h"

#include "common/log_code_page.h"
#include "common/ui/ansi_text.h"

namespace mibrox {

QString DecodeLogText(std::string_view bytes) { return FromCodePage(bytes, LogTextCodePage(bytes)); }

}  // namespace mibrox
