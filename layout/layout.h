// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout.h: the race window item by item: where each button, label, line and picture stands on
// the field, in twips, and how it looks. Plain data, so that every front end and tool reads the
// one table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

inline constexpr Colour Black = Fixed(0, 0, 0);
inline constexpr Colour White = Fixed(255, 255, 255);
inline constexpr Colour Blue = Fixed(0, 0, 255);
inline constexpr Colour Red = Fixed(255, 0, 0);
inline constexpr Colour Teal = Fixed(0, 128, 128);
inline constexpr Colour Lavender = Fixed(192, 192, 255);
inline constexpr Colour LightCyan = Fixed(192, 255, 255);

// A text face: the game's Japanese sans-serif at a size, or (points 0) the window's default.
struct Face {
    double points;
    bool bold;

    bool operator==(const Face&) const = default;
};
inline constexpr Face WindowDefault{0, false};

// How a text stands in its box across; down, it is always centred.
enum class Alignment : std::uint8_t { Start, Centre, End };
// Every label's and button's text, centred across its box.
inline constexpr Alignment TextAlignment = Alignment::Centre;

// How much bold type is thickened where the face has no bold of its own and the toolkit draws it
// no thicker than regular: its outline stroked this share of the type's size wide, as much as
// toolkits themselves thicken small type.
inline constexpr double SyntheticBoldStroke = 1.0 / 24;

// The game's Japanese sans-serif: the classic Windows face, then the faces of the same kind that
// other systems have, best first. Each has kana, the kanji of the game in their Japanese forms,
// and Latin digits, so that no glyph falls through to a face of another script. A front end
// takes the first its device has, or its system's sans-serif where it has none.
inline constexpr auto FontFamilies = std::to_array<const char*>({
    "ＭＳ Ｐゴシック",
    "MS PGothic",
    "Hiragino Kaku Gothic ProN",
    "Hiragino Sans",
    "Yu Gothic",
    "Meiryo",
    "IPAPGothic",
    "VL PGothic",
    "Noto Sans CJK JP",
    "Noto Sans JP",
    "IPAexGothic",
    "TakaoPGothic",
    "IPAGothic",
    "Droid Sans Japanese",
});

inline constexpr const char* WindowCaption = "競走";
// What a button that looks alive says to a screen reader before the game can take its press, and
// the line a page shows where it cannot run the game at all.
inline constexpr const char* NotReadyDescription = "準備中です";
// The line a page shows over its field where it cannot run the game at all: black on white in a
// black frame, in front of everything, as a notice of the browser's own would stand.
inline constexpr const char* NeedsScriptNote = "この競走には JavaScript が必要です";
inline constexpr Face NoteFace{12, false};
inline constexpr Colour NoteText = Black;
inline constexpr Colour NoteBack = White;
inline constexpr Colour NoteBorder = Black;
// The caption of a button that cannot be pressed: no text to read, but told apart from a live
// one's at a glance.
inline constexpr Colour DisabledCaption = Fixed(160, 160, 160);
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

// `operation`, which draws nothing, as an Operation: it leaves the random source alone.
template <void (*operation)(RaceState&)>
void Deterministic(RaceState& state, RandomSource&) {
    operation(state);
}

// What the window's Load runs, once, before anything else.
inline constexpr Operation LoadOperation = Deterministic<OnLoad>;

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
    Deterministic<OnReady>};
inline constexpr ButtonItem Command2Item{"Command2", "ど　ん", {5760, 6480, 975, 375},
    {12, true}, "どん", "競走を始めます", &WindowModel::Command2, Deterministic<OnGo>};
inline constexpr ButtonItem Command3Item{"Command3", "もう一度", {7440, 6480, 1095, 375},
    WindowDefault, "もう一度", "結果を消して、走者を原っぱに散らします", &WindowModel::Command3,
    OnReset};
// clang-format on

// In focus order.
inline constexpr std::array<ButtonItem, 3> Buttons = {Command1Item, Command2Item, Command3Item};

