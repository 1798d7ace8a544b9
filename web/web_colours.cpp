// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_colours.cpp: colours for the page.
#include "web_colours.h"

#include <cmath>

namespace kyoso {
namespace {

std::uint8_t Towards(std::uint8_t from, std::uint8_t to, double share) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

// `c` moved a share of the way to `end`, channel by channel.
Rgb Blend(Rgb c, Rgb end, double share) {
    return {Towards(c.red, end.red, share), Towards(c.green, end.green, share),
            Towards(c.blue, end.blue, share)};
}

}  // namespace

Rgb WebColour(const Colour& colour) {
    switch (colour.source) {
        case Colour::Source::Fixed:
            return colour.rgb;
        case Colour::Source::DesktopHighlight:
            return WebHighlight;
        case Colour::Source::DesktopHighlightedText:
            return WebHighlightedText;
        case Colour::Source::None:
            break;
    }
    return {};
}

Rgb LegibleText(const Colour& text, Rgb back) {
    const Rgb chosen = WebColour(text);
    if (ContrastRatio(chosen, back) >= LegibleContrast) {
        return chosen;
    }
    // Towards black on a light back, towards white on a dark one; the contrast only grows on
    // the way, so halving finds the least change that reads.
    const Rgb end = ContrastRatio(back, Rgb{}) >= ContrastRatio(back, Rgb{255, 255, 255})
                        ? Rgb{}
                        : Rgb{255, 255, 255};
    double fails = 0;
    double reads = 1;
    for (int step = 0; step < 16; ++step) {
        const double middle = (fails + reads) / 2;
        (ContrastRatio(Blend(chosen, end, middle), back) >= LegibleContrast ? reads : fails) =
            middle;
    }
    return Blend(chosen, end, reads);
}

}  // namespace kyoso
