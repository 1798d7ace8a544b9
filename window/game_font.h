// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// game_font.h: a font of the field's look as Qt draws it.
#pragma once

#include <QFont>

#include "field_look.h"

namespace kyoso {

// `font` in the first of its families installed here; in Qt's closest sans-serif where none is.
QFont GameFont(const Font& font);

}  // namespace kyoso
