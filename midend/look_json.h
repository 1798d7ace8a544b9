// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// look_json.h: the field's look as JSON, in the layout's own terms (layout_json.h), for whatever
// reads it outside C++: the web page's build and its tests.
#pragma once

#include <nlohmann/json.hpp>

#include "field_look.h"

namespace kyoso {

// The whole look: every item in its order with its kind, table by name, row, words, spoken name
// and description, box, font, alignment, colours, border and runner; the lines; the runners' size,
// mark and spoken names; the least client area, the stacking and the note. Keys are the C++ names;
// a colour the look leaves to the toolkit is null.
nlohmann::ordered_json LookJson(const FieldLook& look);

}  // namespace kyoso
