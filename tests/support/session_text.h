// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every field of a session as one line, for comparing session lists in tests and reading them
// in a failure message.

#include <string>

#include "core/records.h"

namespace mibrox::testing {

std::string DescribeSession(const SessionRecord& s);

}  // namespace mibrox::testing
