// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// midend.cpp: inputs to operations, and the state to what is shown.
#include "midend.h"

#include <algorithm>

#include "phase.h"

namespace kyoso {
namespace {

// Sets `shown` to `due` and bit `row` of `changed` if they differ.
template <typename T>
void Update(T& shown, const T& due, std::uint32_t& changed, std::size_t row) {
    if (shown != due) {
        shown = due;
        changed |= 1u << row;
    }
}

}  // namespace

MidEnd::MidEnd(RandomSource& random) : random_(random), standings_(StandingsOf(state_.window)) {
    for (int i = 0; i < RunnerCount; ++i) {
        scene_.runnerDescriptions[i] = RunnerDescription(i, standings_[i]);
    }
    fit(FieldMapping::ReferenceSize());
    describe();
    changes_ = {};
}

const SceneChanges& MidEnd::handle(Input input) {
    changes_ = {};
    // Load comes once and before anything else, as a window raises it: until then the game has no
    // phase to take a press or a wake-up in, and a second Load would set the wandering going again
    // under a race.
    if ((input.kind == Input::Kind::Load) == loaded_) {
        return changes_;
    }
    switch (input.kind) {
        case Input::Kind::Load:
            loaded_ = true;
            run(LoadOperation, input.atMs);
            changes_ = SceneChanges::Everything();
            break;
        case Input::Kind::Press:
            if (input.row >= 0 && input.row < static_cast<int>(Buttons.size()) &&
                scene_.enabled[input.row]) {
                run(Buttons[input.row].operation, input.atMs);
            }
            break;
        case Input::Kind::Wake:
            for (std::size_t row = 0; row < Timers.size(); ++row) {
                if (schedules_[row].takeDue(input.atMs)) {
                    run(Timers[row].operation, input.atMs);
                }
            }
            changes_.wake = true;
            break;
        case Input::Kind::Pick:
            pick(input.row);
            break;
    }
    return changes_;
}

void MidEnd::pick(int runner) {
    const std::optional<Phase> phase = PhaseOf(state_);
    if ((phase != Phase::Wandering && phase != Phase::LinedUp) || runner < NoRunner ||
        runner >= RunnerCount) {
        return;
    }
    const int picked = runner == scene_.pick ? NoRunner : runner;
    if (picked != scene_.pick) {
        scene_.pick = picked;
        changes_.pick = true;
        say(picked == NoRunner ? PickClearedSpoken : PickSpoken(picked));
    }
}

void MidEnd::run(Operation operation, double nowMs) {
    operation(state_, random_);
    describe();
    keepTime(nowMs);
}

const FieldLook& MidEnd::fit(PixelSize client) {
    client_ = client;
    look_ = LookOf(client, desktop_);
    // The front end lays the whole field out afresh, runners and all.
    std::uint32_t moved = 0;
    placeRunners(moved);
    return look_;
}

const FieldLook& MidEnd::useDesktopColours(const DesktopColours& desktop) {
    desktop_ = desktop;
    return fit(client_);
}

void MidEnd::placeRunners(std::uint32_t& moved) {
    for (int i = 0; i < RunnerCount; ++i) {
        const Picture& runner = state_.window.Image1[i];
        Update(scene_.runners[i], look_.mapping.point(runner.Left, runner.Top), moved, i);
    }
}

void MidEnd::describe() {
    const WindowModel& model = state_.window;
    placeRunners(changes_.runners);

    // Arrivals in the order the race counts them: tick by tick, and within a tick by lane.
    const std::array<Standing, RunnerCount> standings = StandingsOf(model);
    for (int i = 0; i < RunnerCount; ++i) {
        if (!standings[i].finished) {
            arrival_[i] = 0;
        } else if (arrival_[i] == 0) {
            arrival_[i] = ++arrivals_;
        }
        if (standings[i] != standings_[i]) {
            standings_[i] = standings[i];
            Update(scene_.runnerDescriptions[i], RunnerDescription(i, standings[i]),
                   changes_.runnerDescriptions, i);
        }
    }
    if (std::none_of(standings.begin(), standings.end(),
                     [](const Standing& s) { return s.finished; })) {
        arrivals_ = 0;
    }
    for (int place = 0; place < PlaceCount; ++place) {
        Update(scene_.results[place], model.Label16[place].Caption, changes_.results, place);
    }

    for (std::size_t row = 0; row < Buttons.size(); ++row) {
        Update(scene_.enabled[row], (model.*Buttons[row].model).Enabled, changes_.enabled, row);
    }
    const auto live = std::find(scene_.enabled.begin(), scene_.enabled.end(), true);
    if (live != scene_.enabled.end() && live - scene_.enabled.begin() != scene_.focus) {
        scene_.focus = static_cast<int>(live - scene_.enabled.begin());
        changes_.focus = true;
    }

    tellTheEnd(PhaseOf(state_) == Phase::Finished);
}

void MidEnd::tellTheEnd(bool finished) {
    if (finished == finished_) {
        return;
    }
    finished_ = finished;
    std::optional<Cheered> cheered;
    std::array<std::string, PickLines.size()> lines;
    if (finished && scene_.pick != NoRunner) {
        cheered = Cheered{scene_.pick, arrival_[scene_.pick] - 1};
        ++tally_.races;
        if (cheered->place < PlaceCount) {
            ++tally_.places[cheered->place];
        }
        lines = PickLinesOf(*cheered, tally_);
    }
    for (std::size_t row = 0; row < lines.size(); ++row) {
        Update(scene_.pickLines[row], lines[row], changes_.pickLines, row);
    }
    // Each button only ever says what it does: a description that changed as the focus came to
    // it was read again by screen readers.
    say(finished ? ResultsSpoken(standings_, cheered) : std::string());
}

void MidEnd::say(const std::string& text) {
    changes_.announcement = changes_.announcement || text != scene_.announcement;
    scene_.announcement = text;
}

void MidEnd::keepTime(double nowMs) {
    double wakeAtMs = NoWake;
    for (std::size_t row = 0; row < Timers.size(); ++row) {
        const IntervalTimer& timer = state_.window.*Timers[row].model;
        const std::int32_t period = timer.running() ? timer.Interval : 0;
        // A timer set to the period it runs at goes on as it was, so that its ticks stay on time.
        if (period != periods_[row]) {
            periods_[row] = period;
            if (period > 0) {
                schedules_[row].start(period, nowMs);
            } else {
                schedules_[row].stop();
            }
        }
        if (schedules_[row].running()) {
            wakeAtMs = std::min(wakeAtMs, schedules_[row].dueMs());
        }
    }
    changes_.wake = changes_.wake || wakeAtMs != scene_.wakeAtMs;
    scene_.wakeAtMs = wakeAtMs;
}

}  // namespace kyoso
