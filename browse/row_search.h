#pragma once
// A search through the rows of a list in steps, so that a window can look at a million rows
// between its events: from the row after (or before) the current one round to the current
// row itself.

#include <cstddef>
#include <functional>

namespace mibrox {

class RowSearch {
public:
    enum class State { Searching, Found, NotFound };

    // Rows are 0-based; `current` is where the search starts from (a row count of 0 finds
    // nothing; a current row past the end counts as the last row).
    RowSearch(std::size_t rowCount, std::size_t current, bool forward);

    // Looks at up to `rows` more rows.
    State step(std::size_t rows, const std::function<bool(std::size_t)>& matches);
    State state() const { return state_; }
    // The row found (once the state is Found).
    std::size_t found() const { return found_; }

private:
    std::size_t count_;
    std::size_t current_;
    bool forward_;
    std::size_t looked_ = 0;  // rows looked at so far
    std::size_t found_ = 0;
    State state_;
};

}  // namespace mibrox
