// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_css.cpp: the field mapping, arrangement by arrangement, as CSS. Every length is the
// mapping's own expression, in the same order of operations, so that the page rounds to the same
// pixels: a change to FieldMapping::Fitting is a change here too, which the quick tests catch
// (tests/web/field_css.test.mjs works the style sheet out at a table of sizes).
#include "field_css.h"

#include <array>
#include <iomanip>
#include <sstream>
#include <string_view>

#include "field_mapping.h"

namespace kyoso {
namespace {

// A number as CSS reads it back the same: whole numbers whole, others to the last digit.
std::string Num(double value) {
    std::ostringstream text;
    text << std::setprecision(17) << value;
    return text.str();
}

// An item's name as a CSS id selector: "Label16(0)" is #Label16\(0\).
std::string Selector(std::string_view name) {
    std::string selector = "#";
    for (const char c : name) {
        if (c == '(' || c == ')') {
            selector += '\\';
        }
        selector += c;
    }
    return selector;
}

// The note a page shows where it cannot run the game.
constexpr std::string_view NoteSelector = ".note";

// The pixel nearest to `expression`, as NearestPixel takes it.
std::string Nearest(const std::string& expression) {
    return "round(calc(" + expression + "), 1px)";
}

// The expressions of one arrangement: the field's region in the client area (100cqw by 100cqh),
// and its scale and origins as FieldMapping::Fitting works them out.
struct Expressions {
    std::string regionWidth;
    std::string regionHeight;
    std::string bandX;
    std::string bandY;
};

// The origin of each region's places, as custom properties of #board.
const char* OriginOf(Placement::Region region) {
    switch (region) {
        case Placement::Region::Band:
            return "band";
        case Placement::Region::Middle:
            return "middle";
        case Placement::Region::Field:
            break;
    }
    return "field";
}

Expressions RegionOf(const ArrangementTable& table) {
    const std::string band = std::to_string(table.bandWidth);
    const std::string bandHeight = std::to_string(table.bandHeight);
    switch (table.band) {
        case ArrangementTable::Band::Below:
            return {"100cqw", "(100cqh - " + bandHeight + "px)", "(100cqw - " + band + "px) / 2",
                    "100cqh - " + bandHeight + "px"};
        case ArrangementTable::Band::Right:
            return {"(100cqw - " + band + "px)", "100cqh", "100cqw - " + band + "px",
                    "(100cqh - " + bandHeight + "px) / 2"};
        case ArrangementTable::Band::None:
            break;
    }
    return {"100cqw", "100cqh", "0px", "0px"};
}

// An origin: (region - extent * scale) / 2 - start * scale / 15.
std::string Origin(const std::string& region, double extent, int start) {
    std::string origin = "(" + region + " - " + Num(extent) + " * var(--scale)) / 2";
    if (start != 0) {
        origin += " - " + std::to_string(start) + " * var(--scale) / " + Num(TwipsPerPixel);
    }
    return origin;
}

// The arrangement's scale (the length of a pixel at the reference size), the length of a twip
// of the field, the origins of the field and of the band, and the width of the pick's mark.
void WriteBoard(std::ostream& css, const ArrangementTable& table) {
    const Expressions region = RegionOf(table);
    const double width = table.field.width / TwipsPerPixel;
    const double height = table.field.height / TwipsPerPixel;
    css << "#board{--scale:min(" << region.regionWidth << " / " << Num(width) << ", "
        << region.regionHeight << " / " << Num(height) << ");--twip:calc(var(--scale) / "
        << Num(TwipsPerPixel) << ");--field-x:calc("
        << Origin(region.regionWidth, width, table.field.left) << ");--field-y:calc("
        << Origin(region.regionHeight, height, table.field.top) << ");--band-x:calc("
        << region.bandX << ");--band-y:calc(" << region.bandY << ");--middle-x:calc("
        << region.regionWidth << " / 2);--middle-y:calc(" << region.regionHeight
        << " / 2);--mark-width:max(" << MarkPixels << "px, round(calc(" << MarkPixels
        << " * var(--scale)), 1px))}\n";
}

// An item's place and the size of its type: on the field in twips and points at the field's
// scale, in the band and over the field's middle in pixels and points at touch size.
void WriteItem(std::ostream& css, std::string_view selector, const Placement& placement) {
    const Face& face = placement.drawnFace();
    const TwipRect& r = placement.place;
    const bool field = placement.region == Placement::Region::Field;
    const auto at = [field](int twips) { return field ? Num(twips) : Num(twips / TwipsPerPixel); };
    css << selector << "{--left:" << at(r.left) << ";--top:" << at(r.top)
        << ";--width:" << at(r.width) << ";--height:" << at(r.height)
        << ";--points:" << Num(face.points) << "}\n";
}

// What every item of a region shares: its origin, its unit, the pixels of a point of type and the
// stroke of a border, as the field's scale or touch size makes them.
void WriteRegion(std::ostream& css, const std::string& selectors, const std::string& bordered,
                 Placement::Region region) {
    if (selectors.empty()) {
        return;
    }
    const std::string origin = OriginOf(region);
    css << selectors << "{--region-x:var(--" << origin << "-x);--region-y:var(--" << origin
        << "-y);"
        << (region == Placement::Region::Field
                ? "--unit:var(--twip);--point:calc(var(--scale) * 4 / 3)}\n"
                : "--unit:1px;--point:calc(4px / 3)}\n");
    if (!bordered.empty()) {
        css << bordered << "{border-width:"
            << (region == Placement::Region::Field ? "max(1px, round(var(--scale), 1px))" : "1px")
            << "}\n";
    }
}

// A point of the field, as FieldMapping's inField: the origin plus the twips at the scale.
std::string InField(const char* origin, const std::string& twips) {
    std::string expression = "var(";
    expression.append(origin).append(") + ").append(twips).append(" * var(--twip)");
    return Nearest(expression);
}

void WriteLines(std::ostream& css, const ArrangementTable& table) {
    for (const LineItem& line : Lines) {
        // Across the field's x where the race runs upright, down it otherwise.
        const char* across = table.upright ? "--field-y" : "--field-x";
        const char* along = table.upright ? "--field-x" : "--field-y";
        const std::string at = InField(across, std::to_string(line.x));
        const std::string from = InField(along, std::to_string(line.top));
        const std::string to = InField(along, std::to_string(line.bottom));
        const std::string centred =
            "calc(" + at + " - round(down, calc(var(--line-width) / 2), 1px))";
        css << Selector(line.name) << "{--line-width:max(1px, round(calc(" << LinePixels
            << " * var(--scale)), 1px));";
        if (table.upright) {
            css << "left:" << from << ";top:" << centred << ";width:calc(" << to << " - " << from
                << ");height:var(--line-width)}\n";
        } else {
            css << "left:" << centred << ";top:" << from << ";width:var(--line-width);height:calc("
                << to << " - " << from << ")}\n";
        }
    }
}

void WriteRunners(std::ostream& css, const ArrangementTable& table) {
    const char* x = table.upright ? "var(--runner-top)" : "var(--runner-left)";
    const char* y = table.upright ? "var(--runner-left)" : "var(--runner-top)";
    const std::string side = Nearest(std::to_string(RunnerTwips) + " * var(--twip)");
    css << ".runner{width:" << side << ";height:" << side << ";transform:translate("
        << InField("--field-x", x) << ", " << InField("--field-y", y) << ")}\n";
}

void WriteArrangement(std::ostream& css, const ArrangementTable& table) {
    WriteBoard(css, table);
    // The items of each region, and those of them with a border, as lists of selectors.
    constexpr Placement::Region Regions[] = {Placement::Region::Field, Placement::Region::Band,
                                             Placement::Region::Middle};
    std::array<std::string, std::size(Regions)> items, bordered;
    const auto add = [](std::string& list, std::string_view selector) {
        list.append(list.empty() ? "" : ",").append(selector);
    };
    ForEachItem([&](const auto& item, ItemRow where) {
        const auto region = static_cast<std::size_t>(PlacementOf(table, where).region);
        add(items[region], Selector(item.name));
        if (HasBorder(item)) {
            add(bordered[region], Selector(item.name));
        }
    });
    add(items[static_cast<std::size_t>(NotePlacement.region)], NoteSelector);
    for (const Placement::Region region : Regions) {
        const auto r = static_cast<std::size_t>(region);
        WriteRegion(css, items[r], bordered[r], region);
    }
    ForEachItem([&](const auto& item, ItemRow where) {
        WriteItem(css, Selector(item.name), PlacementOf(table, where));
    });
    WriteItem(css, NoteSelector, NotePlacement);
    WriteLines(css, table);
    WriteRunners(css, table);
}

// What stays the same in every arrangement: each runner's design position and picture in the
// sprite.
void WriteRunnerPictures(std::ostream& css) {
    css << ".runner img{width:" << RunnerCount * 100 << "%}\n";
    for (int i = 0; i < RunnerCount; ++i) {
        const std::string runner = Selector("Image1(" + std::to_string(i) + ")");
        css << runner << "{--runner-left:" << Num(DesignPositions[i].Left)
            << ";--runner-top:" << Num(DesignPositions[i].Top) << "}\n"
            << runner << " img{margin-left:" << -100 * i << "%}\n";
    }
}

// The container query of an arrangement, as FieldMapping::Fitting chooses it.
std::string QueryOf(Arrangement arrangement) {
    const PixelSize reference = FieldMapping::ReferenceSize();
    if (arrangement == Arrangement::Upright) {
        return "(aspect-ratio < 1)";
    }
    return "(aspect-ratio >= 1) and ((width < " + std::to_string(reference.width) +
           "px) or (height < " + std::to_string(reference.height) + "px))";
}

// The field's least height, as FieldMapping::LaidOutSize makes it: where the page is lower, it
// scrolls up and down. The field is as wide as the container `page`.
void WriteLeastHeight(std::ostream& css) {
    css << "#field{min-height:" << FieldMapping::LeastSideways.height << "px}\n"
        << "@container page (width < " << FieldMapping::LeastSideways.width << "px){"
        << "#field{min-height:" << FieldMapping::LeastUpright.height << "px}}\n";
}

}  // namespace

std::string FieldCss() {
    std::ostringstream css;
    css << "/* Written by the build from the game's layout: every item's place in each "
           "arrangement. */\n";
    WriteLeastHeight(css);
    WriteRunnerPictures(css);
    // The classic arrangement unless the field's shape asks for another.
    WriteArrangement(css, Arrangements[static_cast<int>(Arrangement::Classic)]);
    for (const Arrangement other : {Arrangement::Upright, Arrangement::Sideways}) {
        css << "@container field " << QueryOf(other) << "{\n";
        WriteArrangement(css, Arrangements[static_cast<int>(other)]);
        css << "}\n";
    }
    return css.str();
}

}  // namespace kyoso
