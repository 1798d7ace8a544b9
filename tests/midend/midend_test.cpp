// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The mid-end decides, once for every front end, what the player sees after each input: which
// inputs the game takes in each phase, where the runners stand, the results, which button can be
// pressed and holds the focus, what a screen reader hears, when the race's end is announced, and
// when the front end must wake it for the next tick. Driven here without any front end, on
// scripted draws and the test's own clock.
#include "midend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "phase.h"
#include "race_length.h"
#include "scripted_random.h"
#include "spoken.h"

namespace kyoso {
namespace {

using testing::ScriptedRandom;

constexpr int Ready = 0, Go = 1, Again = 2;  // rows of Buttons

// A loaded game on scripted draws and a clock of the test's own.
struct Game {
    Game() { midEnd.handle({Input::Kind::Load, 0, now}); }

    SceneChanges press(int row) { return midEnd.handle({Input::Kind::Press, row, now}); }
    // The front end's alarm going off at `atMs`.
    SceneChanges wakeAt(double atMs) {
        now = atMs;
        return midEnd.handle({Input::Kind::Wake, 0, now});
    }
    // The alarm going off when the mid-end asked.
    SceneChanges wakeAsAsked() { return wakeAt(midEnd.scene().wakeAtMs); }

    // Lines up, starts the race and runs it to its end, every runner dashing: they arrive in one
    // tick, in lane order. Returns the changes of the tick that ended it.
    SceneChanges runRace() {
        press(Ready);
        press(Go);
        for (int tick = 0; tick < testing::DashRaceTicks; ++tick) {
            random.addRollForEachRunner(testing::DashRoll);
            const SceneChanges changes = wakeAsAsked();
            if (midEnd.scene().wakeAtMs == NoWake) {
                return changes;
            }
        }
        ADD_FAILURE() << "the race did not end";
        return {};
    }

    ScriptedRandom random;
    MidEnd midEnd{random};
    double now = 1000;
};

// A press is taken only while its button can be pressed, as a window's greyed buttons deliver
// nothing, and a wake-up runs a tick only while a timer runs: in each phase exactly the inputs of
// its row of the phase table change the game; any other changes nothing at all, but that the
// front end is to set its alarm again after a wake-up.
TEST(MidEnd, TakesOnlyTheInputsThePhaseAllows) {
    const auto reach = [](Game& game, Phase phase) {
        if (phase >= Phase::LinedUp) {
            game.press(Ready);
        }
        if (phase >= Phase::Racing) {
            game.press(Go);
        }
        if (phase == Phase::Finished) {
            game.runRace();
        }
    };
    constexpr int WakeUp = 3;
    for (const PhaseRow& row : PhaseTable) {
        const bool allowed[] = {row.command1, row.command2, row.command3,
                                row.wanderInterval > 0 || row.raceInterval > 0};
        for (int input = 0; input <= WakeUp; ++input) {
            Game game;
            reach(game, row.phase);
            ASSERT_EQ(PhaseOf(game.midEnd.state()), row.phase);
            const RaceState before = game.midEnd.state();
            const std::string trace = game.random.trace();
            const SceneChanges changes =
                input == WakeUp
                    ? game.wakeAt(std::min(game.midEnd.scene().wakeAtMs, game.now + 60'000))
                    : game.press(input);
            const bool taken = game.midEnd.state() != before || game.random.trace() != trace;
            EXPECT_EQ(taken, allowed[input]) << "input " << input << " while " << row.name;
            if (!allowed[input]) {
                EXPECT_EQ(changes, SceneChanges{.wake = input == WakeUp})
                    << "input " << input << " while " << row.name;
            }
        }
    }
    // Rows that are no button at all change nothing either.
    Game game;
    EXPECT_EQ(game.press(3), SceneChanges{});
    EXPECT_EQ(game.press(-1), SceneChanges{});
}

// The game is loaded once, before anything else, as a window raises its Load: an input that comes
// first is left for the game to be loaded, and a second Load mid-race would set the wandering
// going under the race.
TEST(MidEnd, TakesLoadOnceAndFirst) {
    ScriptedRandom random;
    MidEnd midEnd(random);
    const RaceState made = midEnd.state();
    for (const Input early : {Input{Input::Kind::Press, Go, 10}, Input{Input::Kind::Wake, 0, 500},
                              Input{Input::Kind::Pick, 3, 600}}) {
        EXPECT_EQ(midEnd.handle(early), SceneChanges{}) << static_cast<int>(early.kind);
    }
    EXPECT_EQ(midEnd.state(), made);
    EXPECT_EQ(midEnd.scene().pick, NoRunner);

    midEnd.handle({Input::Kind::Load, 0, 1000});
    midEnd.handle({Input::Kind::Press, Ready, 1100});
    midEnd.handle({Input::Kind::Press, Go, 1200});
    const RaceState racing = midEnd.state();
    EXPECT_EQ(midEnd.handle({Input::Kind::Load, 0, 1250}), SceneChanges{});
    EXPECT_EQ(midEnd.state(), racing);
    EXPECT_EQ(PhaseOf(midEnd.state()), Phase::Racing);
}

// Load shows everything, since nothing is shown yet: runners at their design places, only
// "ようーい" alive and focused, and the first wander tick a period away.
TEST(MidEnd, LoadShowsTheWholeFirstScene) {
    ScriptedRandom random;
    MidEnd midEnd(random);
    const SceneChanges& changes = midEnd.handle({Input::Kind::Load, 0, 1000});
    EXPECT_EQ(changes, SceneChanges::Everything());

    const Scene& scene = midEnd.scene();
    const FieldMapping reference;
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(scene.runners[i],
                  reference.point(DesignPositions[i].Left, DesignPositions[i].Top));
        EXPECT_EQ(scene.runnerDescriptions[i], RunnerDescription(i, {}));
    }
    EXPECT_EQ(scene.enabled, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(scene.focus, Ready);
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{}));
    EXPECT_EQ(scene.announcement, "");
    EXPECT_EQ(scene.wakeAtMs, 1000 + WanderIntervalMs);
}

// The mid-end keeps the time of the timer that runs: each tick falls due a whole period after the
// one before however late the wake-up came, periods missed while the front end was busy come as
// one tick, a wake-up before the tick is due runs nothing, and the buttons hand the running from
// one timer to the other, each starting a period from its press.
TEST(MidEnd, WakesTheGameOnThePeriodOfTheTimerThatRuns) {
    Game game;  // loaded at 1000
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 1200);
    const RaceState loaded = game.midEnd.state();
    EXPECT_TRUE(game.wakeAt(1199).wake) << "the alarm went off: it is to be set again";
    EXPECT_EQ(game.midEnd.state(), loaded) << "a wake-up before the tick is due is no tick";
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 1200);

