// twips.h: the window's unit. Everything on the field is placed in twips, 15 to the logical
// pixel; Qt scales logical pixels to the screen, so the field keeps its size on any display.
#pragma once

#include <QRect>
#include <QtMath>

namespace kyoso {

inline constexpr double TwipsPerPixel = 15.0;

inline int ToPixels(double twips) {
    return qRound(twips / TwipsPerPixel);
}

// A rectangle in twips: its top-left corner and its size.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

inline QRect ToPixels(const TwipRect& r) {
    return {ToPixels(r.left), ToPixels(r.top), ToPixels(r.width), ToPixels(r.height)};
}

}  // namespace kyoso
