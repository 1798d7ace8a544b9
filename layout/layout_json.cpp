// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_json.cpp: the layout as JSON.
#include "layout_json.h"

#include "colours.h"
#include "field_mapping.h"
#include "layout.h"
#include "race_state.h"
#include "roll_bands.h"
#include "spoken.h"

namespace kyoso {

// How each of the layout's types reads as JSON, found by nlohmann's conversions.
void to_json(nlohmann::ordered_json& json, const TwipRect& r) {
    // A twip rectangle's corner is written as left and top, a pixel rectangle's as x and y, so the
    // two kinds of rectangle carry different keys.
    json = {{"left", r.left}, {"top", r.top}, {"width", r.width}, {"height", r.height}};
}
void to_json(nlohmann::ordered_json& json, const PixelRect& r) {
    json = {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}
void to_json(nlohmann::ordered_json& json, const PixelSize& size) {
    json = {{"width", size.width}, {"height", size.height}};
}
void to_json(nlohmann::ordered_json& json, const TwipSpan& span) {
    json = {{"first", span.first}, {"last", span.last}};
}
void to_json(nlohmann::ordered_json& json, const Rgb& c) {
    // Written as an array of three numbers in red, green, blue order rather than as an object.
    json = {c.red, c.green, c.blue};
}
// A fixed colour as its red, green and blue; the others by where they come from.
void to_json(nlohmann::ordered_json& json, const Colour& colour) {
    // Indexed by the source's integer value, so these names have to stay in the order of
    // Colour::Source's enumerators; the rgb key is added for Fixed only.
    constexpr const char* sources[] = {"Fixed", "None", "DesktopHighlight",
                                       "DesktopHighlightedText"};
    json = {{"source", sources[static_cast<int>(colour.source)]}};
    if (colour.source == Colour::Source::Fixed) {
        json["rgb"] = colour.rgb;
    }
}
void to_json(nlohmann::ordered_json& json, const Face& face) {
    json = {{"points", face.points}, {"bold", face.bold}};
}
void to_json(nlohmann::ordered_json& json, const ButtonItem& button) {
    // The place and face values go through the TwipRect and Face conversions above, which nlohmann
    // finds by type.
    json = {{"name", button.name},
            {"caption", button.caption},
            {"place", button.place},
            {"face", button.face},
            {"spokenName", button.spokenName},
            {"description", button.description}};
}
void to_json(nlohmann::ordered_json& json, const LabelItem& label) {
    // The label's own text and back settings are written as given, and next to them, under drawn,
    // the two colours ColoursOf resolves with a default-constructed DesktopColours.
    const LabelColours drawn = ColoursOf(label, DesktopColours{});
    json = {{"name", label.name},   {"caption", label.caption},
            {"place", label.place}, {"text", label.text},
            {"back", label.back},   {"border", label.border},
            {"face", label.face},   {"drawn", {{"text", drawn.text}, {"back", drawn.back}}}};
}
void to_json(nlohmann::ordered_json& json, const LineItem& line) {
    // The colour goes through the Colour conversion, so a fixed colour carries its rgb and any
    // other colour only its source.
    json = {{"name", line.name},
            {"x", line.x},
            {"top", line.top},
            {"bottom", line.bottom},
            {"colour", line.colour}};
}

namespace {

nlohmann::ordered_json Race() {
    nlohmann::ordered_json strides = nlohmann::ordered_json::array();
    // Each stride band becomes its first and last roll, with its outcome under the key twips.
    for (const RollBand<int>& band : Strides) {
        strides.push_back({{"first", band.first}, {"last", band.last}, {"twips", band.outcome}});
    }
    nlohmann::ordered_json design = nlohmann::ordered_json::array();
    // Design positions keep the capitalised Left and Top of the Picture fields.
    for (const Picture& runner : DesignPositions) {
        design.push_back({{"Left", runner.Left}, {"Top", runner.Top}});
    }
    // ordered_json keeps keys in insertion order, so the output lists them in the order written
    // here.
    return {{"RunnerCount", RunnerCount},
            {"PlaceCount", PlaceCount},
            {"StartLineX", StartLineX},
            {"GoalLineX", GoalLineX},
            {"ParkX", ParkX},
            {"FieldTop", FieldTop},
            {"FieldBottom", FieldBottom},
            {"LineBottom", LineBottom},
            {"LaneTop0", LaneTop0},
            {"LaneStep", LaneStep},
            {"WanderStep", WanderStep},
            {"ScatterLeft", ScatterLeft},
            {"ScatterTop", ScatterTop},
            {"WanderIntervalMs", WanderIntervalMs},
            {"RaceIntervalMs", RaceIntervalMs},
            {"HighestRoll", HighestRoll},
            {"Strides", strides},
            {"DesignPositions", design}};
}

// Each runner as a screen reader finds it before the race: its name and its lane.
nlohmann::ordered_json RunnerList() {
    nlohmann::ordered_json runners = nlohmann::ordered_json::array();
    // Built with a default Standing (place -1, not finished), so each description is only the
    // lane: runner 0 gives 1コース.
    for (int i = 0; i < RunnerCount; ++i) {
        runners.push_back({{"character", Runners[i].character},
                           {"spokenName", RunnerName(i)},
                           {"description", RunnerDescription(i, {})}});
    }
    return runners;
}

nlohmann::ordered_json Layout() {
    nlohmann::ordered_json layout = {{"WindowCaption", WindowCaption},
                                     {"GameSummary", GameSummary},
                                     {"NotReadyDescription", NotReadyDescription},
                                     {"NeedsScriptNote", NeedsScriptNote},
                                     {"WindowFace", WindowFace},
                                     {"FieldColour", FieldColour},
                                     {"FieldExtent", FieldExtent},
                                     {"TwipsPerPixel", TwipsPerPixel},
                                     {"ReferenceSize", FieldMapping::ReferenceSize()},
                                     {"RunnerTwips", RunnerTwips},
                                     {"LinePixels", LinePixels},
                                     {"Buttons", Buttons}};
    // Each label table is stored under its own name; a name that matches an earlier key replaces
    // that key's value.
    for (const LabelTable& table : LabelTables) {
        layout[table.name] = table.items;
    }
    layout["Lines"] = Lines;
    nlohmann::ordered_json timers = nlohmann::ordered_json::array();
    // Only each timer's name is written.
    for (const TimerItem& timer : Timers) {
        timers.push_back({{"name", timer.name}});
    }
    layout["Timers"] = timers;
    layout["Runners"] = RunnerList();
    layout["RunnersSpokenName"] = RunnersSpokenName;
    return layout;
}

// Where the window draws the field in a client area of `client` logical pixels.
nlohmann::ordered_json AtClient(PixelSize client) {
    // The mapping fitted to this client size converts every twip place and size below.
    const FieldMapping mapping = FieldMapping::Fitting(client);
    nlohmann::ordered_json laneTops = nlohmann::ordered_json::array();
    for (int i = 0; i < RunnerCount; ++i) {
        // Only y is kept from each mapped point; lane i sits at LaneTop0 + LaneStep × i twips, so
        // lane 2 is at 600 + 1400 = 2000 twips.
        laneTops.push_back(mapping.point(0, LaneTop0 + LaneStep * i).y);
    }
    nlohmann::ordered_json lines = nlohmann::ordered_json::object();
    for (const LineItem& line : Lines) {
        lines[line.name] = mapping.line(line);
    }
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    // ForEachItem hands over each item with its row; the mapped box is stored under the item's
    // name, so a repeated name keeps the last box.
    ForEachItem([&](const auto& item, ItemRow where) { items[item.name] = mapping.box(where); });
    return {{"client", client},
            {"scale", mapping.scale()},
            {"field", mapping.rect(FieldExtent)},
            // A runner's picture is square; runners stand in their lanes from the line-up on.
            {"runnerSide", mapping.size(RunnerTwips, RunnerTwips).width},
            {"laneTops", laneTops},
            // The column of each x that runners stand on: lined up, held at the goal.
            {"columns",
             {{"StartLineX", mapping.point(StartLineX, 0).x},
              {"GoalLineX", mapping.point(GoalLineX, 0).x},
              {"ParkX", mapping.point(ParkX, 0).x}}},
            {"lines", lines},
            {"items", items}};
}

}  // namespace

nlohmann::ordered_json LayoutJson(std::optional<PixelSize> client) {
    nlohmann::ordered_json json = Race();
    // Race's keys come first; update appends Layout's keys after them and, for any key the two
    // share, keeps Layout's value.
    json.update(Layout());
    if (client) {
        // Added last, and only when a client size is given, so output without one has no pixel
        // places.
        json["AtClient"] = AtClient(*client);
    }
    return json;
}

}  // namespace kyoso
