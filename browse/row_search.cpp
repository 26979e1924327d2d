/*
 * Walks the rows as a ring, with looked_ counting from 1 to count_, so the starting row is tried
 * last.
 */
#include "browse/row_search.h"

#include <algorithm>

namespace mibrox {

RowSearch::RowSearch(std::size_t rowCount, std::size_t current, bool forward)
    : count_(rowCount),
      current_(rowCount == 0 ? 0 : std::min(current, rowCount - 1)),
      forward_(forward),
      state_(rowCount == 0 ? State::NotFound : State::Searching) {}

RowSearch::State RowSearch::step(std::size_t rows, const std::function<bool(std::size_t)>& matches) {
    for (std::size_t n = 0; state_ == State::Searching && n < rows; ++n) {
        ++looked_;
        const std::size_t offset = looked_ % count_;
        // With 5 rows and current row 1, forward gives 2, 3, 4, 0, 1 and backward 0, 4, 3, 2, 1;
        // adding count_ first keeps the unsigned subtraction from wrapping.
        const std::size_t row = forward_ ? (current_ + offset) % count_ : (current_ + count_ - offset) % count_;
        if (matches(row)) {
            found_ = row;
            state_ = State::Found;
        } else if (looked_ == count_) {
            state_ = State::NotFound;
        }
    }
    return state_;
}

}  // namespace mibrox