    game.wakeAt(1230);
    EXPECT_NE(game.midEnd.state(), loaded);
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 1400) << "on the period, not 200 after a late tick";
    const std::string oneTick = game.random.trace();
    game.wakeAt(2050);
    EXPECT_EQ(game.random.trace().size(), 2 * oneTick.size())
        << "four periods held up give one tick, not four";
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 2200);

    game.now = 2100;
    const SceneChanges lineUp = game.press(Ready);
    EXPECT_TRUE(lineUp.wake);
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, NoWake);
    game.now = 2500;
    game.press(Go);
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 2500 + RaceIntervalMs);
    game.random.addRollForEachRunner(0);
    EXPECT_EQ(game.wakeAsAsked().runners, 0u) << "a tick where nobody strides moves nobody";
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, 2600 + RaceIntervalMs);

    game.runRace();
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, NoWake) << "the last tick stops the race timer";
    game.now += 5000;
    game.press(Again);
    EXPECT_EQ(game.midEnd.scene().wakeAtMs, game.now + WanderIntervalMs);
}

// Pressing "ようーい" stops the wandering at once: no wander tick follows, not even one that was
// already due when the press came.
TEST(MidEnd, APressThatStopsATimerLeavesNoTickBehind) {
    Game game;
    game.now = game.midEnd.scene().wakeAtMs + 50;
    game.press(Ready);
    const RaceState linedUp = game.midEnd.state();
    game.wakeAt(game.now);
    EXPECT_EQ(game.midEnd.state(), linedUp);
}

