// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_fuzz.cpp: libFuzzer drives the game through its mid-end's one entry, as a front end would,
// with every input, its time and every random draw taken from the fuzzer's bytes, and stops at the
// first broken rule.
//
// The bytes are read front to back. One byte picks the next input, by its value modulo 5:
//   0  Load;
//   1  a press: the next byte, modulo 5, less 1, is its row (-1 to 3: rows of no button too);
//   2  a pick: the next byte, modulo 11, less 2, is its runner (-2 to 8: NoRunner, and runners
//      that are not);
//   3  a wake-up: the next byte, less 32, times 8 ms, is how far from the time the game asked for
//      it comes (256 ms early to 1784 ms late), but never before the input before it, as a front
//      end's clock only goes forward; while the game asks for none, the byte times 8 ms is how
//      long after that input it comes;
//   4  a new client size: the next two bytes are its width and the two after its height, little
//      end first, each modulo 4096 pixels.
// A load, press or pick comes the next byte's milliseconds after the input before it. Every draw
// the game makes takes the next two bytes, little end first, as a uniform value of n / 65536.
// Once the bytes run out every draw is 0 and the game ends.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "midend.h"
#include "race_referee.h"

namespace {

using namespace kyoso;
using namespace kyoso::testing;

class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return next_ == bytes_.size(); }
    int next() { return empty() ? 0 : bytes_[next_++]; }
    // The next two bytes, little end first.
    int next16() {
        const int low = next();
        return low | next() << 8;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

// Draws what the bytes say. A reseed takes nothing: the bytes are the only clock.
class ByteRandom final : public RandomSource {
public:
    explicit ByteRandom(Bytes& bytes) : bytes_(bytes) {}

    void ReseedFromClock() override {}
    float NextUniform() override { return static_cast<float>(bytes_.next16()) / 65536.0f; }

private:
    Bytes& bytes_;
};

constexpr int LargestClient = 4096;

[[noreturn]] void Fail(std::size_t input, const std::string& fault) {
    std::fprintf(stderr, "input %zu: %s\n", input, fault.c_str());
    std::abort();
}

// The next input the bytes say, at its time; a change of client size is laid out at once and is
// no input.
std::optional<Input> NextInput(Bytes& bytes, MidEnd& game, double& nowMs) {
    switch (bytes.next() % 5) {
        case 0:
            nowMs += bytes.next();
            return Input{Input::Kind::Load, 0, nowMs};
        case 1:
            return Input{Input::Kind::Press, bytes.next() % 5 - 1, nowMs += bytes.next()};
        case 2:
            return Input{Input::Kind::Pick, bytes.next() % 11 - 2, nowMs += bytes.next()};
        case 3: {
            const double asked = game.scene().wakeAtMs;
            const int byte = bytes.next();
            nowMs = asked == NoWake ? nowMs + byte * 8 : std::max(nowMs, asked + (byte - 32) * 8);
            return Input{Input::Kind::Wake, 0, nowMs};
        }
        default: {
            const int width = bytes.next16() % LargestClient;
            game.fit({width, bytes.next16() % LargestClient});
            return std::nullopt;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes({data, size});
    ByteRandom random(bytes);
    MidEnd game(random);
    RaceReferee referee(game);
    double nowMs = 0;
    for (std::size_t n = 1; !bytes.empty(); ++n) {
        const std::optional<Input> input = NextInput(bytes, game, nowMs);
        if (!input) {
            if (const std::string fault = referee.observeLayout(game); !fault.empty()) {
                Fail(n, "laid out anew: " + fault);
            }
            continue;
        }
        game.handle(*input);
        if (const std::string fault = referee.observe(*input, game); !fault.empty()) {
            Fail(n, std::string(InputName(input->kind)) + " of row " + std::to_string(input->row) +
                        ": " + fault);
        }
    }
    return 0;
}
