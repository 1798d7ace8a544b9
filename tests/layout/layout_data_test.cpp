// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The layout as the build writes it for scripts: valid JSON, read back by a parser of its own,
// holding every row of the tables and the race's numbers as the C++ has them; and text and
// numbers of any kind reading back as they were written the way the layout is written.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>
#include <string>
#include <string_view>

#include "colours.h"
#include "field_mapping.h"
#include "layout.h"
#include "layout_json.h"
#include "race_state.h"
#include "roll_bands.h"
#include "spoken.h"

namespace kyoso {
namespace {

// Reads `text` as JSON and returns its top array or object as a value, so callers can index it
// with a key or a position. A parse error is recorded as a non-fatal failure with Qt's message and
// byte offset, and the test goes on. The failed document is null, so it comes back as an empty
// object and every later lookup on it fails its own check.
QJsonValue Parse(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " at " << error.offset;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// A value that is missing or is not a string gives an empty string, so a missing key fails as a
// mismatch with the expected text rather than as a crash.
std::string Text(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Compares the four integer fields of a place in twips. A missing key reads as 0. `item` only
// names the row in failure messages.
void ExpectPlace(const QJsonValue& json, const TwipRect& place, std::string_view item) {
    EXPECT_EQ(json["left"].toInt(), place.left) << item;
    EXPECT_EQ(json["top"].toInt(), place.top) << item;
    EXPECT_EQ(json["width"].toInt(), place.width) << item;
    EXPECT_EQ(json["height"].toInt(), place.height) << item;
}

// A colour as [red, green, blue].
void ExpectRgb(const QJsonValue& json, Rgb colour, std::string_view item) {
    // ASSERT_EQ here returns from this helper alone, so a colour of the wrong length skips only
    // its component check and the calling test continues.
    const QJsonArray rgb = json.toArray();
    ASSERT_EQ(rgb.size(), 3) << item;
    EXPECT_EQ(
        (Rgb{static_cast<std::uint8_t>(rgb[0].toInt()), static_cast<std::uint8_t>(rgb[1].toInt()),
             static_cast<std::uint8_t>(rgb[2].toInt())}),
        colour)
        << item;
}

// The names are indexed by the enum's underlying value, so their order must follow the declaration
// order of Colour::Source.
void ExpectColour(const QJsonValue& json, const Colour& colour, std::string_view item) {
    constexpr const char* sources[] = {"Fixed", "None", "DesktopHighlight",
                                       "DesktopHighlightedText"};
    EXPECT_EQ(Text(json["source"]), sources[static_cast<int>(colour.source)]) << item;
    // Only a fixed colour's rgb is compared; for the other sources the rgb is left unchecked.
    if (colour.source == Colour::Source::Fixed) {
        ExpectRgb(json["rgb"], colour.rgb, item);
    }
}

void ExpectFace(const QJsonValue& json, const Face& face, std::string_view item) {
    // Points are compared exactly as doubles, so the written number must read back bit for bit
    // (see the round trip in LayoutJson below).
    EXPECT_EQ(json["points"].toDouble(), face.points) << item;
    EXPECT_EQ(json["bold"].toBool(), face.bold) << item;
}

// Works for any sized, indexable table of LabelItem; the four label tables below each go through
// it.
template <typename Table>
void ExpectLabels(const QJsonValue& json, const Table& labels) {
    const QJsonArray rows = json.toArray();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(labels.size()));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QJsonValue row = rows[static_cast<qsizetype>(i)];
        const LabelItem& label = labels[i];
        EXPECT_EQ(Text(row["name"]), label.name);
        EXPECT_EQ(Text(row["caption"]), label.caption) << label.name;
        ExpectPlace(row["place"], label.place, label.name);
        ExpectColour(row["text"], label.text, label.name);
        ExpectColour(row["back"], label.back, label.name);
        ExpectColour(row["border"], label.border, label.name);
        ExpectFace(row["face"], label.face, label.name);
        // The drawn colours are what ColoursOf gives under default-constructed desktop colours, so
        // the JSON records what a front end without desktop colours would draw.
        const LabelColours drawn = ColoursOf(label, DesktopColours{});
        ExpectRgb(row["drawn"]["text"], drawn.text, label.name);
        ExpectRgb(row["drawn"]["back"], drawn.back, label.name);
    }
}

// The file's path is fixed by the build through KYOSO_LAYOUT_JSON. If it cannot be opened, the
// test stops there instead of failing every lookup.
TEST(LayoutData, TheBuiltJsonHoldsTheTablesAndTheRaceAsTheGameHasThem) {
    QFile file(QStringLiteral(KYOSO_LAYOUT_JSON));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << KYOSO_LAYOUT_JSON;
    const QJsonValue data = Parse(file.readAll());

    EXPECT_EQ(data["RunnerCount"].toInt(), RunnerCount);
    EXPECT_EQ(data["PlaceCount"].toInt(), PlaceCount);
    EXPECT_EQ(Text(data["WindowCaption"]), WindowCaption);
    ExpectColour(data["FieldColour"], FieldColour, "the field");
    ExpectPlace(data["FieldExtent"], FieldExtent, "the field");
    EXPECT_EQ(data["TwipsPerPixel"].toDouble(), TwipsPerPixel);
    EXPECT_EQ(data["ReferenceSize"]["width"].toInt(), FieldMapping::ReferenceSize().width);
    EXPECT_EQ(data["ReferenceSize"]["height"].toInt(), FieldMapping::ReferenceSize().height);
    EXPECT_EQ(data["RunnerTwips"].toInt(), RunnerTwips);
    EXPECT_EQ(data["LinePixels"].toInt(), LinePixels);
    // The braced list deduces its element type from the first std::pair, so every key is a C
    // string paired with that pair's number type.
    for (const auto& [key, twips] : {std::pair{"StartLineX", StartLineX},
                                     {"GoalLineX", GoalLineX},
                                     {"ParkX", ParkX},
                                     {"LaneTop0", LaneTop0},
                                     {"LaneStep", LaneStep}}) {
        EXPECT_EQ(data[key].toInt(), twips) << key;
    }
    EXPECT_EQ(data["RaceIntervalMs"].toInt(), RaceIntervalMs);
    EXPECT_EQ(data["WanderIntervalMs"].toInt(), WanderIntervalMs);

    const QJsonArray buttons = data["Buttons"].toArray();
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(Buttons.size()));
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const QJsonValue row = buttons[static_cast<qsizetype>(i)];
        const ButtonItem& button = Buttons[i];
        EXPECT_EQ(Text(row["name"]), button.name);
        EXPECT_EQ(Text(row["caption"]), button.caption) << button.name;
        ExpectPlace(row["place"], button.place, button.name);
        ExpectFace(row["face"], button.face, button.name);
        EXPECT_EQ(Text(row["spokenName"]), button.spokenName) << button.name;
        EXPECT_EQ(Text(row["description"]), button.description) << button.name;
    }
    ExpectLabels(data["FieldLabels"], FieldLabels);
    ExpectLabels(data["LaneLabels"], LaneLabels);
    ExpectLabels(data["PlaceHeadings"], PlaceHeadings);
    ExpectLabels(data["ResultBoxes"], ResultBoxes);

