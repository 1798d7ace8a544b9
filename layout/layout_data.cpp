// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// kyoso_layout_data: writes the layout's table, the field mapping's constants and the race's
// numbers as JSON, so that scripts and other front ends read them rather than copy them. The
// keys are the C++ names. With --client, it adds where the window draws the field at that
// client size, so that no script maps the field itself.
// Usage: kyoso_layout_data [--client WIDTHxHEIGHT] [OUTPUT.json]   (standard output if none)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "field_mapping.h"
#include "json_writer.h"
#include "layout.h"
#include "race_state.h"
#include "roll_bands.h"
#include "spoken.h"

namespace kyoso {
namespace {

void Write(JsonWriter& json, const TwipRect& r) {
    json.beginObject()
        .field("left", r.left)
        .field("top", r.top)
        .field("width", r.width)
        .field("height", r.height)
        .endObject();
}

void Write(JsonWriter& json, const PixelRect& r) {
    json.beginObject()
        .field("x", r.x)
        .field("y", r.y)
        .field("width", r.width)
        .field("height", r.height)
        .endObject();
}

void Write(JsonWriter& json, const PixelSize& size) {
    json.beginObject().field("width", size.width).field("height", size.height).endObject();
}

void Write(JsonWriter& json, const TwipSpan& span) {
    json.beginObject().field("first", span.first).field("last", span.last).endObject();
}

// A fixed colour as its red, green and blue; the others by where they come from.
void Write(JsonWriter& json, const Colour& colour) {
    constexpr const char* sources[] = {"Fixed", "None", "DesktopHighlight",
                                       "DesktopHighlightedText"};
    json.beginObject().field("source", sources[static_cast<int>(colour.source)]);
    if (colour.source == Colour::Source::Fixed) {
        json.key("rgb")
            .beginArray()
            .value(colour.rgb.red)
            .value(colour.rgb.green)
            .value(colour.rgb.blue)
            .endArray();
    }
    json.endObject();
}

void Write(JsonWriter& json, const Face& face) {
    json.beginObject().field("points", face.points).field("bold", face.bold).endObject();
}

template <typename T>
void Field(JsonWriter& json, std::string_view name, const T& value) {
    json.key(name);
    Write(json, value);
}

void WriteButtons(JsonWriter& json) {
    json.key("Buttons").beginArray();
    for (const ButtonItem& button : Buttons) {
        json.beginObject().field("name", button.name).field("caption", button.caption);
        Field(json, "place", button.place);
        Field(json, "face", button.face);
        json.field("spokenName", button.spokenName)
            .field("description", button.description)
            .endObject();
    }
    json.endArray();
}

template <typename Table>
void WriteLabels(JsonWriter& json, std::string_view name, const Table& labels) {
    json.key(name).beginArray();
    for (const LabelItem& label : labels) {
        json.beginObject().field("name", label.name).field("caption", label.caption);
        Field(json, "place", label.place);
        Field(json, "text", label.text);
        Field(json, "back", label.back);
        json.field("border", label.border);
        Field(json, "face", label.face);
        json.endObject();
    }
    json.endArray();
}

void WriteLines(JsonWriter& json) {
    json.key("Lines").beginArray();
    for (const LineItem& line : Lines) {
        json.beginObject()
            .field("name", line.name)
            .field("x", line.x)
            .field("top", line.top)
            .field("bottom", line.bottom);
        Field(json, "colour", line.colour);
        json.endObject();
    }
    json.endArray();
}

// Each runner as a screen reader finds it before the race: its name and its lane.
void WriteRunners(JsonWriter& json) {
    json.key("Runners").beginArray();
    for (int i = 0; i < RunnerCount; ++i) {
        json.beginObject()
            .field("character", Runners[i].character)
            .field("spokenName", RunnerName(i))
            .field("description", RunnerDescription(i, {}))
            .endObject();
    }
    json.endArray();
}

void WriteLayout(JsonWriter& json) {
    json.field("WindowCaption", WindowCaption).field("GameSummary", GameSummary);
    Field(json, "WindowFace", WindowFace);
    Field(json, "FieldColour", FieldColour);
    Field(json, "FieldExtent", FieldExtent);
    json.field("TwipsPerPixel", TwipsPerPixel);
    Field(json, "ReferenceSize", FieldMapping::ReferenceSize());
    json.field("RunnerTwips", RunnerTwips).field("LinePixels", LinePixels);
    WriteButtons(json);
    WriteLabels(json, "FieldLabels", FieldLabels);
    WriteLabels(json, "LaneLabels", LaneLabels);
    WriteLabels(json, "PlaceHeadings", PlaceHeadings);
    WriteLabels(json, "ResultBoxes", ResultBoxes);
    WriteLines(json);
    WriteRunners(json);
    json.field("RunnersSpokenName", RunnersSpokenName);
}

void WriteRace(JsonWriter& json) {
    json.field("RunnerCount", RunnerCount)
        .field("PlaceCount", PlaceCount)
        .field("StartLineX", StartLineX)
        .field("GoalLineX", GoalLineX)
        .field("ParkX", ParkX)
        .field("FieldTop", FieldTop)
        .field("FieldBottom", FieldBottom)
        .field("LineBottom", LineBottom)
        .field("LaneTop0", LaneTop0)
        .field("LaneStep", LaneStep);
    Field(json, "ScatterLeft", ScatterLeft);
    Field(json, "ScatterTop", ScatterTop);
    json.field("WanderIntervalMs", WanderIntervalMs)
        .field("RaceIntervalMs", RaceIntervalMs)
        .field("HighestRoll", HighestRoll);
    json.key("Strides").beginArray();
    for (const RollBand<int>& band : Strides) {
        json.beginObject()
            .field("first", band.first)
            .field("last", band.last)
            .field("twips", band.outcome)
            .endObject();
    }
    json.endArray().key("DesignPositions").beginArray();
    for (const Picture& runner : DesignPositions) {
        json.beginObject().field("Left", runner.Left).field("Top", runner.Top).endObject();
    }
    json.endArray();
}

// Where the window puts each item of `items`, by its name.
template <typename Table>
void WritePlaces(JsonWriter& json, const FieldMapping& mapping, const Table& items) {
    for (const auto& item : items) {
        Field(json, item.name, mapping.rect(item.place));
    }
}

// Where the window draws the field in a client area of `client` logical pixels.
void WriteAtClient(JsonWriter& json, PixelSize client) {
    const FieldMapping mapping = FieldMapping::Fitting(client);
    json.key("AtClient").beginObject();
    Field(json, "client", client);
    json.field("scale", mapping.scale());
    Field(json, "field", mapping.rect(FieldExtent));
    // A runner's picture is square; runners stand in their lanes from the line-up on.
    json.field("runnerSide", mapping.size(RunnerTwips, RunnerTwips).width);
    json.key("laneTops").beginArray();
    for (int i = 0; i < RunnerCount; ++i) {
        json.value(mapping.point(0, LaneTop0 + LaneStep * i).y);
    }
    json.endArray();
    // The column of each x that runners stand on: lined up, held at the goal.
    json.key("columns")
        .beginObject()
        .field("StartLineX", mapping.point(StartLineX, 0).x)
        .field("GoalLineX", mapping.point(GoalLineX, 0).x)
        .field("ParkX", mapping.point(ParkX, 0).x)
        .endObject();
    json.key("lines").beginObject();
    for (const LineItem& line : Lines) {
        Field(json, line.name, mapping.line(line));
    }
    json.endObject().key("items").beginObject();
    WritePlaces(json, mapping, Buttons);
    WritePlaces(json, mapping, FieldLabels);
    WritePlaces(json, mapping, LaneLabels);
    WritePlaces(json, mapping, PlaceHeadings);
    WritePlaces(json, mapping, ResultBoxes);
    json.endObject().endObject();
}

std::string LayoutData(std::optional<PixelSize> client) {
    std::ostringstream text;
    JsonWriter json(text);
    json.beginObject();
    WriteRace(json);
    WriteLayout(json);
    if (client) {
        WriteAtClient(json, *client);
    }
    json.endObject();
    return text.str();
}

// "800x600" as a size of at least a pixel each way; none if it is not one.
std::optional<PixelSize> ParseClient(const std::string& text) {
    PixelSize size;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &size.width, &size.height, &rest) != 2 ||
        size.width < 1 || size.height < 1) {
        return std::nullopt;
    }
    return size;
}

}  // namespace
}  // namespace kyoso

int main(int argc, char* argv[]) {
    std::optional<kyoso::PixelSize> client;
    std::string output;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--client" && a + 1 < argc) {
            client = kyoso::ParseClient(argv[++a]);
            if (!client) {
                std::cerr << "kyoso_layout_data: --client takes WIDTHxHEIGHT, not " << argv[a]
                          << '\n';
                return 2;
            }
        } else if (output.empty() && !arg.starts_with("-")) {
            output = arg;
        } else {
            std::cerr << "usage: kyoso_layout_data [--client WIDTHxHEIGHT] [OUTPUT.json]\n";
            return 2;
        }
    }

    const std::string data = kyoso::LayoutData(client);
    if (output.empty()) {
        std::cout << data;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream file(output, std::ios::binary);
    file << data;
    file.close();
    if (!file) {
        std::cerr << "kyoso_layout_data: cannot write " << output << '\n';
        return 1;
    }
    return 0;
}
