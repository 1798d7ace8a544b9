// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_fuzz.cpp: libFuzzer drives the race logic alone, as the window would, with every event
// and every random draw taken from the fuzzer's bytes, and stops at the first broken rule.
//
// The bytes are read front to back: one byte picks the next event (its value modulo 5: clicks
// on Command1, Command2, Command3, ticks of Timer2, Timer3), then every draw that the event's
// operation makes takes the next two bytes, little end first, as a uniform value of
// n / 65536. Once the bytes run out every draw is 0 and the game ends. An event the window
// would hold back (a greyed button, an idle timer) reaches no operation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "race_events.h"
#include "race_referee.h"

namespace {

using namespace kyoso;
using namespace kyoso::testing;

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return next_ == bytes_.size(); }
    std::uint8_t next() { return empty() ? 0 : bytes_[next_++]; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

// Draws what the bytes say. A reseed takes nothing: the bytes are the only clock.
class ByteRandom final : public RandomSource {
public:
    explicit ByteRandom(Bytes& bytes) : bytes_(bytes) {}

    void ReseedFromClock() override {}
    float NextUniform() override {
        const int low = bytes_.next();
        const int high = bytes_.next();
        return static_cast<float>(low | high << 8) / 65536.0f;
    }

private:
    Bytes& bytes_;
};

[[noreturn]] void Fail(std::size_t event, const std::string& fault) {
    std::fprintf(stderr, "event %zu: %s\n", event, fault.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes({data, size});
    ByteRandom random(bytes);
    RaceState state;
    OnLoad(state);
    RaceReferee referee;
    if (const std::string fault = referee.start(state); !fault.empty()) {
        Fail(0, fault);
    }
    for (std::size_t n = 1; !bytes.empty(); ++n) {
        const Event event = AllEvents[bytes.next() % AllEvents.size()];
        Deliver(event, state, random);
        if (const std::string fault = referee.observe(event, state); !fault.empty()) {
            Fail(n, std::string(NameOf(event)) + ": " + fault);
        }
    }
    return 0;
}
