// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// page_layout.h: the layout table as a JavaScript object for the page, its colours resolved for
// the web and its pictures as pixels.
#pragma once

#include <emscripten/val.h>

namespace kyoso {

// The whole table, item group by item group, in the layout's own names and twips:
// { caption, summary, fieldColour, windowFace, fieldExtent, buttons, fieldLabels, laneLabels,
//   placeHeadings, resultBoxes, lines, linePixels, runnerTwips, runners, runnersSpokenName }.
// Colours are CSS colours ("transparent" for none); faces { points, bold }; places
// { left, top, width, height }; each runner { name, art } with its art as 32 by 32 RGBA bytes.
emscripten::val PageLayout();

// The game's icon as RGBA bytes, with its width and height: { width, height, rgba }.
emscripten::val IconArt();

}  // namespace kyoso
