// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// page_layout.cpp: the layout table turned into the page's terms.
#include "page_layout.h"

#include <array>
#include <cstdio>
#include <string>

#include "layout.h"
#include "spoken.h"
#include "web_colours.h"
#include "xpm_art.h"

namespace kyoso {
namespace {

using emscripten::val;

// Text in UTF-8, as the layout holds it: embind decodes a std::string so, a bare char* byte by
// byte.
std::string Text(const char* utf8) {
    return utf8;
}

// As CSS writes it: "#rrggbb".
std::string Css(Rgb c) {
    // Eight chars hold '#', six hex digits and the terminator; each channel is one byte, so "%02x"
    // always gives exactly two digits, and {0, 0, 128} becomes "#000080".
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", c.red, c.green, c.blue);
    return hex.data();
}

// The place stays in twips, under the same four keys TwipRect has, for the page to scale itself.
val Place(const TwipRect& r) {
    val place = val::object();
    place.set("left", r.left);
    place.set("top", r.top);
    place.set("width", r.width);
    place.set("height", r.height);
    return place;
}

// Only the size in points and the boldness are carried over to the page.
val FaceOf(const Face& f) {
    val face = val::object();
    face.set("points", f.points);
    face.set("bold", f.bold);
    return face;
}

// The art may be a temporary, as in RunnerList and IconArt, because the typed array is built from
// the vector's memory and does not keep a view of it; a picture DecodeXpm rejected comes out as
// width 0, height 0 and an empty array.
val Pixels(const RgbaArt& art) {
    val pixels = val::object();
    pixels.set("width", art.width);
    pixels.set("height", art.height);
    // A copy, so that the bytes outlive this call.
    pixels.set("rgba", val::global("Uint8ClampedArray")
                           .new_(emscripten::typed_memory_view(art.rgba.size(), art.rgba.data())));
    return pixels;
}

// Written as a template so that one function serves each label group, whatever its length.
template <std::size_t N>
val Labels(const std::array<LabelItem, N>& items) {
    val labels = val::array();
    for (const LabelItem& item : items) {
        // Text is judged against the colour it will really sit on: a label with no back of its own
        // shows the field through it, so the field's colour stands in.
        const Rgb back = item.back.source == Colour::Source::None ? WebColour(FieldColour)
                                                                  : WebColour(item.back);
        val label = val::object();
        label.set("name", Text(item.name));
        label.set("caption", Text(item.caption));
        label.set("place", Place(item.place));
        label.set("text", Css(LegibleText(item.text, back)));
        // The back itself is written as "transparent" rather than the field's colour, so the
        // page's field shows through.
        label.set("back", item.back.source == Colour::Source::None ? std::string("transparent")
                                                                   : Css(back));
        label.set("border", item.border);
        label.set("face", FaceOf(item.face));
        // Pushing in turn keeps the table's order in the array.
        labels.call<void>("push", label);
    }
    return labels;
}

// Buttons carry no colours here, only their text, place and face, with the spoken name and
// description passed through as text.
val ButtonList() {
    val buttons = val::array();
    for (const ButtonItem& item : Buttons) {
        val button = val::object();
        button.set("name", Text(item.name));
        button.set("caption", Text(item.caption));
        button.set("place", Place(item.place));
        button.set("face", FaceOf(item.face));
        button.set("spokenName", Text(item.spokenName));
        button.set("description", Text(item.description));
        buttons.call<void>("push", button);
    }
    return buttons;
}

// The line's x, top and bottom stay in twips; only its colour is resolved for the web.
val LineList() {
    val lines = val::array();
    for (const LineItem& item : Lines) {
        val line = val::object();
        line.set("name", Text(item.name));
        line.set("x", item.x);
        line.set("top", item.top);
        line.set("bottom", item.bottom);
        line.set("colour", Css(WebColour(item.colour)));
        lines.call<void>("push", line);
    }
    return lines;
}

// Every call decodes each runner's XPM art afresh.
val RunnerList() {
    val runners = val::array();
    for (int i = 0; i < RunnerCount; ++i) {
        val runner = val::object();
        runner.set("name", RunnerName(i));
        runner.set("art", Pixels(DecodeXpm(Runners[i].art)));
        runners.call<void>("push", runner);
    }
    return runners;
}

}  // namespace

// A new object is built on every call, under the keys page_layout.h lists.
val PageLayout() {
    val layout = val::object();
    layout.set("caption", Text(WindowCaption));
    layout.set("summary", Text(GameSummary));
    layout.set("fieldColour", Css(WebColour(FieldColour)));
    layout.set("windowFace", FaceOf(WindowFace));
    layout.set("fieldExtent", Place(FieldExtent));
    layout.set("buttons", ButtonList());
    layout.set("fieldLabels", Labels(FieldLabels));
    layout.set("laneLabels", Labels(LaneLabels));
    layout.set("placeHeadings", Labels(PlaceHeadings));
    layout.set("resultBoxes", Labels(ResultBoxes));
    layout.set("lines", LineList());
    // The line's thickness in pixels and the runner's side in twips pass through unchanged.
    layout.set("linePixels", LinePixels);
    layout.set("runnerTwips", RunnerTwips);
    layout.set("runners", RunnerList());
    layout.set("runnersSpokenName", Text(RunnersSpokenName));
    return layout;
}

val IconArt() {
    return Pixels(DecodeXpm(AppIconArt));
}

}  // namespace kyoso
