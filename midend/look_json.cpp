// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// look_json.cpp: the field's look as JSON.
#include "look_json.h"

#include <string_view>

#include "layout_json.h"

namespace kyoso {
namespace {

// The name an enumerator goes by in JSON, by its value.
template <typename Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    // at() throws std::out_of_range when an enumerator's value has no entry, so each names array
    // must hold one name per value, in the enum's order.
    return names.at(static_cast<std::size_t>(value));
}

}  // namespace

// The span of families is copied into a vector of string views so that it is written as a JSON
// array of strings.
void to_json(nlohmann::ordered_json& json, const Font& font) {
    json = {{"families", std::vector<std::string_view>(font.families.begin(), font.families.end())},
            {"points", font.points},
            {"bold", font.bold}};
}

// Keys are inserted in the order shown, and ordered_json keeps that order in its output.
void to_json(nlohmann::ordered_json& json, const ItemLook& item) {
    // Indexed by Kind's value: Label 0, Heading 1, Button 2.
    constexpr std::array<std::string_view, 3> kinds = {"label", "heading", "button"};
    constexpr std::array<std::string_view, 3> alignments = {"start", "centre", "end"};
    // An absent colour, one that the toolkit draws, is written as null rather than left out, so
    // every item has the same keys.
    const auto colour = [](const std::optional<Rgb>& c) {
        return c ? nlohmann::ordered_json(*c) : nlohmann::ordered_json(nullptr);
    };
    // Buttons have no label table to take a name from, so their table is written as "Buttons";
    // every other item takes its label table's name.
    json = {{"kind", NameOf(item.kind, kinds)},
            {"table", item.where.table == ItemTable::Button ? "Buttons"
                                                            : LabelTableOf(item.where.table).name},
            {"row", item.where.row},
            {"name", item.name},
            {"words", item.words},
            {"spokenName", item.spokenName},
            {"description", item.description},
            {"box", item.box},
            {"font", item.font},
            {"align", NameOf(item.align, alignments)},
            {"text", colour(item.text)},
            {"disabledText", colour(item.disabledText)},
            {"back", colour(item.back)},
            {"borderWidth", item.borderWidth},
            {"borderColour", item.borderColour},
            {"runner", item.runner}};
}

void to_json(nlohmann::ordered_json& json, const LineLook& line) {
    json = {{"name", line.name}, {"box", line.box}, {"colour", line.colour}};
}

// Every colour of the note is always present, so none of them is ever null here, unlike an item's.
void to_json(nlohmann::ordered_json& json, const NoteLook& note) {
    json = {{"words", note.words},
            {"box", note.box},
            {"font", note.font},
            {"text", note.text},
            {"back", note.back},
            {"borderWidth", note.borderWidth},
            {"borderColour", note.borderColour},
            {"inset", note.inset}};
}

nlohmann::ordered_json LookJson(const FieldLook& look) {
    // Indexed by FramePlace's value, for both runnerMark and laneMark.
    constexpr std::array<std::string_view, 2> places = {"outside", "inside"};
    constexpr std::array<std::string_view, 4> layers = {"lines", "items", "runners", "note"};
    nlohmann::ordered_json stacking = nlohmann::ordered_json::array();
    // Each layer in look.stacking is written by name, keeping the look's bottom-up order.
    for (const Layer layer : look.stacking) {
        stacking.push_back(NameOf(layer, layers));
    }
    return {{"fieldColour", look.fieldColour},
            {"windowFont", look.windowFont},
            {"items", look.items},
            {"lines", look.lines},
            {"runnerSide", look.runnerSide},
            {"markWidth", look.markWidth},
            {"markColour", look.markColour},
            {"runnerMark", NameOf(look.runnerMark, places)},
            {"laneMark", NameOf(look.laneMark, places)},
            {"boldStroke", look.boldStroke},
            {"runnersName", look.runnersName},
            {"runnerNames", look.runnerNames},
            {"leastClient", look.leastClient},
            {"stacking", stacking},
            {"note", look.note}};
}

}  // namespace kyoso
