// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// twips.h: the unit the field is laid out in: 15 twips to the pixel at the field's reference
// size, which is how every place and size of the window is written down.
#pragma once

namespace kyoso {

inline constexpr double TwipsPerPixel = 15.0;

// A rectangle in twips: its top-left corner and its size.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

}  // namespace kyoso
