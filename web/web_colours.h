// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_colours.h: the layout's colours on a web page, which has no desktop palette to ask and
// must read at any size of type.
#pragma once

#include "contrast.h"
#include "layout.h"

namespace kyoso {

// A page cannot ask for the desktop's colours for selected items and their text: it takes the
// classic desktop's, navy and white.
inline constexpr Rgb WebHighlight{0, 0, 128};
inline constexpr Rgb WebHighlightedText{255, 255, 255};

// A layout colour as the page shows it; a colour of Source::None has none.
Rgb WebColour(const Colour& colour);

// The colour of `text` on `back`: as the layout gives it where it reads at LegibleContrast,
// otherwise the same colour darkened (or, on a dark back, lightened) just until it does. On a
// phone the field's type is small, so every text on the page is held to it.
Rgb LegibleText(const Colour& text, Rgb back);

}  // namespace kyoso
