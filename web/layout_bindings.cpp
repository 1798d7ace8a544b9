// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_bindings.cpp: what the build's tools and the page's tests see of the layout through
// embind, beside the game: the layout as JSON, the field's look as the mid-end gives it, the
// page's CSS, the field mapping, and the runners' and the icon's art. Bound into the module for
// Node alone, so that the page's module stays small.
#include <emscripten/bind.h>

#include <optional>
#include <string>

#include "field_css.h"
#include "field_mapping.h"
#include "layout_json.h"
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

val Js(Rgb colour) {
    val rgb = val::array();
    for (const int channel : {colour.red, colour.green, colour.blue}) {
        rgb.call<void>("push", channel);
    }
    return rgb;
}
val Js(const std::optional<Rgb>& colour) {
    return colour ? Js(*colour) : val::null();
}
val Js(const PixelRect& r) {
    val box = val::object();
    box.set("x", r.x);
    box.set("y", r.y);
    box.set("width", r.width);
    box.set("height", r.height);
    return box;
}
val Js(const Font& font) {
    val families = val::array();
    for (const char* family : font.families) {
        families.call<void>("push", std::string(family));
    }
    val js = val::object();
    js.set("families", families);
    js.set("points", font.points);
    js.set("bold", font.bold);
    return js;
}

// The field's look as the mid-end last laid it out, as a plain object: every item in its order,
// with its table by name, its words, spoken name and description, box, font, colours, border and
// runner; the lines' boxes and colours; the runners' size, mark and spoken names.
val LookObject(const MidEnd& midEnd) {
    const FieldLook& look = midEnd.look();
    val items = val::array();
    for (const ItemLook& item : look.items) {
        val js = val::object();
        constexpr const char* kinds[] = {"label", "heading", "button"};
        js.set("kind", kinds[static_cast<int>(item.kind)]);
        js.set("table", item.where.table == ItemTable::Button
                            ? "Buttons"
                            : LabelTableOf(item.where.table).name);
        js.set("row", item.where.row);
        js.set("name", std::string(item.name));
        js.set("words", std::string(item.words));
        js.set("spokenName", std::string(item.spokenName));
        js.set("description", std::string(item.description));
        js.set("box", Js(item.box));
        js.set("font", Js(item.font));
        js.set("text", Js(item.text));
        js.set("disabledText", Js(item.disabledText));
        js.set("back", Js(item.back));
        js.set("borderWidth", item.borderWidth);
        js.set("borderColour", Js(item.borderColour));
        js.set("runner", item.runner);
        items.call<void>("push", js);
    }
    val lines = val::array();
    for (const LineLook& line : look.lines) {
        val js = val::object();
        js.set("name", std::string(line.name));
        js.set("box", Js(line.box));
        js.set("colour", Js(line.colour));
        lines.call<void>("push", js);
    }
    val runnerNames = val::array();
    for (const std::string& name : look.runnerNames) {
        runnerNames.call<void>("push", name);
    }
    val js = val::object();
    js.set("fieldColour", Js(look.fieldColour));
    js.set("windowFont", Js(look.windowFont));
    js.set("items", items);
    js.set("lines", lines);
    js.set("runnerSide", look.runnerSide);
    js.set("markWidth", look.markWidth);
    js.set("markColour", Js(look.markColour));
    js.set("runnersName", std::string(look.runnersName));
    js.set("runnerNames", runnerNames);
    return js;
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
