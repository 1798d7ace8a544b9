// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_referee.h: what must hold after every input of a game, whatever came before: the phase
// table, each runner where its phase allows, a fair count at the goal, and a scene that shows the
// game as it is.
#pragma once

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "midend.h"
#include "phase.h"
#include "race_length.h"
#include "roll_bands.h"

namespace kyoso::testing {

// What an input of `kind` is, in a report.
inline const char* InputName(Input::Kind kind) {
    constexpr const char* names[] = {"load", "press", "wake-up", "pick"};
    return names[static_cast<int>(kind)];
}

// Watches one game input by input, through its mid-end, and names the first rule an input broke.
// It knows the game by the phase table alone: which inputs each phase takes and where each leads.
// It keeps its own record of who arrived in which order, so that a count, a place or a result box
// that the game gets wrong shows up as a difference.
class RaceReferee {
public:
    // What the game does with an input: the step of play it takes, if any.
    enum class Step { None, Load, Ready, Go, Reset, WanderTick, RaceTick, Pick };

    // The game as it is before the input to watch first: made, or loaded already.
    explicit RaceReferee(const MidEnd& game)
        : last_(game.state()),
          lastScene_(game.scene()),
          loaded_(PhaseOf(game.state()).has_value()) {}

    // The game as `input`, just handed to it, left it. Returns what is wrong, or nothing.
    std::string observe(const Input& input, const MidEnd& game) {
        const RaceState before = last_;
        const Scene beforeScene = lastScene_;
        const RaceState& after = game.state();
        last_ = after;
        lastScene_ = game.scene();
        const Step step = StepOf(input, before, beforeScene);
        lastStep_ = step;
        if (step == Step::None || step == Step::Pick) {
            if (after != before) {
                return "an input the game does not take changed it";
            }
            if (std::string fault = CheckPick(input, step, before, beforeScene, game.scene());
                !fault.empty()) {
                return fault;
            }
            return checkScene(game, input);
        }
        const std::optional<Phase> from = PhaseOf(before);
        const std::optional<Phase> to = PhaseOf(after);
        const std::optional<Phase> expected = ExpectedPhase(from, step, after);
        if (to != expected) {
            return "the buttons and timers fit " + Name(to) + " where " + Name(expected) +
                   " was due";
        }
        if (step == Step::Ready || step == Step::Reset) {
            arrivals_.clear();
        }
        if (step == Step::RaceTick) {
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
        return checkScene(game, input);
    }

    // The game laid out anew for another client size, which changes nothing of the game itself.
    // Returns what is wrong, or nothing.
    std::string observeLayout(const MidEnd& game) {
        if (game.state() != last_) {
            return "a change of size changed the game";
        }
        lastStep_ = Step::None;
        return checkScene(game, {});
    }

    // The step the last input took.
    Step lastStep() const { return lastStep_; }
    int racesFinished() const { return racesFinished_; }

private:
    // What the game must make of `input`, given the game and scene before it: Load once and
    // first; a press only of the button its phase enables; a wake-up, the tick of the timer that
    // runs, once it is due; a pick taken or not, but never a step of play.
    Step StepOf(const Input& input, const RaceState& before, const Scene& scene) {
        const bool load = input.kind == Input::Kind::Load;
        if (load == loaded_) {
            return Step::None;
        }
        if (load) {
            loaded_ = true;
            return Step::Load;
        }
        const std::optional<Phase> phase = PhaseOf(before);
        if (!phase) {
            return Step::None;  // a game out of its phases, which the last input was blamed for
        }
        const PhaseRow& row = RowOf(*phase);
        switch (input.kind) {
            case Input::Kind::Press: {
                const bool enabled[] = {row.command1, row.command2, row.command3};
                constexpr Step steps[] = {Step::Ready, Step::Go, Step::Reset};
                return input.row >= 0 && input.row < 3 && enabled[input.row] ? steps[input.row]
                                                                             : Step::None;
            }
            case Input::Kind::Wake:
                if (input.atMs < scene.wakeAtMs) {
                    return Step::None;
                }
                return row.wanderInterval > 0 ? Step::WanderTick
                       : row.raceInterval > 0 ? Step::RaceTick
                                              : Step::None;
            case Input::Kind::Pick:
                return Step::Pick;
            case Input::Kind::Load:
                break;
        }
        return Step::None;
    }

    // The phase a step taken in phase `from` must lead to.
    static std::optional<Phase> ExpectedPhase(std::optional<Phase> from, Step step,
                                              const RaceState& after) {
        struct Transition {
            std::optional<Phase> from;
            Step step;
            Phase to;
        };
        constexpr Transition transitions[] = {
            {std::nullopt, Step::Load, Phase::Wandering},
            {Phase::Wandering, Step::WanderTick, Phase::Wandering},
            {Phase::Wandering, Step::Ready, Phase::LinedUp},
            {Phase::LinedUp, Step::Go, Phase::Racing},
            {Phase::Racing, Step::RaceTick, Phase::Racing},
            {Phase::Finished, Step::Reset, Phase::Wandering},
        };
        for (const Transition& t : transitions) {
            if (t.from == from && t.step == step) {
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

    // A pick is taken while the runners wander or stand lined up, of a runner or of none: the
    // runner picked again, or none, gives the pick up. At any other time it changes nothing.
    static std::string CheckPick(const Input& input, Step step, const RaceState& game,
                                 const Scene& before, const Scene& after) {
        const std::optional<Phase> phase = PhaseOf(game);
        const bool taken = step == Step::Pick &&
                           (phase == Phase::Wandering || phase == Phase::LinedUp) &&
                           input.row >= NoRunner && input.row < RunnerCount;
        const int due = !taken ? before.pick : input.row == before.pick ? NoRunner : input.row;
        if (after.pick != due) {
            return "the pick is " + std::to_string(after.pick) + " where " + std::to_string(due) +
                   " was due";
        }
        return {};
    }

    // The scene shows the game as it is: each runner where the field mapping puts it, the result
    // boxes, the buttons that can be pressed with the focus on the first of them, a wake-up while
    // and only while a timer runs, no later than a period on from a tick, and the lines on the
    // pick once a race with one has ended.
    std::string checkScene(const MidEnd& game, const Input& input) const {
        if (!loaded_) {
            return {};
        }
        const Scene& scene = game.scene();
        const WindowModel& model = game.state().window;
        for (int i = 0; i < RunnerCount; ++i) {
            const Picture& picture = model.Image1[i];
            if (scene.runners[i] != game.look().mapping.point(picture.Left, picture.Top)) {
                return Runner(i) + " is drawn away from where the field puts it";
            }
        }
        for (int place = 0; place < PlaceCount; ++place) {
            if (scene.results[place] != model.Label16[place].Caption) {
                return "result box " + std::to_string(place) + " shows another text";
            }
        }
        const std::array<bool, 3> enabled = {model.Command1.Enabled, model.Command2.Enabled,
                                             model.Command3.Enabled};
        if (scene.enabled != enabled) {
            return "the buttons shown alive are not those enabled";
        }
        const auto live = std::find(enabled.begin(), enabled.end(), true);
        if (live != enabled.end() && scene.focus != live - enabled.begin()) {
            return "the focus is not on the button that can be pressed";
        }
        const std::optional<Phase> phase = PhaseOf(game.state());
        if (!phase) {
            return "the game is in no phase";
        }
        const PhaseRow& row = RowOf(*phase);
        const int period = std::max(row.wanderInterval, row.raceInterval);
        if ((scene.wakeAtMs != NoWake) != (period > 0)) {
            return "a wake-up is asked for against whether a timer runs";
        }
        if ((lastStep_ == Step::WanderTick || lastStep_ == Step::RaceTick) && period > 0 &&
            !(scene.wakeAtMs > input.atMs && scene.wakeAtMs <= input.atMs + period)) {
            return "the next tick is not due within a period of this one";
        }
        const bool told = row.phase == Phase::Finished && scene.pick != NoRunner;
        for (const std::string& line : scene.pickLines) {
            if (line.empty() == told) {
                return told ? "a race with a pick ended untold" : "a line on the pick stands early";
            }
        }
        if (row.phase == Phase::Finished && scene.announcement.empty()) {
            return "the race ended unannounced";
        }
        return {};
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
    Scene lastScene_;
    bool loaded_;
    Step lastStep_ = Step::None;
    std::vector<int> arrivals_;  // runner indices, in the order they reached the goal
    int racesFinished_ = 0;
};

}  // namespace kyoso::testing
