// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The mid-end decides, once for every front end, what the player sees after each input: which
// inputs the game takes in each phase, where the runners stand, the results, which button can be
// pressed and holds the focus, what a screen reader hears, when the race's end is announced, and
// which timer must start or stop. Driven here without any front end, on scripted draws.
#include "midend.h"

#include <gtest/gtest.h>

#include <bit>

#include "phase.h"
#include "race_length.h"
#include "scripted_random.h"
#include "spoken.h"

namespace kyoso {
namespace {

using testing::ScriptedRandom;

constexpr int Ready = 0, Go = 1, Again = 2;  // rows of Buttons
constexpr int Wander = 0, Race = 1;          // rows of Timers

Input Press(int row) {
    return {Input::Kind::Press, row};
}
Input Tick(int row) {
    return {Input::Kind::Tick, row};
}

// A loaded game on scripted draws.
struct Game {
    Game() { midEnd.handle({Input::Kind::Load}); }

    // Lines up, starts the race and runs it to its end, every runner dashing: they arrive in one
    // tick, in lane order. Returns the changes of the tick that ended it.
    SceneChanges runRace() {
        midEnd.handle(Press(Ready));
        midEnd.handle(Press(Go));
        for (int tick = 0; tick < testing::DashRaceTicks; ++tick) {
            random.addRollForEachRunner(testing::DashRoll);
            const SceneChanges& changes = midEnd.handle(Tick(Race));
            if (midEnd.scene().periods[Race] == 0) {
                return changes;
            }
        }
        ADD_FAILURE() << "the race did not end";
        return {};
    }

    ScriptedRandom random;
    MidEnd midEnd{random};
};

// A press is taken only while its button can be pressed and a tick only while its timer runs, as
// a window's greyed buttons and stopped timers deliver nothing: in each phase exactly the inputs
// of its row of the phase table change the game; any other changes nothing at all.
TEST(MidEnd, TakesOnlyTheInputsThePhaseAllows) {
    const auto reach = [](Game& game, Phase phase) {
        if (phase >= Phase::LinedUp) {
            game.midEnd.handle(Press(Ready));
        }
        if (phase >= Phase::Racing) {
            game.midEnd.handle(Press(Go));
        }
        if (phase == Phase::Finished) {
            game.runRace();
        }
    };
    for (const PhaseRow& row : PhaseTable) {
        const bool allowed[] = {row.command1, row.command2, row.command3, row.wanderInterval > 0,
                                row.raceInterval > 0};
        const Input inputs[] = {Press(Ready), Press(Go), Press(Again), Tick(Wander), Tick(Race)};
        for (std::size_t i = 0; i < std::size(inputs); ++i) {
            Game game;
            reach(game, row.phase);
            ASSERT_EQ(PhaseOf(game.midEnd.state()), row.phase);
            const RaceState before = game.midEnd.state();
            const std::string trace = game.random.trace();
            const SceneChanges changes = game.midEnd.handle(inputs[i]);
            const bool taken = game.midEnd.state() != before || game.random.trace() != trace;
            EXPECT_EQ(taken, allowed[i]) << "input " << i << " while " << row.name;
            if (!allowed[i]) {
                EXPECT_EQ(changes, SceneChanges{}) << "input " << i << " while " << row.name;
            }
        }
    }
    // Rows that are no button or timer at all change nothing either.
    Game game;
    EXPECT_EQ(game.midEnd.handle(Press(3)), SceneChanges{});
    EXPECT_EQ(game.midEnd.handle(Press(-1)), SceneChanges{});
    EXPECT_EQ(game.midEnd.handle(Tick(2)), SceneChanges{});
}

// Load shows everything, since nothing is shown yet: runners at their design places, only
// "ようーい" alive and focused, every button saying what it does, the wander timer at its period.
TEST(MidEnd, LoadShowsTheWholeFirstScene) {
    ScriptedRandom random;
    MidEnd midEnd(random);
    const SceneChanges& changes = midEnd.handle({Input::Kind::Load});
    EXPECT_EQ(std::popcount(changes.runners), 32);
    EXPECT_TRUE(changes.focus && changes.announcement);

    const Scene& scene = midEnd.scene();
    const FieldMapping reference;
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(scene.runners[i],
                  reference.point(DesignPositions[i].Left, DesignPositions[i].Top));
        EXPECT_EQ(scene.runnerDescriptions[i], RunnerDescription(i, {}));
    }
    EXPECT_EQ(scene.enabled, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(scene.focus, Ready);
    for (std::size_t row = 0; row < Buttons.size(); ++row) {
        EXPECT_EQ(scene.buttonDescriptions[row], Buttons[row].description);
    }
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{}));
    EXPECT_EQ(scene.announcement, "");
    EXPECT_EQ(scene.periods, (std::array<std::int32_t, 2>{WanderIntervalMs, 0}));
}

