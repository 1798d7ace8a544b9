// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// midend.h: between the race logic and the front ends. A front end hands every input here, a
// press or a tick, and is told what to show; it decides nothing about the game itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colours.h"
#include "field_mapping.h"
#include "layout.h"
#include "race_state.h"
#include "spoken.h"

namespace kyoso {

// Something the player or the clock did.
struct Input {
    enum class Kind : std::uint8_t {
        Load,   // the window is made: once, first
        Press,  // a button, by its row of Buttons
        Tick,   // a timer, by its row of Timers
    };
    Kind kind;
    int row = 0;
};

// The row of no button.
inline constexpr int NoButton = -1;

// Everything the player sees and hears of the game, as it is now.
struct Scene {
    // Where each runner's picture stands: its top-left corner, in logical pixels.
    std::array<PixelPoint, RunnerCount> runners{};
    // What a screen reader says of each runner: its lane and, once it has finished, its place.
    std::array<std::string, RunnerCount> runnerDescriptions;
    // What each result box shows, by place.
    std::array<std::string, PlaceCount> results;
    // By row of Buttons: whether it can be pressed, and what a screen reader says of it.
    std::array<bool, Buttons.size()> enabled{};
    std::array<std::string, Buttons.size()> buttonDescriptions;
    // The row of the button the keyboard's focus sits on: the one that can be pressed, so that
    // the Space bar alone plays round after round. NoButton while none can be.
    int focus = NoButton;
    // What is said aloud as the race ends, unasked: the places with their runners. Empty at
    // other times.
    std::string announcement;
    // By row of Timers: the period it runs at, in milliseconds; 0 while it is stopped.
    std::array<std::int32_t, Timers.size()> periods{};
};

// What an input changed of the scene: for each group of items, bit i for the item of row i.
struct SceneChanges {
    std::uint32_t runners = 0;
    std::uint32_t runnerDescriptions = 0;
    std::uint32_t results = 0;
    std::uint32_t enabled = 0;
    std::uint32_t buttonDescriptions = 0;
    bool focus = false;
    bool announcement = false;
    // A timer whose bit is set starts afresh at its period, or stops if that is 0; the others
    // go on as they were, so that their ticks stay on time.
    std::uint32_t periods = 0;

    bool operator==(const SceneChanges&) const = default;
};

// An item as it is drawn at the field's present size.
struct ItemLook {
    const char* name;
    PixelRect box;
    // At the field's scale; the window's own face where the item has none of its own.
    Face face;
    // The stroke of its border, in pixels; 0 where it has none.
    int border;
};

// The field as it is drawn at its present size.
struct FieldLook {
    FieldMapping mapping;
    // The window's own face, at the field's scale.
    Face windowFace;
    // Every button and label, in the order of ForEachItem.
    std::vector<ItemLook> items;
    // By row of Lines: where each is drawn.
    std::array<PixelRect, Lines.size()> lines{};
    // The side of a runner's square picture.
    int runnerSide = 0;
};

// The game as a front end plays it: one state, the draws it takes, and what it shows.
class MidEnd {
public:
    // A game not yet loaded, laid out at the field's reference size. Draws come from `random`,
    // which must outlive it.
    explicit MidEnd(RandomSource& random);

    // Runs the operation the input raises, if the game takes it now: a press only of a button
    // that can be pressed, a tick only of a timer that runs. Returns what that changed.
    const SceneChanges& handle(Input input);

    // Lays the field out for a client area of `client` logical pixels, runners and all: the front
    // end draws the whole field afresh.
    const FieldLook& fit(PixelSize client);

    // The desktop's colours, for the labels that take them.
    void useDesktopColours(const DesktopColours& desktop) { desktop_ = desktop; }
    // The colours a label is drawn in on this desktop.
    LabelColours coloursOf(const LabelItem& label) const { return ColoursOf(label, desktop_); }

    const Scene& scene() const { return scene_; }
    const FieldLook& look() const { return look_; }
    const RaceState& state() const { return state_; }

private:
    // Brings the scene in line with the state and notes what moved.
    void describe();
    // Sets each runner's place from the state and the mapping, and its bit in `moved` if it moved.
    void placeRunners(std::uint32_t& moved);

    RaceState state_;
    RandomSource& random_;
    DesktopColours desktop_;
    FieldLook look_;
    Scene scene_;
    std::array<Standing, RunnerCount> standings_;
    SceneChanges changes_;
};

}  // namespace kyoso
