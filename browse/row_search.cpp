// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/row_search.h"

#include <algorithm>

namespace mibrox {

std::optional<FoundRow> FindRow(std::span<const std::size_t> matching, std::optional<std::size_t> current, bool forward,
                                bool fromCurrent) {
    if (matching.empty()) return std::nullopt;
    const auto at = [&](std::span<const std::size_t>::iterator place, bool wrapped) {
        const auto index = static_cast<std::size_t>(place - matching.begin());
        return FoundRow{*place, index + 1, matching.size(), wrapped};
    };
    if (!current) return forward ? at(matching.begin(), false) : at(matching.end() - 1, false);
    if (forward) {
        // The first matching row after the current one (or at it).
        const auto next = fromCurrent ? std::lower_bound(matching.begin(), matching.end(), *current)
                                      : std::upper_bound(matching.begin(), matching.end(), *current);
        return next != matching.end() ? at(next, false) : at(matching.begin(), true);
    }
    // The last matching row before the current one (or at it).
    const auto after = fromCurrent ? std::upper_bound(matching.begin(), matching.end(), *current)
                                   : std::lower_bound(matching.begin(), matching.end(), *current);
    return after != matching.begin() ? at(after - 1, false) : at(matching.end() - 1, true);
}

}  // namespace mibrox
