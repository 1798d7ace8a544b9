// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout.h: the race window item by item: where each button, label, line and picture stands on
// the field, in twips, and how it looks. Plain data, so that every front end and tool reads the
// one table.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "race.h"
#include "race_state.h"
#include "twips.h"

namespace kyoso {

// A colour by its red, green and blue, 0 to 255 each.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// A colour of the layout: a fixed one, none at all, or one the desktop chooses.
struct Colour {
    enum class Source { Fixed, None, DesktopHighlight, DesktopHighlightedText };
    Source source;
    Rgb rgb{};
};

constexpr Colour Fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {Colour::Source::Fixed, {red, green, blue}};
}
inline constexpr Colour Transparent{Colour::Source::None};
inline constexpr Colour Highlight{Colour::Source::DesktopHighlight};
inline constexpr Colour HighlightedText{Colour::Source::DesktopHighlightedText};

inline constexpr Colour Blue = Fixed(0, 0, 255);
inline constexpr Colour Red = Fixed(255, 0, 0);
inline constexpr Colour Teal = Fixed(0, 128, 128);
inline constexpr Colour Lavender = Fixed(192, 192, 255);
inline constexpr Colour LightCyan = Fixed(192, 255, 255);

// A text face: the game's Japanese sans-serif at a size, or (points 0) the window's default.
struct Face {
    double points;
    bool bold;
};
inline constexpr Face WindowDefault{0, false};

inline constexpr const char* WindowCaption = "競走";
// What the game is, in a line, for the desktop's assistive technology.
inline constexpr const char* GameSummary = "八匹の動物たちがゴールを目指して走る";
inline constexpr Colour FieldColour = LightCyan;
// The window's own text face, which items without a face of their own inherit.
inline constexpr Face WindowFace{9, false};
// The whole field: every item lies within it, out to the lane numbers' right edge and the
// result boxes' foot. The window shows all of it, scaled to fit (field_mapping.h).
inline constexpr TwipRect FieldExtent{0, 0, 11295, 7455};

// What a press of a button or a tick of a timer runs on the game.
using Operation = void (*)(RaceState&, RandomSource&);

// An operation that draws nothing, in the shape of those that do.
template <void (*operation)(RaceState&)>
void WithoutDraws(RaceState& state, RandomSource&) {
    operation(state);
}

// What the window's Load runs, once, before anything else.
inline constexpr Operation LoadOperation = WithoutDraws<OnLoad>;

struct ButtonItem {
    const char* name;
    const char* caption;
    TwipRect place;
    Face face;
    // What a screen reader says of the button.
    const char* spokenName;
    const char* description;
    // Whether the button can be pressed: the game's own record of it.
    CommandButton WindowModel::*model;
    // What a press runs.
    Operation operation;
};

// "ど　ん" spaces its two kana apart for looks; spoken, it is one word.
// clang-format off
inline constexpr ButtonItem Command1Item{"Command1", "ようーい", {4320, 6480, 1095, 420},
    {12, true}, "ようーい", "走者をスタートラインに並べます", &WindowModel::Command1,
    WithoutDraws<OnReady>};
inline constexpr ButtonItem Command2Item{"Command2", "ど　ん", {5760, 6480, 975, 375},
    {12, true}, "どん", "競走を始めます", &WindowModel::Command2, WithoutDraws<OnGo>};
inline constexpr ButtonItem Command3Item{"Command3", "もう一度", {7440, 6480, 1095, 375},
    WindowDefault, "もう一度", "結果を消して、走者を原っぱに散らします", &WindowModel::Command3,
    OnReset};
// clang-format on

// In focus order.
inline constexpr std::array<ButtonItem, 3> Buttons = {Command1Item, Command2Item, Command3Item};

// Which row of Buttons `item` is: where a front end keeps what it made of it.
constexpr std::size_t ButtonRow(const ButtonItem& item) {
    std::size_t row = 0;
    while (row < Buttons.size() && Buttons[row].model != item.model) {
        ++row;
    }
    return row;
}

struct LabelItem {
    const char* name;
    const char* caption;
    TwipRect place;
    Colour text;
    Colour back;
    bool border;
    Face face;
};

// Whether an item is drawn with a border of its own; a button's is its toolkit's.
constexpr bool HasBorder(const LabelItem& item) {
    return item.border;
}
constexpr bool HasBorder(const ButtonItem&) {
    return false;
}

// The names of the lines, and the credit.
inline constexpr std::array<LabelItem, 3> FieldLabels = {{
    {"Label1", "スタート", {9480, 240, 1095, 375}, Blue, Transparent, false, {12, true}},
    {"Label2", "ゴール", {120, 240, 735, 375}, Red, Transparent, false, {12, true}},
    {"Label14", "© kyoso", {9600, 6840, 1575, 495}, Teal, Transparent, false, {18, false}},
}};

