// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_referee.h: what must hold after every event of a game, whatever came before: the phase
// table, each runner where its phase allows, and a fair count at the goal.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "phase.h"
#include "race_events.h"
#include "race_length.h"
#include "roll_bands.h"

namespace kyoso::testing {

// Watches one game event by event, from the window's Load on, and names the first rule an
// event broke. It keeps its own record of who arrived in which order, so that a count, a
// place or a result box that the game gets wrong shows up as a difference.
class RaceReferee {
public:
    // The game as Load left it. Returns what is wrong with it, or nothing.
    std::string start(const RaceState& loaded) {
        last_ = loaded;
        return PhaseOf(loaded) == Phase::Wandering ? std::string() : "Load left no wandering game";
    }

    // The game as `event` left it. Returns what is wrong with it, or nothing.
    std::string observe(Event event, const RaceState& after) {
        const RaceState before = last_;
        last_ = after;
        if (!Delivered(event, before)) {
            return after == before ? std::string()
                                   : "an event the window holds back changed the game";
        }
        const std::optional<Phase> from = PhaseOf(before);
        const std::optional<Phase> to = PhaseOf(after);
        const std::optional<Phase> expected = ExpectedPhase(from, event, after);
        if (to != expected) {
            return "the buttons and timers fit " + Name(to) + " where " + Name(expected) +
                   " was due";
        }
        if (event == Event::Ready || event == Event::Reset) {
            arrivals_.clear();
        }
        if (event == Event::RaceTick) {
            if (std::string fault = countArrivals(before, after); !fault.empty()) {
                return fault;
            }
        }
        if (std::string fault = checkRunners(*to, after); !fault.empty()) {
            return fault;
        }
        if (std::string fault = checkResults(after); !fault.empty()) {
            return fault;
        }
        if (*to == Phase::Finished && from == Phase::Racing) {
            ++racesFinished_;
        }
        return {};
    }

    int racesFinished() const { return racesFinished_; }

private:
    // The phase an event delivered in phase `from` must lead to; none where the window would
    // not deliver it there.
    static std::optional<Phase> ExpectedPhase(std::optional<Phase> from, Event event,
                                              const RaceState& after) {
        struct Transition {
            Phase from;
            Event event;
            Phase to;
        };
        constexpr Transition transitions[] = {
            {Phase::Wandering, Event::WanderTick, Phase::Wandering},
            {Phase::Wandering, Event::Ready, Phase::LinedUp},
            {Phase::LinedUp, Event::Go, Phase::Racing},
            {Phase::Racing, Event::RaceTick, Phase::Racing},
            {Phase::Finished, Event::Reset, Phase::Wandering},
        };
        for (const Transition& t : transitions) {
            if (t.from == from && t.event == event) {
                // Only the last runner's arrival ends a race.
                const bool ends = t.to == Phase::Racing && after.FinishCount == RunnerCount;
                return ends ? Phase::Finished : t.to;
            }
        }
        return std::nullopt;
    }

    static std::string Name(std::optional<Phase> phase) {
        return phase ? std::string(RowOf(*phase).name) : "no phase";
    }

    // Runners that reach the goal in a tick are counted in index order; anyone seen arriving
    // twice in one race, or a count that differs from the arrivals seen, is a fault.
    std::string countArrivals(const RaceState& before, const RaceState& after) {
        for (int i = 0; i < RunnerCount; ++i) {
            const double was = before.window.Image1[i].Left;
            const double is = after.window.Image1[i].Left;
            const bool arrived = was > ParkX && is == ParkX;
            // A runner stands or moves one of the race's strides, or strides into the goal and
            // is held at ParkX.
            const double stride = was - is;
            const bool whole = stride == 0 || std::any_of(Strides.begin(), Strides.end(),
                                                          [&](const RollBand<int>& s) {
                                                              return stride == s.outcome;
                                                          });
            if (!(arrived ? was <= GoalLineX + LongestStride : whole)) {
                return Runner(i) + " moved from " + Text(was) + " to " + Text(is);
            }
            if (arrived) {
                if (std::find(arrivals_.begin(), arrivals_.end(), i) != arrivals_.end()) {
                    return Runner(i) + " arrived twice in one race";
                }
                arrivals_.push_back(i);
            }
        }
        return {};
    }

    std::string checkRunners(Phase phase, const RaceState& after) const {
        for (int i = 0; i < RunnerCount; ++i) {
            const double left = after.window.Image1[i].Left;
            const double top = after.window.Image1[i].Top;
            const double lane = LaneTop0 + LaneStep * i;
            bool inPlace = true;
            switch (phase) {
                case Phase::Wandering:
                    inPlace = left >= GoalLineX && left <= StartLineX && top >= FieldTop &&
                              top <= FieldBottom;
                    break;
                case Phase::LinedUp:
                    inPlace = left == StartLineX && top == lane;
                    break;
                case Phase::Racing:
                    inPlace = left >= ParkX && left <= StartLineX && top == lane;
                    break;
                case Phase::Finished:
                    inPlace = left == ParkX && top == lane;
                    break;
            }
            if (!inPlace) {
                return Runner(i) + " stands at " + Text(left) + ", " + Text(top) + " while " +
                       Name(phase);
            }
        }
        return {};
    }

    std::string checkResults(const RaceState& after) const {
        if (after.FinishCount != static_cast<int>(arrivals_.size())) {
            return "the count is " + std::to_string(after.FinishCount) + " after " +
                   std::to_string(arrivals_.size()) + " arrivals";
        }
        for (std::size_t place = 0; place < PlaceCount; ++place) {
            const std::string expected =
                place < arrivals_.size() ? std::to_string(arrivals_[place] + 1) : "";
            const std::string& shown = after.window.Label16[place].Caption;
            if (shown != expected) {
                return "result box " + std::to_string(place) + " shows \"" + shown + "\" where \"" +
                       expected + "\" arrived";
            }
        }
        return {};
    }

    static std::string Runner(int i) { return "runner " + std::to_string(i + 1); }
    static std::string Text(double twips) {
        std::ostringstream text;
        text << twips;
        return text.str();
    }

    RaceState last_;
    std::vector<int> arrivals_;  // runner indices, in the order they reached the goal
    int racesFinished_ = 0;
};

}  // namespace kyoso::testing
