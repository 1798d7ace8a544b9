// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// midend.h: between the race logic and the front ends. A front end hands every input here, a
// press or a tick, and is told what to show; it decides nothing about the game itself.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "colours.h"
#include "field_look.h"
#include "layout.h"
#include "race_state.h"
#include "spoken.h"
#include "tick_schedule.h"

namespace kyoso {

// Something the player or the clock did, and when.
struct Input {
    enum class Kind : std::uint8_t {
        Load,   // the window is made: once, first
        Press,  // a button, by its row of Buttons
        Wake,   // the front end's alarm, set for when the scene asked, went off
        Pick,   // a runner to cheer for, by its index; the one cheered for already, or NoRunner,
                // gives the pick up
    };
    Kind kind;
    int row = 0;
    // When, in milliseconds on the front end's clock, which only goes forward.
    double atMs = 0;
};

// The time of no wake-up: nothing is to happen unless the player does something.
inline constexpr double NoWake = std::numeric_limits<double>::infinity();

// Everything the player sees and hears of the game, as it is now.
struct Scene {
    // Where each runner's picture stands: its top-left corner, in logical pixels.
    std::array<PixelPoint, RunnerCount> runners{};
    // What a screen reader says of each runner: its lane and, once it has finished, its place.
    std::array<std::string, RunnerCount> runnerDescriptions;
    // What each result box shows, by place.
    std::array<std::string, PlaceCount> results;
    // By row of Buttons: whether it can be pressed.
    std::array<bool, Buttons.size()> enabled{};
    // The row of the button the keyboard's focus sits on: the one that can be pressed, so that
    // the Space bar alone plays round after round. While none can be, the one that could be last
    // keeps it, so that the focus stays where it was and a screen reader has nothing to say.
    int focus = 0;
    // What was last said aloud, unasked and once: the places with their runners as the race
    // ends, or a pick as the player makes or gives it up. A front end says it by one means alone,
    // as it changes; emptied as the next race is set up.
    std::string announcement;
    // The runner the player cheers for, or NoRunner.
    int pick = NoRunner;
    // What each line of PickLines tells: where the runner cheered for came and the session's
    // tally, as a race with a pick ends; empty at other times.
    std::array<std::string, PickLines.size()> pickLines;
    // When the front end next wakes the game, on its clock; NoWake while no timer runs.
    double wakeAtMs = NoWake;
};

// What an input changed of the scene: for each group of items, bit i for the item of row i.
struct SceneChanges {
    std::uint32_t runners = 0;
    std::uint32_t runnerDescriptions = 0;
    std::uint32_t results = 0;
    std::uint32_t enabled = 0;
    bool focus = false;
    bool announcement = false;
    bool pick = false;
    std::uint32_t pickLines = 0;
    // The front end sets its one alarm afresh for wakeAtMs, or clears it at NoWake. Always so
    // after a wake-up, whose alarm has gone off.
    bool wake = false;

    // Everything: what the first input changes, since nothing has been shown yet.
    static SceneChanges Everything() {
        return {.runners = ~0u,
                .runnerDescriptions = ~0u,
                .results = ~0u,
                .enabled = ~0u,
                .focus = true,
                .announcement = true,
                .pick = true,
                .pickLines = ~0u,
                .wake = true};
    }

    bool operator==(const SceneChanges&) const = default;
};

// The game as a front end plays it: one state, the draws it takes, and what it shows.
class MidEnd {
public:
    // A game not yet loaded, laid out at the field's reference size. Draws come from `random`,
    // which must outlive it.
    explicit MidEnd(RandomSource& random);

    // Runs what the input raises, if the game takes it now: Load once, before any other input; a
    // press only of a button that can be pressed; a wake-up, the tick of each timer that is due by
    // then; a pick while the runners wander or stand lined up, never once the race has started.
    // Returns what that changed.
    const SceneChanges& handle(Input input);

    // Lays the field out for a client area of `client` logical pixels, runners and all: the front
    // end draws the whole field afresh.
    const FieldLook& fit(PixelSize client);

    // The desktop's colours, for the items that take them: the front end draws the whole field
    // afresh.
    const FieldLook& useDesktopColours(const DesktopColours& desktop);

    const Scene& scene() const { return scene_; }
    const FieldLook& look() const { return look_; }
    const RaceState& state() const { return state_; }

private:
    // Runs `operation` at `nowMs` and brings the scene and the timers in line with what it did.
    void run(Operation operation, double nowMs);
    // Takes a pick of `runner` (or NoRunner), if the runners are not racing.
    void pick(int runner);
    // Brings the scene in line with the state and notes what moved.
    void describe();
    // As the race ends, tells where the runner cheered for came; as the next is set up, empties
    // what was told.
    void tellTheEnd(bool finished);
    // Has `text` said aloud, if it is not what was said last.
    void say(const std::string& text);
    // Starts afresh at `nowMs` each timer whose period the game changed, stops those it stopped,
    // and notes when the front end must next wake the game.
    void keepTime(double nowMs);
    // Sets each runner's place from the state and the mapping, and its bit in `moved` if it moved.
    void placeRunners(std::uint32_t& moved);

    RaceState state_;
    bool loaded_ = false;
    RandomSource& random_;
    DesktopColours desktop_;
    PixelSize client_;
    FieldLook look_;
    Scene scene_;
    std::array<Standing, RunnerCount> standings_;
    // By runner, the order in which the race counted it at the goal, from 1; 0 before it has
    // arrived. How many have arrived.
    std::array<int, RunnerCount> arrival_{};
    int arrivals_ = 0;
    bool finished_ = false;
    CheerTally tally_;
    // By row of Timers: the period each runs at, 0 while stopped, and its ticks' deadlines.
    std::array<std::int32_t, Timers.size()> periods_{};
    std::array<TickSchedule, Timers.size()> schedules_;
    SceneChanges changes_;
};

}  // namespace kyoso