// The lane numbers, by runner. They stand 720 twips apart while lanes are 700, so they drift a
// little below their runners towards the last lane.
inline constexpr auto LaneLabels = std::to_array<LabelItem>({
    {"Label3", "1", {10800, 600, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label4", "2", {10800, 1320, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label5", "3", {10800, 2040, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label6", "4", {10800, 2760, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label7", "5", {10800, 3480, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label8", "6", {10800, 4200, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label9", "7", {10800, 4920, 495, 375}, Blue, Transparent, false, {18, true}},
    {"Label10", "8", {10800, 5640, 495, 375}, Blue, Transparent, false, {18, true}},
});
static_assert(LaneLabels.size() == RunnerCount, "give every runner's lane its number label");

// The headings of the places, by place; each names the result box below it.
inline constexpr auto PlaceHeadings = std::to_array<LabelItem>({
    {"Label11", "１着", {1080, 6360, 735, 375}, Highlight, Lavender, true, {12, true}},
    {"Label12", "２着", {1800, 6360, 735, 375}, Highlight, Lavender, true, {12, true}},
    {"Label13", "３着", {2520, 6360, 735, 375}, Highlight, Lavender, true, {12, true}},
});
static_assert(PlaceHeadings.size() == PlaceCount, "give every place shown its heading");

// The result boxes, by place: each shows the number of the runner that took it.
inline constexpr auto ResultBoxes = std::to_array<LabelItem>({
    {"Label16(0)", "", {1080, 6720, 735, 735}, HighlightedText, Teal, true, {15.75, true}},
    {"Label16(1)", "", {1800, 6720, 735, 735}, HighlightedText, Teal, true, {15.75, true}},
    {"Label16(2)", "", {2520, 6720, 735, 735}, HighlightedText, Teal, true, {15.75, true}},
});
static_assert(ResultBoxes.size() == PlaceCount, "give every place shown its result box");

// A table of labels by the name it goes by.
struct LabelTable {
    const char* name;
    std::span<const LabelItem> items;
};

// Every label, table by table, in the order the window stacks them, the last uppermost.
inline constexpr std::array<LabelTable, 4> LabelTables = {{
    {"FieldLabels", FieldLabels},
    {"LaneLabels", LaneLabels},
    {"PlaceHeadings", PlaceHeadings},
    {"ResultBoxes", ResultBoxes},
}};

// Calls `visit` with every button and label, in the order the window stacks them, the last
// uppermost, and a screen reader reads them: the field's labels, each place's heading with its
// result box, then the buttons.
template <typename Visit>
constexpr void ForEachItem(Visit&& visit) {
    for (const LabelItem& item : FieldLabels) {
        visit(item);
    }
    for (const LabelItem& item : LaneLabels) {
        visit(item);
    }
    for (int place = 0; place < PlaceCount; ++place) {
        visit(PlaceHeadings[place]);
        visit(ResultBoxes[place]);
    }
    for (const ButtonItem& item : Buttons) {
        visit(item);
    }
}

// The window's two timers; neither is drawn.
struct TimerItem {
    const char* name;
    // Its settings: the game's own record of it.
    IntervalTimer WindowModel::*model;
    // What a tick runs.
    Operation operation;
};

inline constexpr TimerItem Timer2Item{"Timer2", &WindowModel::Timer2, OnWanderTick};
inline constexpr TimerItem Timer3Item{"Timer3", &WindowModel::Timer3, OnRaceTick};
inline constexpr std::array<TimerItem, 2> Timers = {Timer2Item, Timer3Item};

struct LineItem {
    const char* name;
    int x;  // both lines are upright
    int top;
    int bottom;
    Colour colour;
};

// Both lines are this many pixels wide at the field's reference size.
inline constexpr int LinePixels = 2;

inline constexpr std::array<LineItem, 2> Lines = {{
    {"Line1", StartLineX, FieldTop, LineBottom, Blue},
    {"Line2", GoalLineX, FieldTop, LineBottom, Red},
}};

// A runner's picture is 480 twips square on the field.
inline constexpr int RunnerTwips = 480;
using XpmArt = const char* const*;

// A runner as the window draws it and a screen reader names it.
struct RunnerLook {
    // 32 by 32 pixels with a transparent surround, compiled in from assets/.
    XpmArt art;
    // The character, as it is spoken.
    const char* character;
};

// By runner (runners.cpp): 1 red monkey with a long tail, 2 pink rabbit with a flower and a
// green skirt, 3 green frog, 4 calico cat with a small bag, 5 brown bear in a red shirt and blue
// overalls, 6 orange-and-white striped cat, 7 yellow chick in a green hood, 8 white cat with
// pink cheeks.
extern const std::array<RunnerLook, RunnerCount> Runners;
// What a screen reader calls the runners together.
inline constexpr const char* RunnersSpokenName = "走者";
extern const XpmArt AppIconArt;

}  // namespace kyoso
