// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker.cpp: the game's repeating timers, whatever clockwork they run on.
#include "ticker.h"

#include "ticker_clockwork.h"

namespace kyoso {

Ticker::Ticker(QObject* parent)
    : QObject(parent), clockwork_(Clockwork::For(*this, [this] { onDue(); })) {}

Ticker::~Ticker() = default;

void Ticker::start(int intervalMs) {
    intervalMs_ = intervalMs;
    active_ = true;
    clockwork_->arm(intervalMs);
}

void Ticker::stop() {
    // The game stops its idle timer after every tick of the other; that costs nothing.
    if (active_) {
        active_ = false;
        clockwork_->disarm();
    }
}

void Ticker::onDue() {
    // Asked first, so that what went off is forgotten even when it is no tick: the ticker was
    // stopped or started again after the clockwork went off.
    if (clockwork_->takeDue() && active_) {
        emit timeout();
    }
}

}  // namespace kyoso
