// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// phase_printing.h: a phase by its name in a test's failure message.
#pragma once

#include <ostream>

#include "phase.h"

namespace kyoso {

inline void PrintTo(Phase phase, std::ostream* out) {
    *out << RowOf(phase).name;
}

}  // namespace kyoso
