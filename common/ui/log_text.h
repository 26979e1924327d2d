// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Log text (fields and lines read from a mailer log) as QString, for the windows: each text in
// the code page of common/log_code_page.h.

#include <QString>
#include <string_view>

namespace mibrox {

QString DecodeLogText(std::string_view bytes);

// The text as a window shows it: every C0 control character and DEL as its visible symbol
// (U+2400 .. U+2421: a tab as "␉", ESC as "␛"), every C1 control character as U+FFFD, so that
// no byte from a log is taken as layout.
QString WithVisibleControls(QString text);

}  // namespace mibrox
