// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_tick.cpp: one tick of the race, the heart of the game: the finishing order comes from
// these rolls alone.
#include <string>

#include "race.h"
#include "roll_bands.h"

namespace kyoso {
namespace {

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
