#pragma once
// Log text (fields and lines read from a mailer log) as QString, for the windows: each text in
// the code page of common/log_code_page.h.

#include <QString>
#include <string_view>

namespace mibrox {

QString DecodeLogText(std::string_view bytes);

}  // namespace mibrox
