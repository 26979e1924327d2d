// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/session_text.h"

#include <sstream>

namespace mibrox::testing {

// Joins the fields of a session with "|" in a fixed order, so two records compare as plain
// strings; text fields keep their padding, which makes a difference in padding visible too.
std::string DescribeSession(const SessionRecord& s) {
    std::ostringstream out;
    out << s.logPointer << '|' << s.date << '|' << s.time << '|' << s.sessionTime << '|' << s.send << '|' << s.reseved
        << '|' << s.cps << '|' << s.logCount << '|' << s.line.padded() << '|' << s.type.padded() << '|'
        << s.protocol.padded() << '|' << s.address.padded() << '|' << s.sysop.padded() << '|' << s.status.padded();
    return out.str();
}

}  // namespace mibrox::testing