// Only the runners that moved are to be drawn again, each where the field mapping puts it.
TEST(MidEnd, NamesTheRunnersThatMoved) {
    Game game;
    // Every wandering runner steps: runner 3 turns down, the rest keep going right.
    game.random.addRolls({0, 0, 500, 0, 0, 0, 0, 0});
    const SceneChanges wander = game.wakeAsAsked();
    EXPECT_EQ(wander.runners, 0xffu);
    EXPECT_EQ(game.midEnd.scene().runners[2],
              game.midEnd.look().mapping.point(DesignPositions[2].Left,
                                               DesignPositions[2].Top + WanderStep));

    game.press(Ready);
    game.press(Go);
    // In a race tick only runners 2 and 6 stride.
    game.random.addRolls({0, testing::DashRoll, 0, 0, 0, testing::DashRoll, 0, 0});
    EXPECT_EQ(game.wakeAsAsked().runners, 0b100010u);
}

// As the race ends the places are announced once, by the announcement alone: the focus comes to
// "もう一度", whose description still says only what it does, and each runner's description says
// where it came. Pressing it clears the results and the announcement.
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
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{"1", "2", "3"}));
    EXPECT_EQ(end.runnerDescriptions, 0xffu);
    EXPECT_EQ(scene.runnerDescriptions[0], "1コース、１着でゴール");
    EXPECT_EQ(scene.runnerDescriptions[7], "8コース、ゴール");

    const SceneChanges again = game.press(Again);
    EXPECT_TRUE(again.announcement);
    EXPECT_EQ(scene.announcement, "");
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{}));
    EXPECT_EQ(scene.focus, Ready);

    // Nothing else announces anything.
    EXPECT_FALSE(game.wakeAsAsked().announcement);
    EXPECT_FALSE(game.press(Ready).announcement);
    EXPECT_FALSE(game.press(Go).announcement);
    game.random.addRollForEachRunner(0);
    EXPECT_FALSE(game.wakeAsAsked().announcement);
}

// While the race runs no button can be pressed, and "ど　ん", pressed last, keeps the focus:
// nothing moves it, so a screen reader has nothing to say until the race ends.
TEST(MidEnd, TheStartKeepsTheFocusWhileTheRaceRuns) {
    Game game;
    game.press(Ready);
    EXPECT_EQ(game.midEnd.scene().focus, Go);
    const SceneChanges go = game.press(Go);
    EXPECT_FALSE(go.focus);
    EXPECT_EQ(game.midEnd.scene().focus, Go);
    EXPECT_EQ(game.midEnd.scene().enabled, (std::array<bool, 3>{false, false, false}));
}

// The player may pick a runner to cheer for while the runners wander or stand lined up, by its
// index: picking it again, or picking no runner, gives the pick up; each pick and its giving up
// is said once. Once the race has started the pick holds, and the pick of a runner that does not
// exist is none at all.
TEST(MidEnd, TakesAPickOnlyBeforeTheStart) {
    Game game;
    const auto pick = [&game](int runner) {
        return game.midEnd.handle({Input::Kind::Pick, runner, game.now});
    };
    const Scene& scene = game.midEnd.scene();
    EXPECT_EQ(scene.pick, NoRunner);
    EXPECT_EQ(pick(NoRunner), SceneChanges{}) << "nothing to give up";

    const SceneChanges three = pick(2);
    EXPECT_TRUE(three.pick && three.announcement);
    EXPECT_EQ(scene.pick, 2);
    EXPECT_EQ(scene.announcement, "3番 カエルを応援します");
    EXPECT_EQ(pick(2).pick, true);
    EXPECT_EQ(scene.pick, NoRunner) << "picked again: given up";
    EXPECT_EQ(scene.announcement, "応援をやめます");
    pick(7);
    EXPECT_EQ(scene.pick, 7);
    EXPECT_EQ(pick(NoRunner).pick, true);
    EXPECT_EQ(scene.pick, NoRunner);

    for (const int nobody : {RunnerCount, -2}) {
        EXPECT_EQ(pick(nobody), SceneChanges{}) << nobody;
    }
    game.press(Ready);
    EXPECT_EQ(scene.pick, NoRunner);
    EXPECT_TRUE(pick(4).pick) << "lined up, a pick is still taken";
    game.press(Go);
    EXPECT_EQ(pick(1), SceneChanges{}) << "racing";
    EXPECT_EQ(pick(NoRunner), SceneChanges{}) << "racing";
    game.runRace();
    EXPECT_EQ(pick(1), SceneChanges{}) << "finished";
    EXPECT_EQ(scene.pick, 4);
    game.press(Again);
    EXPECT_EQ(scene.pick, 4) << "the pick stays for the next race";
    EXPECT_EQ(scene.pickLines, (std::array<std::string, 2>{})) << "the next race has told nothing";
}

