// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_css.h: the field mapping written as CSS, so that the page lays its field out before any
// script runs, on a screen of any shape and size, exactly as the mapping does.
#pragma once

#include <string>

namespace kyoso {

// A style sheet that places and sizes every item, line and runner of the page where
// FieldMapping::Fitting puts it for the size of the page's field, in each arrangement, and the
// note the page shows where it cannot run the game.
//
// What it styles: `#field`, a size container named `field` whose size is the client area, at
// least as tall as FieldMapping::LaidOutSize makes it for the width of the container named `page`
// (the field's width); in it `#board`, which carries the arrangement's scale and origins; every
// button and label by its name as its id, the note by its class `note`, the lines by their names,
// and each runner as `#Image1(i)`, class `runner`. Each item and the note get their place and type
// as custom properties: --region-x and --region-y, the origin of the region; --unit, the length of
// one unit of the place; --left, --top, --width and --height, the place in those units; --points,
// the type's size, and --point, the length of a point. The page's own style sheet turns them into
// `left`, `top`, `width`, `height` and `font-size`, rounded to whole pixels as the mapping rounds.
// Each runner gets its design position (--runner-left, --runner-top), and its `img` of all the
// runners' pictures side by side its own part of them. The board gives the width of the mark of
// the runner cheered for (--mark-width).
std::string FieldCss();

}  // namespace kyoso
