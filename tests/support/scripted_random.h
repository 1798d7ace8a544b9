// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// scripted_random.h: a random source that hands out the exact values a test scripts.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <string>

#include "race_state.h"
#include "random_source.h"

namespace kyoso::testing {

// The uniform value that a draw of this span and offset turns into `drawn`. The default is a
// roll: UniformFor(9000) is a roll of 9000.
constexpr float UniformFor(int drawn, int span = 10000, int offset = 0) {
    return (static_cast<float>(drawn - offset) + 0.5f) / static_cast<float>(span);
}

// Hands out scripted uniform values in order and keeps a trace of the calls, 'S' for a reseed
// and 'u' for a draw. Once the script runs out every draw is 0: a roll that neither moves nor
// turns a runner.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;

    static ScriptedRandom Rolls(std::initializer_list<int> rolls) {
        ScriptedRandom random;
        random.addRolls(rolls);
        return random;
    }

    void addRolls(std::initializer_list<int> rolls) {
        for (int roll : rolls) {
            uniforms_.push_back(UniformFor(roll));
        }
    }
    // One tick's rolls: the same roll for every runner.
    void addRollForEachRunner(int roll) {
        for (int i = 0; i < RunnerCount; ++i) {
            uniforms_.push_back(UniformFor(roll));
        }
    }
    void addUniform(float u) { uniforms_.push_back(u); }

    void ReseedFromClock() override { trace_ += 'S'; }
    float NextUniform() override {
        trace_ += 'u';
        if (uniforms_.empty()) {
            return 0.0f;
        }
        const float u = uniforms_.front();
        uniforms_.pop_front();
        return u;
    }

    const std::string& trace() const { return trace_; }
    std::size_t remaining() const { return uniforms_.size(); }

private:
    std::deque<float> uniforms_;
    std::string trace_;
};

}  // namespace kyoso::testing
