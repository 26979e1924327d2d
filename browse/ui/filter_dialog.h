// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter parameters dialog ("Параметры фильтрации"): which of line, date and address to
// filter by, each with its value. Works on the filter values of browse_state.h.

namespace mibrox {

// Shows the modal dialog over LineNameQueue and AddressQueue with the presets FilterLine,
// FilterDate and FilterAddress. OK sets FilterMask, the three values and FilterAccepted = 1;
// Cancel, Esc and the close box set FilterAccepted = 0. The check states are kept either way.
void AskFilterParameters();

}  // namespace mibrox
