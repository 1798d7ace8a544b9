// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_bindings.cpp: what the build's tools and the page's tests see of the layout through
// embind, beside the game: the layout as JSON, the field's look as the mid-end gives it, the
// page's CSS, the field mapping, and the runners' and the icon's art. Bound into the module for
// Node alone, so that the page's module stays small. What is written as JSON comes through the
// same conversions as the layout's file, parsed here into plain objects.
#include <emscripten/bind.h>

#include <string>

#include "field_css.h"
#include "field_mapping.h"
#include "layout_json.h"
#include "look_json.h"
#include "midend.h"
#include "xpm_art.h"

namespace kyoso {
namespace {

using namespace emscripten;

// A picture for JavaScript: { width, height, rgba }, the bytes a copy of its own.
val Pixels(const RgbaArt& art) {
    val pixels = val::object();
    pixels.set("width", art.width);
    pixels.set("height", art.height);
    pixels.set(
        "rgba",
        val::global("Uint8ClampedArray").new_(typed_memory_view(art.rgba.size(), art.rgba.data())));
    return pixels;
}

// The layout table, the race's numbers and the field mapping's constants, as layout_json.h
// writes them.
std::string LayoutText() {
    return LayoutJson().dump();
}

// Where the item called `name` is drawn; an empty box if there is none of that name.
PixelRect BoxOf(const FieldMapping& mapping, const std::string& name) {
    PixelRect box;
    ForEachItem([&](const auto& item, ItemRow where) {
        if (name == item.name) {
            box = mapping.box(where);
        }
    });
    return box;
}

// The field's look as the mid-end last laid it out, as look_json.h writes it.
val LookObject(const MidEnd& midEnd) {
    return val::global("JSON").call<val>("parse", LookJson(midEnd.look()).dump());
}

}  // namespace

EMSCRIPTEN_BINDINGS(kyoso_layout) {
    function("layoutJson", &LayoutText);
    function("fieldCss", &FieldCss);
    function("lookOf", &LookObject);
    function(
        "iconArt", +[] { return Pixels(DecodeXpm(AppIconArt)); });
    function(
        "runnerArt", +[](int runner) { return Pixels(DecodeXpm(Runners.at(runner).art)); });

    value_object<TwipRect>("TwipRect")
        .field("left", &TwipRect::left)
        .field("top", &TwipRect::top)
        .field("width", &TwipRect::width)
        .field("height", &TwipRect::height);
    value_object<PixelPoint>("PixelPoint").field("x", &PixelPoint::x).field("y", &PixelPoint::y);
    value_object<PixelSize>("PixelSize")
        .field("width", &PixelSize::width)
        .field("height", &PixelSize::height);
    value_object<PixelRect>("PixelRect")
        .field("x", &PixelRect::x)
        .field("y", &PixelRect::y)
        .field("width", &PixelRect::width)
        .field("height", &PixelRect::height);
    class_<FieldMapping>("FieldMapping")
        .constructor<>()
        .class_function("Fitting", &FieldMapping::Fitting)
        .class_function("LaidOutSize", &FieldMapping::LaidOutSize)
        .function("point", &FieldMapping::point)
        .function("size", &FieldMapping::size)
        .function("runnerSide", &FieldMapping::runnerSide)
        .function("box", &BoxOf)
        // Where the line of that row of Lines is drawn.
        .function(
            "line",
            +[](const FieldMapping& mapping, int row) { return mapping.line(Lines.at(row)); });
}

}  // namespace kyoso