// A timer is told to start afresh or stop only when its period changes: the wander timer runs on
// through every wander tick, and the buttons hand the running from one timer to the other.
TEST(MidEnd, StartsAndStopsTimersOnlyAsThePhaseChanges) {
    Game game;
    EXPECT_EQ(game.midEnd.handle(Tick(Wander)).periods, 0u) << "a wander tick restarts nothing";

    const SceneChanges lineUp = game.midEnd.handle(Press(Ready));
    EXPECT_EQ(lineUp.periods, 1u << Wander);
    EXPECT_EQ(game.midEnd.scene().periods, (std::array<std::int32_t, 2>{0, 0}));

    const SceneChanges go = game.midEnd.handle(Press(Go));
    EXPECT_EQ(go.periods, 1u << Race);
    EXPECT_EQ(game.midEnd.scene().periods[Race], RaceIntervalMs);
    game.random.addRollForEachRunner(0);
    EXPECT_EQ(game.midEnd.handle(Tick(Race)).periods, 0u) << "a race tick restarts nothing";

    EXPECT_EQ(game.runRace().periods, 1u << Race) << "the last tick stops the race timer";
    EXPECT_EQ(game.midEnd.handle(Press(Again)).periods, 1u << Wander);
    EXPECT_EQ(game.midEnd.scene().periods[Wander], WanderIntervalMs);
}

// Only the runners that moved are to be drawn again, each where the field mapping puts it.
TEST(MidEnd, NamesTheRunnersThatMoved) {
    Game game;
    // Every wandering runner steps: runner 3 turns down, the rest keep going right.
    game.random.addRolls({0, 0, 500, 0, 0, 0, 0, 0});
    const SceneChanges wander = game.midEnd.handle(Tick(Wander));
    EXPECT_EQ(wander.runners, 0xffu);
    EXPECT_EQ(game.midEnd.scene().runners[2],
              game.midEnd.look().mapping.point(DesignPositions[2].Left,
                                               DesignPositions[2].Top + WanderStep));

    game.midEnd.handle(Press(Ready));
    game.midEnd.handle(Press(Go));
    // In a race tick only runners 2 and 6 stride.
    game.random.addRolls({0, testing::DashRoll, 0, 0, 0, testing::DashRoll, 0, 0});
    EXPECT_EQ(game.midEnd.handle(Tick(Race)).runners, 0b100010u);
}

// As the race ends the places are announced once; the focus comes to "もう一度", which tells the
// places while it can be pressed, and each runner's description says where it came. Pressing it
// clears the results, the announcement and the description of the results.
TEST(MidEnd, AnnouncesThePlacesAsTheRaceEndsAndNeverElse) {
    Game game;
    const SceneChanges end = game.runRace();
    const Scene& scene = game.midEnd.scene();
    const std::string places =
        "１着 1番 サル、２着 2番 ウサギ、３着 3番 カエル。「もう一度」で次の競走を始めます";
    EXPECT_TRUE(end.announcement);
    EXPECT_EQ(scene.announcement, places);
    EXPECT_TRUE(end.focus);
    EXPECT_EQ(scene.focus, Again);
    EXPECT_EQ(end.buttonDescriptions, 1u << Again);
    EXPECT_EQ(scene.buttonDescriptions[Again], places);
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{"1", "2", "3"}));
    EXPECT_EQ(end.runnerDescriptions, 0xffu);
    EXPECT_EQ(scene.runnerDescriptions[0], "1コース、１着でゴール");
    EXPECT_EQ(scene.runnerDescriptions[7], "8コース、ゴール");

    const SceneChanges again = game.midEnd.handle(Press(Again));
    EXPECT_TRUE(again.announcement);
    EXPECT_EQ(scene.announcement, "");
    EXPECT_EQ(scene.buttonDescriptions[Again], Command3Item.description);
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{}));
    EXPECT_EQ(scene.focus, Ready);

    // Nothing else announces anything.
    for (const Input input : {Tick(Wander), Press(Ready), Press(Go)}) {
        EXPECT_FALSE(game.midEnd.handle(input).announcement);
    }
    game.random.addRollForEachRunner(0);
    EXPECT_FALSE(game.midEnd.handle(Tick(Race)).announcement);
}

// While the race runs no button can be pressed and none holds the focus.
TEST(MidEnd, NoButtonHoldsTheFocusWhileTheRaceRuns) {
    Game game;
    game.midEnd.handle(Press(Ready));
    EXPECT_EQ(game.midEnd.scene().focus, Go);
    const SceneChanges go = game.midEnd.handle(Press(Go));
    EXPECT_TRUE(go.focus);
    EXPECT_EQ(game.midEnd.scene().focus, NoButton);
    EXPECT_EQ(game.midEnd.scene().enabled, (std::array<bool, 3>{false, false, false}));
}

// Laid out for another size, every item and runner moves to where the field mapping of that size
// puts it, and the items come in the order every front end stacks them.
TEST(MidEnd, LaysTheFieldOutForTheClientArea) {
    Game game;
    const PixelSize client{1366, 768};
    const FieldLook& look = game.midEnd.fit(client);
    const FieldMapping mapping = FieldMapping::Fitting(client);
    EXPECT_EQ(look.mapping, mapping);
    std::size_t i = 0;
    ForEachItem([&](const auto& item) {
        ASSERT_LT(i, look.items.size());
        EXPECT_STREQ(look.items[i].name, item.name);
        EXPECT_EQ(look.items[i].box, mapping.rect(item.place)) << item.name;
        ++i;
    });
    EXPECT_EQ(i, look.items.size());
    EXPECT_EQ(look.runnerSide, mapping.size(RunnerTwips, RunnerTwips).width);
    EXPECT_EQ(look.lines[0], mapping.line(Lines[0]));
    for (int r = 0; r < RunnerCount; ++r) {
        const Picture& runner = game.midEnd.state().window.Image1[r];
        EXPECT_EQ(game.midEnd.scene().runners[r], mapping.point(runner.Left, runner.Top));
    }
}

}  // namespace
}  // namespace kyoso
