// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// pixels.h: places and sizes on a screen, in logical pixels, as the field mapping gives them.
#pragma once

#include <cmath>

namespace kyoso {

struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// A rectangle by its top-left corner and its size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The whole pixel nearest to `value`, halves away from zero, as Qt rounds.
inline int NearestPixel(double value) {
    return static_cast<int>(std::round(value));
}

}  // namespace kyoso