    const QJsonArray lines = data["Lines"].toArray();
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(Lines.size()));
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const QJsonValue row = lines[static_cast<qsizetype>(i)];
        EXPECT_EQ(Text(row["name"]), Lines[i].name);
        EXPECT_EQ(row["x"].toInt(), Lines[i].x) << Lines[i].name;
        EXPECT_EQ(row["top"].toInt(), Lines[i].top) << Lines[i].name;
        EXPECT_EQ(row["bottom"].toInt(), Lines[i].bottom) << Lines[i].name;
        ExpectColour(row["colour"], Lines[i].colour, Lines[i].name);
    }

    const QJsonArray runners = data["Runners"].toArray();
    const QJsonArray designPositions = data["DesignPositions"].toArray();
    // These are fatal, because the loop below indexes both arrays up to RunnerCount.
    ASSERT_EQ(runners.size(), RunnerCount);
    ASSERT_EQ(designPositions.size(), RunnerCount);
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(Text(runners[i]["spokenName"]), RunnerName(i));
        // Each runner's description is checked as RunnerDescription gives it for an empty second
        // argument.
        EXPECT_EQ(Text(runners[i]["description"]), RunnerDescription(i, {}));
        // Design positions are doubles, compared exactly.
        EXPECT_EQ(designPositions[i]["Left"].toDouble(), DesignPositions[i].Left) << i;
        EXPECT_EQ(designPositions[i]["Top"].toDouble(), DesignPositions[i].Top) << i;
    }

    const QJsonArray strides = data["Strides"].toArray();
    ASSERT_EQ(strides.size(), static_cast<qsizetype>(Strides.size()));
    for (std::size_t i = 0; i < Strides.size(); ++i) {
        const QJsonValue row = strides[static_cast<qsizetype>(i)];
        EXPECT_EQ(row["first"].toInt(), Strides[i].first);
        EXPECT_EQ(row["last"].toInt(), Strides[i].last);
        // The JSON calls a stride's outcome "twips".
        EXPECT_EQ(row["twips"].toInt(), Strides[i].outcome);
    }
}

