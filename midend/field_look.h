// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_look.h: the field as a front end draws it at one size: every item with its whole look, in
// the order a screen reader reads them, the lines and the runners. A front end makes its widgets
// or elements from this and decides nothing of its own.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "colours.h"
#include "field_mapping.h"
#include "layout.h"

namespace kyoso {

// The index of no runner.
inline constexpr int NoRunner = -1;

// A text face as it is drawn.
struct Font {
    // The faces to draw it in, best first: the first the device has, else its sans-serif.
    std::span<const char* const> families;
    double points;  // at the scale it is drawn at
    bool bold;
};

// A label or a button as it is drawn.
struct ItemLook {
    enum class Kind : std::uint8_t {
        Label,
        Heading,  // a label that names the item just after it
        Button,
    };
    Kind kind;
    ItemRow where;
    // The game's name for it, such as "Command1" or "Label16(0)".
    const char* name;
    // The text it shows when the game starts; a result box's changes with the scene.
    const char* words;
    // What a screen reader calls it; empty where a heading read just before it names it.
    const char* spokenName;
    // What a screen reader says it does; empty for a label.
    const char* description;
    PixelRect box;
    Font font;
    // How its text stands across its box; down, centred.
    Alignment align;
    // Its text's colour, legible on its back; none for a button, which its toolkit draws.
    std::optional<Rgb> text;
    // A button's caption while it cannot be pressed; none for a label.
    std::optional<Rgb> disabledText;
    // Its own back; none where the field shows through, or the toolkit draws it.
    std::optional<Rgb> back;
    // Its border: a single line this many pixels wide in `borderColour`; 0 for none.
    int borderWidth;
    Rgb borderColour;
    // The runner it stands for, marked with it while the player cheers for that runner: its
    // lane's number. NoRunner for the rest.
    int runner = NoRunner;
};

struct LineLook {
    const char* name;
    PixelRect box;
    Rgb colour;
};

// The line a page shows over the field where it cannot run the game: its words, centred and
// wrapped within its box, `inset` pixels inside a frame `borderWidth` pixels wide.
struct NoteLook {
    const char* words;
    PixelRect box;
    Font font;
    Rgb text;
    Rgb back;
    int borderWidth;
    Rgb borderColour;
    int inset;
};

// What is drawn over what, from the bottom up: the field's colour lies beneath them all.
enum class Layer : std::uint8_t {
    StartAndGoal,  // the start and goal lines
    Pictures,      // the runners in lane order, a later one in front, each with its mark beneath
                   // it: beneath the items, so that a runner passes behind a place's heading at
                   // the field's foot, and the field is drawn with its runners in one pass
    Items,         // every button and label, in the look's order, each lane's number with its mark
    Note,          // the page's line where it cannot run the game
};
inline constexpr std::array<Layer, 4> Stacking = {Layer::StartAndGoal, Layer::Pictures,
                                                  Layer::Items, Layer::Note};

// The whole field at one size of its client area.
struct FieldLook {
    FieldMapping mapping;
    Rgb fieldColour;
    // The window's own face, which a front end sets on the window itself.
    Font windowFont;
    // Every button and label, in the order of ForEachItem.
    std::vector<ItemLook> items;
    // By row of Lines.
    std::array<LineLook, Lines.size()> lines;
    // The side of each runner's square picture.
    int runnerSide = 0;
    // The mark of the runner cheered for, and of its lane's number: a frame this many pixels wide
    // in this colour, which stands out from the field, just outside the runner's picture and just
    // inside its lane number's box.
    int markWidth = 0;
    Rgb markColour;
    FramePlace runnerMark = RunnerMarkPlace;
    FramePlace laneMark = LaneMarkPlace;
    // Bold type whose face has no bold and which its toolkit draws no thicker than regular has its
    // outline stroked this share of its size wide.
    double boldStroke = SyntheticBoldStroke;
    // What a screen reader calls the runners together, and each of them.
    const char* runnersName;
    std::array<std::string, RunnerCount> runnerNames;
    // The least client area the field is laid out for at this width: a front end keeps its
    // client no smaller, or scrolls.
    PixelSize leastClient;
    // What is drawn over what, from the bottom up.
    std::array<Layer, Stacking.size()> stacking = Stacking;
    NoteLook note;
};

// The outer edge of a frame `width` pixels wide that stands at `place` against `box`.
constexpr PixelRect FrameAround(const PixelRect& box, FramePlace place, int width) {
    const int out = place == FramePlace::Outside ? width : 0;
    return {box.x - out, box.y - out, box.width + 2 * out, box.height + 2 * out};
}

// The field laid out for a client area of `client` logical pixels, in the colours of `desktop`.
FieldLook LookOf(PixelSize client, const DesktopColours& desktop);

}  // namespace kyoso
