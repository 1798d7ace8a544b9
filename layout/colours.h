// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// colours.h: the colour every item is drawn in, on every front end: the layout's colours with the
// desktop's filled in, and every text made to read on what it is drawn on.
#pragma once

#include "contrast.h"
#include "layout.h"

namespace kyoso {

// The two colours the desktop chooses for the game: those of selected items and of the text on
// them. A front end with no desktop to ask, as a web page, takes the classic desktop's, navy and
// white.
struct DesktopColours {
    Rgb highlight{0, 0, 128};
    Rgb highlightedText{255, 255, 255};

    bool operator==(const DesktopColours&) const = default;
};

// A layout colour on this desktop. None has no colour of its own: what shows through is the
// field's.
Rgb Resolve(const Colour& colour, const DesktopColours& desktop);

// The legibility rule, one for every text of the game: `chosen` where it reads on `back` at
// `minimum`; otherwise the colour of the same hue and saturation whose lightness is nearest
// `chosen`'s and that reads, towards dark or light, whichever is nearer. Where neither end reads,
// black or white, whichever reads better.
//
// Every text is held to 4.5:1. The guidelines let large type read at 3:1, but the field draws
// each text at every scale from a phone's to a wall's, and no text of the game is large at all
// of them: a colour that changed with the scale would differ between two windows of one game.
Rgb Legible(Rgb chosen, Rgb back, double minimum = LegibleContrast);

// How a label is drawn: its text colour, legible on its back, and its back, which is the field's
// where the label has none of its own.
struct LabelColours {
    Rgb text;
    Rgb back;
    bool ownBack;

    bool operator==(const LabelColours&) const = default;
};
LabelColours ColoursOf(const LabelItem& label, const DesktopColours& desktop);

}  // namespace kyoso