struct LabelItem {
    const char* name;
    const char* caption;
    TwipRect place;
    Colour text;
    Colour back;    // Transparent: the field shows through
    Colour border;  // a single line in this colour; Transparent for none
    Face face;
};

// Whether an item is drawn with a border of its own; a button's is its toolkit's.
constexpr bool HasBorder(const LabelItem& item) {
    return item.border.source != Colour::Source::None;
}
constexpr bool HasBorder(const ButtonItem&) {
    return false;
}

// The names of the lines, and the credit.
inline constexpr std::array<LabelItem, 3> FieldLabels = {{
    {"Label1", "スタート", {9480, 240, 1095, 375}, Blue, Transparent, Transparent, {12, true}},
    {"Label2", "ゴール", {120, 240, 735, 375}, Red, Transparent, Transparent, {12, true}},
    {"Label14", "© kyoso", {9600, 6840, 1575, 495}, Teal, Transparent, Transparent, {18, false}},
}};

// The lane numbers, by runner. They stand 720 twips apart while lanes are 700, so they drift a
// little below their runners towards the last lane.
inline constexpr auto LaneLabels = std::to_array<LabelItem>({
    {"Label3", "1", {10800, 600, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label4", "2", {10800, 1320, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label5", "3", {10800, 2040, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label6", "4", {10800, 2760, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label7", "5", {10800, 3480, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label8", "6", {10800, 4200, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label9", "7", {10800, 4920, 495, 375}, Blue, Transparent, Transparent, {18, true}},
    {"Label10", "8", {10800, 5640, 495, 375}, Blue, Transparent, Transparent, {18, true}},
});
static_assert(LaneLabels.size() == RunnerCount, "give every runner's lane its number label");

// The headings of the places, by place; each names the result box below it.
inline constexpr auto PlaceHeadings = std::to_array<LabelItem>({
    {"Label11", "１着", {1080, 6360, 735, 375}, Highlight, Lavender, Black, {12, true}},
    {"Label12", "２着", {1800, 6360, 735, 375}, Highlight, Lavender, Black, {12, true}},
    {"Label13", "３着", {2520, 6360, 735, 375}, Highlight, Lavender, Black, {12, true}},
});
static_assert(PlaceHeadings.size() == PlaceCount, "give every place shown its heading");

// The result boxes, by place: each shows the number of the runner that took it.
inline constexpr auto ResultBoxes = std::to_array<LabelItem>({
    {"Label16(0)", "", {1080, 6720, 735, 735}, HighlightedText, Teal, Black, {15.75, true}},
    {"Label16(1)", "", {1800, 6720, 735, 735}, HighlightedText, Teal, Black, {15.75, true}},
    {"Label16(2)", "", {2520, 6720, 735, 735}, HighlightedText, Teal, Black, {15.75, true}},
});
static_assert(ResultBoxes.size() == PlaceCount, "give every place shown its result box");

// What came of the runner the player cheered for, told in the middle of the field as the race
// ends, where nothing else then stands: its place, and how the picks of the session have fared.
// Empty at other times, and in a race with no pick.
inline constexpr auto PickLines = std::to_array<LabelItem>({
    {"Label17", "", {1500, 2760, 8000, 420}, Highlight, Transparent, Transparent, {12, true}},
    {"Label18", "", {1500, 3300, 8000, 420}, Highlight, Transparent, Transparent, {12, true}},
});

// The runner the player cheers for is marked, its picture and its lane's number, by a frame this
// many pixels wide at the field's reference size, in the desktop's colour for what is selected,
// made to stand out from the field at 3 to 1: the measure for a mark that is not text.
inline constexpr int MarkPixels = 2;
inline constexpr Colour MarkColour = Highlight;
inline constexpr double MarkContrast = 3.0;

// Where a frame stands against the box it marks: just outside it, or just inside it.
enum class FramePlace : std::uint8_t { Outside, Inside };
// The runner's picture is framed just outside, so that the frame hides none of it; its lane's
// number just inside its box, which the classic field's right edge meets.
inline constexpr FramePlace RunnerMarkPlace = FramePlace::Outside;
inline constexpr FramePlace LaneMarkPlace = FramePlace::Inside;

// The tables of items, each named by the kind of item in it: labels of four kinds, or buttons.
enum class ItemTable : std::uint8_t {
    FieldLabel,
    LaneLabel,
    PlaceHeading,
    ResultBox,
    PickLine,
    Button,
};
inline constexpr std::size_t ItemTableCount = 6;

// An item by its table and its row there: where a front end keeps what it made of it, and where
// an arrangement keeps its place.
struct ItemRow {
    ItemTable table;
    int row;

    bool operator==(const ItemRow&) const = default;
};

// A table of labels, by its place among the tables and the name it goes by.
struct LabelTable {
    ItemTable table;
    const char* name;
    std::span<const LabelItem> items;
    // Where the rows of this table are headings, the table whose rows they name, row for row:
    // each is read just before the row it names, which has no spoken name of its own.
    std::optional<ItemTable> heads;
};

// Every table of labels, in the order of ItemTable. A new table takes its value in ItemTable and
// its row here, and its placements in every arrangement (arrangements.h, which asks for them).
inline constexpr auto LabelTables = std::to_array<LabelTable>({
    {ItemTable::FieldLabel, "FieldLabels", FieldLabels, std::nullopt},
    {ItemTable::LaneLabel, "LaneLabels", LaneLabels, std::nullopt},
    {ItemTable::PlaceHeading, "PlaceHeadings", PlaceHeadings, ItemTable::ResultBox},
    {ItemTable::ResultBox, "ResultBoxes", ResultBoxes, std::nullopt},
    {ItemTable::PickLine, "PickLines", PickLines, std::nullopt},
});

// Whether every table stands in its place, and each heading names a table of as many rows.
constexpr bool LabelTablesInOrder() {
    if (LabelTables.size() + 1 != ItemTableCount) {
        return false;
    }
    for (std::size_t t = 0; t < LabelTables.size(); ++t) {
        const LabelTable& table = LabelTables[t];
        if (static_cast<std::size_t>(table.table) != t ||
            (table.heads && LabelTables[static_cast<std::size_t>(*table.heads)].items.size() !=
                                table.items.size())) {
            return false;
        }
    }
    return true;
}
static_assert(LabelTablesInOrder(),
              "list every table of labels in the order of ItemTable, each heading as many rows as "
              "the table it names");

constexpr const LabelTable& LabelTableOf(ItemTable table) {
    return LabelTables[static_cast<std::size_t>(table)];
}

// How many rows `table` has.
constexpr std::size_t RowCount(ItemTable table) {
    return table == ItemTable::Button ? Buttons.size() : LabelTableOf(table).items.size();
}

// Whether the rows of `table` are named by the headings of another.
constexpr bool IsHeaded(ItemTable table) {
    for (const LabelTable& other : LabelTables) {
        if (other.heads == table) {
            return true;
        }
    }
    return false;
}

// Calls `visit(item, where)` with every label and button and its table and row, in the order a
// screen reader reads them and every front end makes them: table by table, each heading just
// before the row it names, the buttons last.
template <typename Visit>
constexpr void ForEachItem(Visit&& visit) {
    for (const LabelTable& table : LabelTables) {
        if (IsHeaded(table.table)) {
            continue;
        }
        for (std::size_t row = 0; row < table.items.size(); ++row) {
            visit(table.items[row], ItemRow{table.table, static_cast<int>(row)});
            if (table.heads) {
                visit(LabelTableOf(*table.heads).items[row],
                      ItemRow{*table.heads, static_cast<int>(row)});
            }
        }
    }
    for (std::size_t row = 0; row < Buttons.size(); ++row) {
        visit(Buttons[row], ItemRow{ItemTable::Button, static_cast<int>(row)});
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