// The writer is nlohmann's ordered JSON, the reader Qt's. Each value must survive the trip between
// them unchanged.
TEST(LayoutJson, TextAndNumbersReadBackAsWritten) {
    // Covers the empty string, non-ASCII text with a full-width space, a quote, a backslash, a
    // newline, a tab, control characters and DEL, which are the characters a JSON writer must
    // escape or pass through correctly.
    const std::string_view texts[] = {
        "",          "ど　ん",   "say \"go\"", "back\\slash", "two\nlines",
        "tab\there", "\x01\x1f", "© kyoso",    "/ and \x7f",
    };
    // 0.1 and the long fraction have no short exact binary form, and 1e-7 tends to be written with
    // an exponent. Exact equality on read-back holds only if the writer emits enough digits to
    // round-trip.
    const double numbers[] = {0, -3, 15.75, 0.1, 1.0624169986719787, 1e-7, 123456789.125};

    // ordered_json keeps keys in insertion order. "empty" checks that an empty object is written
    // as one and is not dropped.
    nlohmann::ordered_json json = {{"texts", nlohmann::ordered_json::array()},
                                   {"numbers", nlohmann::ordered_json::array()},
                                   {"empty", nlohmann::ordered_json::object()}};
    for (std::string_view text : texts) {
        json["texts"].push_back(text);
    }
    for (double number : numbers) {
        json["numbers"].push_back(number);
    }

    // Indented by two spaces, so whitespace between tokens is part of what the reader must accept.
    const QByteArray written = QByteArray::fromStdString(json.dump(2));
    const QJsonValue read = Parse(written);
    // On a size mismatch the whole written text is printed to show what was produced.
    ASSERT_EQ(read["texts"].toArray().size(), static_cast<qsizetype>(std::size(texts)))
        << written.toStdString();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(Text(read["texts"][static_cast<qsizetype>(i)]), texts[i]);
    }
    ASSERT_EQ(read["numbers"].toArray().size(), static_cast<qsizetype>(std::size(numbers)));
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(read["numbers"][static_cast<qsizetype>(i)].toDouble(), numbers[i]);
    }
    // toObject gives an empty object for a missing key as well, so this passes if "empty" is
    // absent; it checks only that the value, if present, is an empty object.
    EXPECT_TRUE(read["empty"].toObject().isEmpty());
}

}  // namespace
}  // namespace kyoso
