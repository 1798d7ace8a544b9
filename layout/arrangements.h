// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// arrangements.h: how the field is arranged on screens of every shape. On a landscape screen
// large enough for every text to read, the window's own arrangement; on a screen held upright,
// the race runs up the screen with the results and buttons in a band below, at touch size; on a
// landscape screen too small for that, the field keeps its shape with that band at its right.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "layout.h"

namespace kyoso {

enum class Arrangement : std::uint8_t { Classic, Upright, Sideways };

// Where an item stands in an arrangement, and its face there.
struct Placement {
    enum class Region : std::uint8_t {
        Field,   // on the field, scaled with it: `place` in the field's twips
        Band,    // in the band of results and buttons, at touch size: `place` in twips at 15 to
                 // the pixel, whatever the field's scale
        Middle,  // over the field, at touch size as in the band, from the middle of the field's
                 // region: for a text too long to read on a phone at the field's scale
    };
    Region region;
    TwipRect place;
    Face face;

    // The face it is drawn in, before any scale: its own, or the window's where it has none.
    constexpr const Face& drawnFace() const { return face.points > 0 ? face : WindowFace; }
};

// A rectangle given in pixels at touch size, as twips.
constexpr TwipRect Px(int x, int y, int width, int height) {
    constexpr int t = static_cast<int>(TwipsPerPixel);
    return {x * t, y * t, width * t, height * t};
}

// The placements of one table's rows, in row order.
using Placements = std::span<const Placement>;

// One arrangement: the places of every table's items, and the shape of its field and band.
struct ArrangementTable {
    Arrangement arrangement;
    const char* name;
    // The race runs up the screen: a point of the field at (x, y) stands at (y, x), so that the
    // start line lies across the foot of the screen and the goal line across its head.
    bool upright;
    // The part of the field, in the field's twips (after turning it upright), that the field's
    // region shows, as large as it fits.
    TwipRect field;
    // The band's size in pixels at touch size, and where it stands: below the field, centred, or
    // to its right, centred. None in the classic arrangement.
    enum class Band : std::uint8_t { None, Below, Right };
    Band band;
    int bandWidth;
    int bandHeight;
    // By ItemTable, each table's placements row by row.
    std::array<Placements, ItemTableCount> places;
};

namespace arrangement_detail {

constexpr Placement Field(TwipRect place, Face face) {
    return {Placement::Region::Field, place, face};
}
constexpr Placement Band(TwipRect place, Face face) {
    return {Placement::Region::Band, place, face};
}
constexpr Placement Middle(TwipRect place, Face face) {
    return {Placement::Region::Middle, place, face};
}

// The classic arrangement: every item where the layout's tables put it.
template <typename Item, std::size_t N>
constexpr std::array<Placement, N> AsLaidOut(const std::array<Item, N>& items) {
    std::array<Placement, N> places{};
    for (std::size_t i = 0; i < N; ++i) {
        places[i] = Field(items[i].place, items[i].face);
    }
    return places;
}

// Upright and sideways the field may be drawn at as little as 0.43 of its reference size, on a
// phone of 320 by 480 held either way: there the names of the lines and the lane numbers grow
// from 12 and 18 points to 21, which reads at 12 pixels or more, each in a box with room for its
// text spaced out by an eighth and a line and a half high, as a reader may space it; "もう一度"
// takes the 12 points of the other buttons, at its own weight.
inline constexpr Face LineNameFace{21, true};
inline constexpr Face LaneNumberFace{21, true};
inline constexpr Face AgainFace{12, false};
inline constexpr int LineNameWidth = 1900;
inline constexpr int LineNameHeight = 630;
inline constexpr int LaneNumberHeight = 630;

// Upright, each lane's number stands under its lane, below the runners lined up at the start.
constexpr std::array<Placement, RunnerCount> UprightLaneLabels() {
    std::array<Placement, RunnerCount> places{};
    for (int i = 0; i < RunnerCount; ++i) {
        places[i] =
            Field({LaneTop0 + LaneStep * i + RunnerTwips / 2 - 300, 10480, 600, LaneNumberHeight},
                  LaneNumberFace);
    }
    return places;
}

// Sideways, each lane's number stands at the field's right as in the classic arrangement, in a
// box as much taller as its type, on the same middle.
constexpr std::array<Placement, RunnerCount> SidewaysLaneLabels() {
    std::array<Placement, RunnerCount> places{};
    for (int i = 0; i < RunnerCount; ++i) {
        const TwipRect& classic = LaneLabels[i].place;
        places[i] = Field({classic.left, classic.top + (classic.height - LaneNumberHeight) / 2,
                           classic.width, LaneNumberHeight},
                          LaneNumberFace);
    }
    return places;
}

// A row of the place headings, or of the result boxes, side by side from `left`, each `width`
// wide and sharing its border with the next, as the window's own do.
constexpr std::array<Placement, PlaceCount> SideBySide(
    const std::array<LabelItem, PlaceCount>& items, int left, int top, int width, int height) {
    std::array<Placement, PlaceCount> places{};
    for (int p = 0; p < PlaceCount; ++p) {
        places[p] = Band(Px(left + (width - 1) * p, top, width, height), items[p].face);
    }
    return places;
}

// The classic arrangement, the window's own.
inline constexpr auto ClassicButtons = AsLaidOut(Buttons);
inline constexpr auto ClassicFieldLabels = AsLaidOut(FieldLabels);
inline constexpr auto ClassicLaneLabels = AsLaidOut(LaneLabels);
inline constexpr auto ClassicPlaceHeadings = AsLaidOut(PlaceHeadings);
inline constexpr auto ClassicResultBoxes = AsLaidOut(ResultBoxes);
inline constexpr auto ClassicPickLines = AsLaidOut(PickLines);

// Upright: the field turned up runs from the goal's name at its head to the start's name at its
// foot, across the lanes; the band below it, 320 pixels wide with 8 to spare at each side, holds
// the results with the credit beside them, and the three buttons side by side, each 96 by 44
// pixels and 8 apart.
inline constexpr auto UprightButtons = std::to_array<Placement>({
    Band(Px(8, 80, 96, 44), Command1Item.face),
    Band(Px(112, 80, 96, 44), Command2Item.face),
    Band(Px(216, 80, 96, 44), AgainFace),
});
inline constexpr auto UprightFieldLabels = std::to_array<Placement>({
    Field({2590, 11130, LineNameWidth, LineNameHeight}, LineNameFace),  // スタート
    Field({2590, -420, LineNameWidth, LineNameHeight}, LineNameFace),   // ゴール
    Band(Px(182, 6, 130, 68), FieldLabels[2].face),                     // the credit
});
inline constexpr auto UprightLanes = UprightLaneLabels();
inline constexpr auto UprightPlaceHeadings = SideBySide(PlaceHeadings, 8, 6, 56, 25);
inline constexpr auto UprightResultBoxes = SideBySide(ResultBoxes, 8, 30, 56, 44);
// Held either way, across the middle of the field and at touch size, as the field's scale would
// shrink them past reading on a phone: the longer of the two lines, the tally of a long session,
// takes some 23 characters, which at 12 pixels spaced out by an eighth fill 260 of the 280
// pixels they have, clear of the lane numbers sideways, each box a line and a half high.
inline constexpr Face PickLineOnAPhone{9, true};
inline constexpr auto PickLinesOnAPhone = std::to_array<Placement>({
    Middle(Px(-140, -26, 280, 24), PickLineOnAPhone),
    Middle(Px(-140, 2, 280, 24), PickLineOnAPhone),
});

// Sideways: the field as the window lays it out, from the names of the lines to the lowest a
// runner goes; the band at its right holds the results, the three buttons one above another,
// each 138 by 44 pixels and 8 apart, and the credit.
inline constexpr auto SidewaysButtons = std::to_array<Placement>({
    Band(Px(6, 80, 138, 44), Command1Item.face),
    Band(Px(6, 132, 138, 44), Command2Item.face),
    Band(Px(6, 184, 138, 44), AgainFace),
});
inline constexpr auto SidewaysFieldLabels = std::to_array<Placement>({
    Field({StartLineX - LineNameWidth / 2, -160, LineNameWidth, LineNameHeight},
          LineNameFace),                                   // スタート, over its line
    Field({0, -160, 1500, LineNameHeight}, LineNameFace),  // ゴール
    Band(Px(6, 236, 138, 34), FieldLabels[2].face),        // the credit
});
inline constexpr auto SidewaysLanes = SidewaysLaneLabels();
inline constexpr auto SidewaysPlaceHeadings = SideBySide(PlaceHeadings, 6, 0, 47, 25);
inline constexpr auto SidewaysResultBoxes = SideBySide(ResultBoxes, 6, 24, 47, 44);

}  // namespace arrangement_detail

// By Arrangement.
inline constexpr std::array<ArrangementTable, 3> Arrangements = [] {
    using namespace arrangement_detail;
    const ArrangementTable classic{
        Arrangement::Classic,
        "classic",
        false,
        FieldExtent,
        ArrangementTable::Band::None,
        0,
        0,
        {ClassicFieldLabels, ClassicLaneLabels, ClassicPlaceHeadings, ClassicResultBoxes,
         ClassicPickLines, ClassicButtons},
    };
    const ArrangementTable upright{
        Arrangement::Upright,
        "upright",
        true,
        {400, -420, 6280, 12180},
        ArrangementTable::Band::Below,
        320,
        128,
        {UprightFieldLabels, UprightLanes, UprightPlaceHeadings, UprightResultBoxes,
         PickLinesOnAPhone, UprightButtons},
    };
    const ArrangementTable sideways{
        Arrangement::Sideways,
        "sideways",
        false,
        {0, -160, FieldExtent.width, 6640},
        ArrangementTable::Band::Right,
        150,
        270,
        {SidewaysFieldLabels, SidewaysLanes, SidewaysPlaceHeadings, SidewaysResultBoxes,
         PickLinesOnAPhone, SidewaysButtons},
    };
    return std::array<ArrangementTable, 3>{classic, upright, sideways};
}();

// Where a page that cannot run the game says so, in every arrangement: over the middle of the
// field at touch size, in a box as wide as the narrowest phone allows and two lines high, its text
// kept this far inside its frame.
inline constexpr Placement NotePlacement{Placement::Region::Middle, Px(-150, -36, 300, 72),
                                         NoteFace};
inline constexpr int NoteInsetPixels = 8;

// Whether every arrangement places every row of every table, and lists them in the order of
// Arrangement.
constexpr bool EveryItemPlaced() {
    for (std::size_t a = 0; a < Arrangements.size(); ++a) {
        if (static_cast<std::size_t>(Arrangements[a].arrangement) != a) {
            return false;
        }
        for (std::size_t t = 0; t < ItemTableCount; ++t) {
            if (Arrangements[a].places[t].size() != RowCount(static_cast<ItemTable>(t))) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EveryItemPlaced(),
              "give every row of every table its placement in every arrangement, and keep "
              "Arrangements in the order of Arrangement");

// Where the item at `where` stands in `table`.
constexpr const Placement& PlacementOf(const ArrangementTable& table, ItemRow where) {
    return table.places[static_cast<std::size_t>(where.table)][where.row];
}

}  // namespace kyoso
