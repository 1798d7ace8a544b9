// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_tick.cpp: one tick of the race, the heart of the game: the finishing order comes from
// these rolls alone.
#include <algorithm>
#include <array>
#include <string>

#include "race.h"
#include "roll_bands.h"

namespace kyoso {
namespace {

// How far a roll carries a runner towards the goal; any other roll leaves it standing.
constexpr auto Strides = std::to_array<RollBand<int>>({
    {9001, 9999, 300},
    {8001, 9000, 200},
    {1, 999, 100},
});
static_assert(WithinRolls(Strides),
              "every stride band must lie within the rolls, 0 to HighestRoll");
static_assert(Apart(Strides), "two stride bands share a roll: give each roll one stride at most");

// A runner is counted when a stride lands it in the goal window, above ParkX and at most
// GoalLineX. A stride wider than that window could carry a runner from short of the goal line to
// ParkX or beyond, where it would be held without being counted and the race would never end.
static_assert(std::all_of(Strides.begin(), Strides.end(),
                          [](const RollBand<int>& band) {
                              return band.outcome >= 0 && band.outcome <= GoalLineX - ParkX;
                          }),
              "every stride must be from 0 to GoalLineX - ParkX twips, the width of the goal "
              "window, or a runner could pass the goal without being counted");

void FinishRace(WindowModel& window) {
    window.Command2.Enabled = false;
    window.Command3.Enabled = true;
    window.Timer3.stop();
}

}  // namespace

void OnRaceTick(RaceState& state, RandomSource& random) {
    WindowModel& window = state.window;
    for (int i = 0; i < RunnerCount; ++i) {
        random.ReseedFromClock();
        const int stride = Match(Strides, DrawRoll(random)).value_or(0);
        float& left = window.Image1[i].Left;
        Shift(left, -stride);

        // No stride is wider than the goal window (ParkX, GoalLineX], so every runner lands in
        // it exactly once on its way in; anything at ParkX or beyond has already been counted
        // and just keeps being held there.
        const double x = left;
        if (x <= GoalLineX && x > ParkX) {
            ++state.FinishCount;
            left = ParkX;
            if (state.FinishCount <= PlaceCount) {
                window.Label16[state.FinishCount - 1].Caption = std::to_string(i + 1);
            } else if (state.FinishCount == RunnerCount) {
                FinishRace(window);
                return;
            }
        } else if (x <= ParkX) {
            left = ParkX;
        }
    }
}

}  // namespace kyoso
