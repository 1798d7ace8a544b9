// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bindings.cpp: what the web page sees of the game through embind: the game and its state, the
// random sources, the race's numbers, the layout table and the field mapping.
#include <emscripten/bind.h>

#include <array>
#include <tuple>
#include <utility>

#include "field_mapping.h"
#include "page_layout.h"
#include "random_source.h"
#include "web_game.h"

namespace kyoso {
namespace {

using namespace emscripten;

// A random source written in JavaScript: the page passes the clock's, a test its scripted draws.
struct RandomSourceWrapper : wrapper<RandomSource> {
    EMSCRIPTEN_WRAPPER(RandomSourceWrapper);
    void ReseedFromClock() override { call<void>("ReseedFromClock"); }
    float NextUniform() override { return call<float>("NextUniform"); }
};

emscripten::val RunnerPlaces(WebGame& game, const FieldMapping& mapping) {
    const auto& places = game.runnerPlaces(mapping);
    return emscripten::val(typed_memory_view(places.size(), places.data()));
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

    class_<WebGame>("Game")
        .constructor<RandomSource&>()
        .function("OnLoad", &WebGame::OnLoad)
        .function("OnReady", &WebGame::OnReady)
        .function("OnGo", &WebGame::OnGo)
        .function("OnReset", &WebGame::OnReset)
        .function("OnWanderTick", &WebGame::OnWanderTick)
        .function("OnRaceTick", &WebGame::OnRaceTick)
        .property("state", &WebGame::state)
        // A view of the game's own memory, valid until the next call.
        .function("runnerPlaces", &RunnerPlaces)
        .function("enabledButtons", &WebGame::enabledButtons)
        .function("wanderInterval", &WebGame::wanderInterval)
        .function("raceInterval", &WebGame::raceInterval)
        .function("finishCount", &WebGame::finishCount)
        .function("resultCaption", &WebGame::resultCaption)
        .function("runnerDescription", &WebGame::runnerDescription)
        .function("resultsSpoken", &WebGame::resultsSpoken);
}

// The race's own numbers, in twips and milliseconds, for what must move as the runners do: the
// bench's bare page steps its pictures by them.
EMSCRIPTEN_BINDINGS(kyoso_numbers) {
    constant("WanderStep", WanderStep);
    constant("WanderIntervalMs", WanderIntervalMs);
    constant("RaceIntervalMs", RaceIntervalMs);
    constant("GoalLineX", GoalLineX);
    constant("StartLineX", StartLineX);
}

EMSCRIPTEN_BINDINGS(kyoso_layout) {
    function("layout", &PageLayout);
    function("iconArt", &IconArt);

    value_object<TwipRect>("TwipRect")
        .field("left", &TwipRect::left)
        .field("top", &TwipRect::top)
        .field("width", &TwipRect::width)
        .field("height", &TwipRect::height);
    value_object<Face>("Face").field("points", &Face::points).field("bold", &Face::bold);
    value_object<PixelPoint>("PixelPoint").field("x", &PixelPoint::x).field("y", &PixelPoint::y);
    value_object<PixelSize>("PixelSize")
        .field("width", &PixelSize::width)
        .field("height", &PixelSize::height);
    value_object<PixelRect>("PixelRect")
        .field("x", &PixelRect::x)
        .field("y", &PixelRect::y)
        .field("width", &PixelRect::width)
        .field("height", &PixelRect::height);
    class_<FieldMapping>("FieldMapping")
        .constructor<>()
        .class_function("Fitting", &FieldMapping::Fitting)
        .class_function("ReferenceSize", &FieldMapping::ReferenceSize)
        .function("scale", &FieldMapping::scale)
        .function("point", &FieldMapping::point)
        .function("size", &FieldMapping::size)
        .function("rect", &FieldMapping::rect)
        .function("face", &FieldMapping::face)
        .function("stroke", &FieldMapping::stroke);
}

}  // namespace kyoso
