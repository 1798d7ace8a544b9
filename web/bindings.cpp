// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bindings.cpp: what the web page sees of the game through embind: the mid-end, which takes the
// page's presses and wake-ups and says what to show, and the random sources.

#include <emscripten/bind.h>

#include <array>
#include <tuple>
#include <utility>

#include "midend.h"
#include "random_source.h"

namespace kyoso {
namespace {

using namespace emscripten;

// A random source written in JavaScript: the page passes the clock's, a test its scripted draws.
struct RandomSourceWrapper : wrapper<RandomSource> {
    EMSCRIPTEN_WRAPPER(RandomSourceWrapper);
    void ReseedFromClock() override { call<void>("ReseedFromClock"); }
    float NextUniform() override { return call<float>("NextUniform"); }
};

static_assert(sizeof(PixelPoint) == 2 * sizeof(int) && std::is_standard_layout_v<PixelPoint>,
              "the page reads the runners' places as x and y, runner by runner");

// Where each runner's picture stands: x and y, runner by runner, as a view of the mid-end's own
// memory, so that a tick makes no new object; valid until its next input.
val RunnerPlaces(const MidEnd& midEnd) {
    const auto& places = midEnd.scene().runners;
    return val(typed_memory_view(2 * places.size(), reinterpret_cast<const int*>(places.data())));
}

// The scene, item by item, as the page asks for them.
std::string Result(const MidEnd& midEnd, int place) {
    return midEnd.scene().results.at(place);
}
std::string DescriptionOfRunner(const MidEnd& midEnd, int runner) {
    return midEnd.scene().runnerDescriptions.at(runner);
}
bool Enabled(const MidEnd& midEnd, int row) {
    return midEnd.scene().enabled.at(row);
}
int Focus(const MidEnd& midEnd) {
    return midEnd.scene().focus;
}
std::string Announcement(const MidEnd& midEnd) {
    return midEnd.scene().announcement;
}
int Pick(const MidEnd& midEnd) {
    return midEnd.scene().pick;
}
std::string PickLine(const MidEnd& midEnd, int row) {
    return midEnd.scene().pickLines.at(row);
}
// When the page next wakes the game, on its clock; Infinity for never.
double WakeAt(const MidEnd& midEnd) {
    return midEnd.scene().wakeAtMs;
}
void Fit(MidEnd& midEnd, int width, int height) {
    midEnd.fit({width, height});
}
SceneChanges Handle(MidEnd& midEnd, Input input) {
    return midEnd.handle(input);
}

// A fixed-size array as a JavaScript array, element by element, however many it holds.
template <typename Array, std::size_t... Index>
void ArrayOf(const char* name, std::index_sequence<Index...>) {
    value_array<Array> array(name);
    (array.element(emscripten::index<Index>()), ...);
}
template <typename Array>
void ArrayOf(const char* name) {
    ArrayOf<Array>(name, std::make_index_sequence<std::tuple_size_v<Array>>());
}

}  // namespace

EMSCRIPTEN_BINDINGS(kyoso_game) {
    class_<RandomSource>("RandomSource")
        .function("ReseedFromClock", &RandomSource::ReseedFromClock, pure_virtual())
        .function("NextUniform", &RandomSource::NextUniform, pure_virtual())
        .allow_subclass<RandomSourceWrapper>("RandomSourceWrapper");
    // Reseeded from the time of day, which the page's clock gives.
    class_<ClockSeededRandom, base<RandomSource>>("ClockSeededRandom").constructor<>();

    value_object<Picture>("Picture").field("Left", &Picture::Left).field("Top", &Picture::Top);
    value_object<CommandButton>("CommandButton").field("Enabled", &CommandButton::Enabled);
    value_object<IntervalTimer>("IntervalTimer")
        .field("Enabled", &IntervalTimer::Enabled)
        .field("Interval", &IntervalTimer::Interval);
    value_object<ResultLabel>("ResultLabel").field("Caption", &ResultLabel::Caption);
    ArrayOf<std::array<Picture, RunnerCount>>("Pictures");
    ArrayOf<std::array<ResultLabel, PlaceCount>>("ResultLabels");
    value_object<WindowModel>("WindowModel")
        .field("Image1", &WindowModel::Image1)
        .field("Command1", &WindowModel::Command1)
        .field("Command2", &WindowModel::Command2)
        .field("Command3", &WindowModel::Command3)
        .field("Timer2", &WindowModel::Timer2)
        .field("Timer3", &WindowModel::Timer3)
        .field("Label16", &WindowModel::Label16);
    enum_<WanderDirection>("WanderDirection")
        .value("Right", WanderDirection::Right)
        .value("Left", WanderDirection::Left)
        .value("Down", WanderDirection::Down)
        .value("Up", WanderDirection::Up);
    ArrayOf<std::array<WanderDirection, RunnerCount>>("WanderDirections");
    value_object<RaceState>("RaceState")
        .field("FinishCount", &RaceState::FinishCount)
        .field("WanderDir", &RaceState::WanderDir)
        .field("window", &RaceState::window);

    enum_<Input::Kind>("InputKind")
        .value("Load", Input::Kind::Load)
        .value("Press", Input::Kind::Press)
        .value("Wake", Input::Kind::Wake)
        .value("Pick", Input::Kind::Pick);
    value_object<Input>("Input")
        .field("kind", &Input::kind)
        .field("row", &Input::row)
        .field("atMs", &Input::atMs);
    value_object<SceneChanges>("SceneChanges")
        .field("runners", &SceneChanges::runners)
        .field("runnerDescriptions", &SceneChanges::runnerDescriptions)
        .field("results", &SceneChanges::results)
        .field("enabled", &SceneChanges::enabled)
        .field("focus", &SceneChanges::focus)
        .field("announcement", &SceneChanges::announcement)
        .field("wake", &SceneChanges::wake)
        .field("pick", &SceneChanges::pick)
        .field("pickLines", &SceneChanges::pickLines);
    constant("NoRunner", NoRunner);

    class_<MidEnd>("MidEnd")
        .constructor<RandomSource&>()
        .function("handle", &Handle)
        .function("fit", &Fit)
        .property("state", &MidEnd::state)
        .function("runnerPlaces", &RunnerPlaces)
        .function("runnerDescription", &DescriptionOfRunner)
        .function("result", &Result)
        .function("enabled", &Enabled)
        .function("focus", &Focus)
        .function("announcement", &Announcement)
        .function("wakeAt", &WakeAt)
        .function("pick", &Pick)
        .function("pickLine", &PickLine);
}

}  // namespace kyoso
