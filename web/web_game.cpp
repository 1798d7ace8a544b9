// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_game.cpp: reading the game's state for the page.
#include "web_game.h"

#include "spoken.h"

namespace kyoso {

// Runner i's picture, mapped from its Left and Top, lands at places_[2i] and places_[2i + 1]; the
// returned reference is to the member, which the next call overwrites.
const std::array<std::int32_t, 2 * RunnerCount>& WebGame::runnerPlaces(
    const FieldMapping& mapping) {
    for (int i = 0; i < RunnerCount; ++i) {
        const Picture& runner = state_.window.Image1[i];
        const PixelPoint place = mapping.point(runner.Left, runner.Top);
        places_[2 * i] = place.x;
        places_[2 * i + 1] = place.y;
    }
    return places_;
}

// With Command1 and Command3 enabled and Command2 not, this is 1 | 4 = 5.
int WebGame::enabledButtons() const {
    const WindowModel& model = state_.window;
    return (model.Command1.Enabled ? 1 : 0) | (model.Command2.Enabled ? 2 : 0) |
           (model.Command3.Enabled ? 4 : 0);
}

// The standings are looked up by runner, and that runner's entry is described with its lane.
std::string WebGame::runnerDescription(int runner) const {
    return RunnerDescription(runner, StandingsOf(state_.window)[runner]);
}

std::string WebGame::resultsSpoken() const {
    return ResultsSpoken(StandingsOf(state_.window));
}

}  // namespace kyoso