// As a race with a pick ends, the one announcement says where the runner came, and two lines
// tell its place and the session's tally. The place is the order in which the race counted the
// arrivals, past the third too, runners arriving together in lane order.
TEST(MidEnd, TellsWhereThePickCameAsTheRaceEnds) {
    Game game;
    game.midEnd.handle({Input::Kind::Pick, 5, game.now});
    game.press(Ready);
    game.press(Go);
    // Runner 8 dashes 300 twips a tick and arrives first; the rest stride 200 and arrive
    // together later, in lane order: runner 6 seventh.
    for (int tick = 0; tick < 48 && game.midEnd.scene().wakeAtMs != NoWake; ++tick) {
        game.random.addRolls({8500, 8500, 8500, 8500, 8500, 8500, 8500, testing::DashRoll});
        game.wakeAsAsked();
    }
    const Scene& scene = game.midEnd.scene();
    ASSERT_EQ(scene.wakeAtMs, NoWake) << "the race ended";
    EXPECT_EQ(scene.results, (std::array<std::string, 3>{"8", "1", "2"}));
    EXPECT_EQ(scene.announcement,
              "１着 8番 シロネコ、２着 1番 サル、３着 2番 ウサギ。応援した6番 トラネコは７着。"
              "「もう一度」で次の競走を始めます");
    EXPECT_EQ(scene.pickLines, (std::array<std::string, 2>{"応援：6番 トラネコ　７着",
                                                           "応援1回　１着0回　２着0回　３着0回"}));

    // The tally goes on through the session: runner 1 wins the next race, all arriving at once.
    game.press(Again);
    EXPECT_EQ(scene.pickLines, (std::array<std::string, 2>{}));
    EXPECT_EQ(scene.announcement, "") << "emptied as the next race is set up";
    game.midEnd.handle({Input::Kind::Pick, 0, game.now});
    game.runRace();
    EXPECT_EQ(scene.pickLines, (std::array<std::string, 2>{"応援：1番 サル　１着",
                                                           "応援2回　１着1回　２着0回　３着0回"}));
    EXPECT_NE(scene.announcement.find("応援した1番 サルは１着。"), std::string::npos);

    // A race with no pick tells nothing of one, and counts in no tally.
    game.press(Again);
    game.midEnd.handle({Input::Kind::Pick, NoRunner, game.now});
    game.runRace();
    EXPECT_EQ(scene.pickLines, (std::array<std::string, 2>{}));
    EXPECT_EQ(scene.announcement.find("応援"), std::string::npos);
}

// Laid out for another size, every item and runner moves to where the field mapping of that size
// puts it, and the items come in the order every front end makes them.
TEST(MidEnd, LaysTheFieldOutForTheClientArea) {
    Game game;
    const PixelSize client{1366, 768};
    const FieldLook& look = game.midEnd.fit(client);
    const FieldMapping mapping = FieldMapping::Fitting(client);
    EXPECT_EQ(look.mapping, mapping);
    std::size_t i = 0;
    ForEachItem([&](const auto& item, ItemRow where) {
        ASSERT_LT(i, look.items.size());
        EXPECT_STREQ(look.items[i].name, item.name);
        EXPECT_EQ(look.items[i].where, where);
        EXPECT_EQ(look.items[i].box, mapping.rect(item.place)) << item.name;
        EXPECT_EQ(look.items[i].font.points, mapping.face(where).points) << item.name;
        ++i;
    });
    EXPECT_EQ(i, look.items.size());
    EXPECT_EQ(look.runnerSide, mapping.size(RunnerTwips, RunnerTwips).width);
    EXPECT_EQ(look.lines[0].box, mapping.line(Lines[0]));
    for (int r = 0; r < RunnerCount; ++r) {
        const Picture& runner = game.midEnd.state().window.Image1[r];
        EXPECT_EQ(game.midEnd.scene().runners[r], mapping.point(runner.Left, runner.Top));
    }
}

