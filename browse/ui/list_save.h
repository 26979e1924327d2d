// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Save the list": the rows of a session list into a file chosen in the save dialog, as TSV or
// CSV by the name's extension or else the type chosen (see save_target.h), written exactly as
// the headless export writes them. The writer lives
// in the program's library above the windows, which installs it at start.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "browse/session_order.h"
#include "core/records.h"

class QWidget;

namespace mibrox {

// Writes `sessions` in `order` (browse/session_order.h; empty: the list's own) to `path`
// (file-system bytes) in `format` ("tsv" or "csv"); false when it could not be written.
using ListWriteProcedure = std::function<bool(const std::string& path, const SessionList& sessions,
                                              const RowOrder& order, std::string_view format)>;
void SetListWriteProcedure(ListWriteProcedure procedure);

// Asks for the file, writes the list in the order shown and returns the status-bar text telling the outcome
// (empty when the operator cancelled). A failed write is told in a warning box too.
QString SaveSessionList(QWidget* parent, const SessionList& sessions, const RowOrder& order = {});

}  // namespace mibrox
