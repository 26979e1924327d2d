// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_rows_file.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "app/console_text.h"
#include "browse/session_row_text.h"
#include "core/usable_processors.h"

#ifdef _WIN32
#include "core/windows_text.h"
#endif

namespace mibrox {
namespace {

// Rows are made on as many threads as the scan reads on (one per processor, at most 8), each
// thread a piece of this many rows at a time; the pieces are written in order.
constexpr unsigned kMostWriters = 8;
constexpr std::size_t kRowsPerPiece = std::size_t{1} << 13;

// Rows first .. last (1-based, inclusive, in `order`) of `sessions` into `text`, emptied first.
void MakeRows(const SessionList& sessions, const RowOrder& order, std::size_t first, std::size_t last,
              TextFormat format, std::string& text) {
    text.clear();
    SessionRowWriter rows(text, format);
    for (std::size_t i = first; i <= last; ++i) rows.row(sessions.entry(order.empty() ? i : order[i - 1] + 1));
}

}  // namespace

bool WriteSessionRows(std::FILE* out, const SessionList& sessions, TextFormat format, const RowOrder& order) {
    std::string header(TextStart(format));
    SessionRowWriter(header, format).header();
    if (!WriteStreamText(out, header)) return false;

    const unsigned writers = std::clamp(UsableProcessors(), 1u, kMostWriters);
    std::vector<std::string> pieces(writers);
    const std::size_t count = sessions.count();
    for (std::size_t first = 1; first <= count; first += writers * kRowsPerPiece) {
        std::vector<std::jthread> helpers;
        for (unsigned w = 1; w < writers; ++w) {
            const std::size_t from = first + w * kRowsPerPiece;
            if (from > count) break;
            const std::size_t to = std::min(count, from + kRowsPerPiece - 1);
            helpers.emplace_back([&sessions, &order, from, to, format, &piece = pieces[w]] {
                MakeRows(sessions, order, from, to, format, piece);
            });
        }
        MakeRows(sessions, order, first, std::min(count, first + kRowsPerPiece - 1), format, pieces[0]);
        const std::size_t made = helpers.size() + 1;
        helpers.clear();  // joins them
        for (std::size_t w = 0; w < made; ++w)
            if (!WriteStreamText(out, pieces[w])) return false;
    }
    return std::fflush(out) == 0;
}

bool SaveSessionRows(const std::string& path, const SessionList& sessions, TextFormat format, const RowOrder& order) {
#ifdef _WIN32
    // The program's paths are windows-1251 whatever the system's own code page.
    std::FILE* out = ::_wfopen(WideFromAnsi(path).c_str(), L"wb");
#else
    std::FILE* out = std::fopen(path.c_str(), "wb");
#endif
    if (out == nullptr) return false;
    const bool written = WriteSessionRows(out, sessions, format, order);
    return std::fclose(out) == 0 && written;
}

TextFormat TextFormatNamed(std::string_view name) { return name == "csv" ? TextFormat::Csv : TextFormat::Tsv; }

bool SaveSessionRowsAs(const std::string& path, const SessionList& sessions, const RowOrder& order,
                       std::string_view format) {
    return SaveSessionRows(path, sessions, TextFormatNamed(format), order);
}

}  // namespace mibrox
