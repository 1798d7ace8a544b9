// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race.h: the race logic. Each operation serves one event of the window, runs to its end on
// the state it is given and cannot fail. None checks the phase of play: the buttons' Enabled in
// the state alone keep the commands in order, as the mid-end runs a press only of a button the
// state enables.
#pragma once

#include "race_state.h"
#include "random_source.h"

namespace kyoso {

// The window has been created: start the runners wandering, with only "ようーい" enabled.
void OnLoad(RaceState& state);

// "ようーい": stop wandering and line the runners up on the start line, one lane each.
void OnReady(RaceState& state);

// "ど　ん": start the race timer; no button is enabled while the race runs.
void OnGo(RaceState& state);

// "もう一度": clear the results, scatter the runners over the field and wander again.
void OnReset(RaceState& state, RandomSource& random);

// Every WanderIntervalMs while wandering: each runner steps WanderStep, now and then turning, and
// is kept inside the field.
void OnWanderTick(RaceState& state, RandomSource& random);

// Every RaceIntervalMs while racing: each runner runs a stride of roll_bands.h's Strides towards
// the goal; arrivals are counted and held, the first PlaceCount named in the result boxes, and
// the last ends the race.
void OnRaceTick(RaceState& state, RandomSource& random);

}  // namespace kyoso
