// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// xpm_art.h: the game's XPM pictures as plain pixels, for front ends without an XPM reader.
#pragma once

#include <cstdint>
#include <vector>

namespace kyoso {

using XpmArt = const char* const*;

// A picture as rows of RGBA bytes, top row first, 4 bytes a pixel; transparent pixels are all 0.
struct RgbaArt {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads the XPM forms the game's pictures use: one character a pixel, colours "#RRGGBB" or
// "None". A pixel of a colour it does not know comes out transparent.
RgbaArt DecodeXpm(XpmArt art);

}  // namespace kyoso
