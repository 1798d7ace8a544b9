// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bindings.h: what the two sets of bindings, the page's and the build tools', share.
#pragma once

#include <emscripten/val.h>

#include "xpm_art.h"

namespace kyoso {

// A picture for JavaScript: { width, height, rgba }, the bytes a copy of its own.
emscripten::val Pixels(const RgbaArt& art);

}  // namespace kyoso
