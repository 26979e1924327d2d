// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session list written as the headless export writes it: the header row, then one row per
// session, as TSV or CSV (browse/session_row_text.h). The rows are made in pieces on several
// threads, as the scan reads, and written in order.

#include <cstdio>
#include <string>
#include <string_view>

#include "browse/session_order.h"
#include "browse/text_rows.h"
#include "core/records.h"

namespace mibrox {

// The sessions in `order` (browse/session_order.h; empty: the list's own). False when writing
// failed.
bool WriteSessionRows(std::FILE* out, const SessionList& sessions, TextFormat format, const RowOrder& order = {});
// Into the file at `path` (file-system bytes), created or replaced.
bool SaveSessionRows(const std::string& path, const SessionList& sessions, TextFormat format,
                     const RowOrder& order = {});
// The format as the export option names it: "csv", else TSV.
TextFormat TextFormatNamed(std::string_view name);
// SaveSessionRows with the format named so.
bool SaveSessionRowsAs(const std::string& path, const SessionList& sessions, const RowOrder& order,
                       std::string_view format);

}  // namespace mibrox
