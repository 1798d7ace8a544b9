// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_look.cpp: every item's whole look, from the layout's tables and the field mapping.
#include "field_look.h"

#include <algorithm>

#include "spoken.h"

namespace kyoso {
namespace {

// Pairs the face's size and weight with the one shared family list, FontFamilies, so every item
// draws from the same fallback chain.
Font FontOf(const Face& face) {
    return {FontFamilies, face.points, face.bold};
}

// A label's kind, spoken name, back, border and runner all come from its table and colours: a
// label in a heading table becomes a Heading, one in a headed table gets an empty spoken name, its
// back is set only when it has its own, and only a LaneLabel row carries a runner, its row number.
ItemLook LookOf(const LabelItem& label, ItemRow where, const FieldMapping& mapping,
                const DesktopColours& desktop) {
    const LabelColours colours = ColoursOf(label, desktop);
    return {
        LabelTableOf(where.table).heads ? ItemLook::Kind::Heading : ItemLook::Kind::Label,
        where,
        label.name,
        label.caption,
        IsHeaded(where.table) ? "" : label.caption,
        "",
        mapping.box(where),
        FontOf(mapping.face(where)),
        TextAlignment,
        colours.text,
        std::nullopt,
        colours.ownBack ? std::optional(colours.back) : std::nullopt,
        HasBorder(label) ? mapping.border(where) : 0,
        Resolve(label.border, desktop),
        where.table == ItemTable::LaneLabel ? where.row : NoRunner,
    };
}

// A button leaves its text and back to the toolkit, so both are none, and it has no border; the
// omitted last field keeps runner at its default, NoRunner.
ItemLook LookOf(const ButtonItem& button, ItemRow where, const FieldMapping& mapping,
                const DesktopColours& desktop) {
    return {
        ItemLook::Kind::Button,
        where,
        button.name,
        button.caption,
        button.spokenName,
        button.description,
        mapping.box(where),
        FontOf(mapping.face(where)),
        TextAlignment,
        std::nullopt,
        Resolve(DisabledCaption, desktop),
        std::nullopt,
        0,
        {},
    };
}

}  // namespace

// Fits one mapping to `client` and derives every box, font and stroke from it, so everything in
// the look agrees on one scale.
FieldLook LookOf(PixelSize client, const DesktopColours& desktop) {
    const FieldMapping mapping = FieldMapping::Fitting(client);
    FieldLook look{
        .mapping = mapping,
        .fieldColour = Resolve(FieldColour, desktop),
        .windowFont = FontOf(mapping.face(WindowFace)),
        .items = {},
        .lines = {},
        .runnerSide = mapping.runnerSide(),
        // Never thinner than at the reference size, so that it shows on the smallest phone too.
        .markWidth = std::max(MarkPixels, mapping.stroke(MarkPixels)),
        .markColour =
            Legible(Resolve(MarkColour, desktop), Resolve(FieldColour, desktop), MarkContrast),
        .runnersName = RunnersSpokenName,
        .runnerNames = {},
        .leastClient = FieldMapping::LeastFor(client.width),
        .note = {NeedsScriptNote, mapping.box(NotePlacement), FontOf(mapping.face(NotePlacement)),
                 Resolve(NoteText, desktop), Resolve(NoteBack, desktop), 1,
                 Resolve(NoteBorder, desktop), NoteInsetPixels},
    };
    // The items are appended in ForEachItem's order, which is the order a screen reader reads them
    // in.
    ForEachItem([&](const auto& item, ItemRow where) {
        look.items.push_back(LookOf(item, where, mapping, desktop));
    });
    // Lines and look.lines share their size, so row l of the table fills slot l.
    for (std::size_t l = 0; l < Lines.size(); ++l) {
        look.lines[l] = {Lines[l].name, mapping.line(Lines[l]), Resolve(Lines[l].colour, desktop)};
    }
    // The names are indexed by lane, from 0 to RunnerCount - 1.
    for (int i = 0; i < RunnerCount; ++i) {
        look.runnerNames[i] = RunnerName(i);
    }
    return look;
}

}  // namespace kyoso