// Every item comes with its whole look, so that a front end decides nothing: its kind and words,
// what a screen reader calls it, its colours on this desktop, its border and its font. Each place's
// heading comes just before its result box, which it names; the buttons come last.
TEST(MidEnd, SaysHowEveryItemLooks) {
    ScriptedRandom random;
    MidEnd midEnd(random);
    const DesktopColours desktop{{48, 140, 198}, {255, 255, 255}};
    const FieldLook& look = midEnd.useDesktopColours(desktop);
    const auto item = [&look](const char* name) -> const ItemLook& {
        for (const ItemLook& i : look.items) {
            if (std::string_view(i.name) == name) {
                return i;
            }
        }
        throw std::out_of_range(name);
    };

    const ItemLook& start = item("Label1");
    EXPECT_EQ(start.kind, ItemLook::Kind::Label);
    EXPECT_STREQ(start.words, "スタート");
    EXPECT_STREQ(start.spokenName, "スタート");
    EXPECT_EQ(start.text, (Rgb{0, 0, 255}));
    EXPECT_EQ(start.back, std::nullopt) << "the field shows through";
    EXPECT_EQ(start.borderWidth, 0);
    EXPECT_TRUE(start.font.bold);
    EXPECT_EQ(start.font.families.data(), FontFamilies.data());

    const ItemLook& first = item("Label11");
    const ItemLook& firstResult = item("Label16(0)");
    EXPECT_EQ(first.kind, ItemLook::Kind::Heading);
    EXPECT_EQ(&first + 1, &firstResult) << "a heading comes just before what it names";
    EXPECT_STREQ(firstResult.spokenName, "") << "named by its heading alone";
    EXPECT_EQ(first.back, (Rgb{192, 192, 255}));
    EXPECT_EQ(firstResult.back, (Rgb{0, 128, 128}));
    EXPECT_EQ(firstResult.text, desktop.highlightedText);
    EXPECT_GE(ContrastRatio(*first.text, *first.back), LegibleContrast) << "made legible";
    for (const ItemLook* boxed : {&first, &firstResult}) {
        EXPECT_EQ(boxed->borderWidth, 1);
        EXPECT_EQ(boxed->borderColour, (Rgb{0, 0, 0}));
    }

    const ItemLook& go = item("Command2");
    EXPECT_EQ(go.kind, ItemLook::Kind::Button);
    EXPECT_STREQ(go.words, "ど　ん");
    EXPECT_STREQ(go.spokenName, "どん");
    EXPECT_STREQ(go.description, "競走を始めます");
    EXPECT_EQ(go.text, std::nullopt) << "the toolkit draws its buttons";
    EXPECT_EQ(go.disabledText, (Rgb{160, 160, 160}));
    EXPECT_STREQ(start.description, "");
    EXPECT_EQ(look.items.back().where, (ItemRow{ItemTable::Button, 2}));
    EXPECT_EQ(item("Command3").font.points, WindowFace.points) << "the window's own face";

    EXPECT_EQ(look.fieldColour, (Rgb{192, 255, 255}));
    EXPECT_EQ(look.lines[0].colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(look.lines[1].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(look.runnerNames[2], "3番 カエル");
    EXPECT_EQ(item("Label5").runner, 2) << "a lane's number stands for its runner";
    EXPECT_EQ(start.runner, NoRunner);
}

// The mark of the runner cheered for stands out from the field at 3 to 1 whatever colour the
// desktop gives what is selected, and shows at every scale, in whole pixels.
TEST(MidEnd, MarksThePickSoThatItStandsOut) {
    ScriptedRandom random;
    MidEnd midEnd(random);
    for (const Rgb highlight : {Rgb{48, 140, 198}, Rgb{0, 0, 128}, Rgb{255, 255, 0},
                                Rgb{192, 255, 255}, Rgb{255, 255, 255}}) {
        const FieldLook& look = midEnd.useDesktopColours({highlight, {255, 255, 255}});
        EXPECT_GE(ContrastRatio(look.markColour, look.fieldColour), MarkContrast);
        if (ContrastRatio(highlight, look.fieldColour) >= MarkContrast) {
            EXPECT_EQ(look.markColour, highlight) << "a colour that stands out is kept";
        }
    }
    for (const PixelSize client :
         {PixelSize{753, 497}, PixelSize{1920, 1080}, PixelSize{3840, 2160}, PixelSize{360, 640}}) {
        const FieldLook& look = midEnd.fit(client);
        EXPECT_GE(look.markWidth, look.mapping.stroke(MarkPixels)) << "scaled with the field";
        EXPECT_GE(look.markWidth, MarkPixels) << "and never thinner than at its reference size";
    }
}

}  // namespace
}  // namespace kyoso
