// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// legible_colour.h: text colours that stay readable whatever colours the desktop chooses.
#pragma once

#include <QColor>

#include "contrast.h"

namespace kyoso {

// How much two colours differ in brightness as the eye weighs it, from 1 (the same) to 21 (black
// and white), by their relative luminance in sRGB.
double ContrastRatio(const QColor& a, const QColor& b);

// `chosen`, if it reads against `background` at `minimum` or better; otherwise the colour of the
// same hue and saturation whose lightness is nearest `chosen`'s and that does.
QColor LegibleOn(const QColor& chosen, const QColor& background, double minimum = LegibleContrast);

}  // namespace kyoso
