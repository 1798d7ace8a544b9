// wander_tick.cpp: the runners' stroll about the field while they wait for the line-up.
#include <array>

#include "race.h"
#include "roll_bands.h"

namespace kyoso {
namespace {

constexpr int WanderStep = 100;

// A roll turns the runner; any roll outside these bands keeps its heading.
constexpr std::array<RollBand<WanderDirection>, 4> Turns = {{
    {9000, RollCeiling, WanderDirection::Right},
    {8000, RollCeiling, WanderDirection::Left},
    {0, 1000, WanderDirection::Down},
    {1000, 2000, WanderDirection::Up},
}};

struct Step {
    float Picture::*axis;
    int twips;
};

// Indexed by WanderDirection.
constexpr std::array<Step, 4> Steps = {{
    {&Picture::Left, +WanderStep},
    {&Picture::Left, -WanderStep},
    {&Picture::Top, +WanderStep},
    {&Picture::Top, -WanderStep},
}};

// A runner past a limit is put back at `backTo`.
struct Bound {
    double low;
    double lowBackTo;
    double high;
    double highBackTo;
};

// Between the goal and start lines, the runner is put back on the line it crossed; across the
// field's top and bottom it is put back a step inside.
constexpr Bound LeftBound{GoalLineX, GoalLineX, StartLineX, StartLineX};
constexpr Bound TopBound{FieldTop, FieldTop + WanderStep, FieldBottom, FieldBottom - WanderStep};

void Keep(float& position, const Bound& bound) {
    const double value = position;
    if (value > bound.high) {
        position = static_cast<float>(bound.highBackTo);
    } else if (value < bound.low) {
        position = static_cast<float>(bound.lowBackTo);
    }
}

}  // namespace

void OnWanderTick(RaceState& state, RandomSource& random) {
    for (int i = 0; i < RunnerCount; ++i) {
        random.ReseedFromClock();
        WanderDirection& heading = state.WanderDir[i];
        heading = Match(Turns, DrawRoll(random)).value_or(heading);

        Picture& runner = state.window.Image1[i];
        const Step& step = Steps[static_cast<std::size_t>(heading)];
        Shift(runner.*step.axis, step.twips);
        Keep(runner.Left, LeftBound);
        Keep(runner.Top, TopBound);
    }
}

}  // namespace kyoso
