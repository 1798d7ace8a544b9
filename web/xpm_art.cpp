// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// xpm_art.cpp: reading XPM.
#include "xpm_art.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace kyoso {

// The first string must give width, height, colour count and characters per pixel; anything but
// four numbers, or more than one character per pixel, gives an empty picture.
RgbaArt DecodeXpm(XpmArt art) {
    RgbaArt picture;
    int colours = 0;
    int charsPerPixel = 0;
    if (std::sscanf(art[0], "%d %d %d %d", &picture.width, &picture.height, &colours,
                    &charsPerPixel) != 4 ||
        charsPerPixel != 1) {
        return {};
    }
    // By the pixel's character: its RGBA, all 0 for "None" and for characters not listed.
    std::array<std::array<std::uint8_t, 4>, 256> palette{};
    // The colour lines are art[1] to art[colours], each keyed by its first character; an entry
    // with no hex after '#', such as "None", leaves its key at zero, which is fully transparent.
    for (int c = 1; c <= colours; ++c) {
        const char* entry = art[c];
        const auto key = static_cast<unsigned char>(entry[0]);
        unsigned int rgb = 0;
        if (const char* hash = std::strchr(entry, '#');
            hash && std::sscanf(hash + 1, "%6x", &rgb) == 1) {
            // "#FF8000" reads as 0xFF8000, and the shifts cut to bytes give 255, 128, 0, with
            // alpha 255.
            palette[key] = {static_cast<std::uint8_t>(rgb >> 16),
                            static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
                            255};
        }
    }
    picture.rgba.reserve(static_cast<std::size_t>(picture.width * picture.height * 4));
    for (int y = 0; y < picture.height; ++y) {
        // The pixel rows follow the colour lines, so row y is at 1 + colours + y.
        const char* row = art[1 + colours + y];
        for (int x = 0; x < picture.width; ++x) {
            // The unsigned char cast keeps characters above 127 indexing 128 to 255, not negative
            // slots.
            const auto& pixel = palette[static_cast<unsigned char>(row[x])];
            picture.rgba.insert(picture.rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return picture;
}

}  // namespace kyoso
