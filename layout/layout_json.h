// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_json.h: the layout table, the field mapping's constants and the race's numbers as JSON,
// one walk over the tables for every reader: the scripts, the web page's build and its tests. The
// keys are the C++ names.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "layout.h"
#include "pixels.h"

namespace kyoso {

// How the layout's types read as JSON, for whatever writes them, found by nlohmann's conversions:
// rectangles and sizes by their fields, a colour as its red, green and blue.
void to_json(nlohmann::ordered_json& json, const TwipRect& r);
void to_json(nlohmann::ordered_json& json, const PixelRect& r);
void to_json(nlohmann::ordered_json& json, const PixelSize& size);
void to_json(nlohmann::ordered_json& json, const Rgb& c);
void to_json(nlohmann::ordered_json& json, const Face& face);

// The whole table, item by item with its place, colours and face, and each label's colours as
// drawn where no desktop chooses them, as on a web page (`drawn`: `text` and `back`). With
// `client`, also where the window draws everything at that size (AtClient).
nlohmann::ordered_json LayoutJson(std::optional<PixelSize> client = std::nullopt);

}  // namespace kyoso
