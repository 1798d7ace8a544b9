// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_colours.cpp: colours for the page, and contrast.
#include "web_colours.h"

#include <algorithm>
#include <cmath>

namespace kyoso {
namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

std::uint8_t Towards(std::uint8_t from, std::uint8_t to, double share) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

// `c` moved a share of the way to `end`, channel by channel.
Rgb Blend(Rgb c, Rgb end, double share) {
    return {Towards(c.red, end.red, share), Towards(c.green, end.green, share),
            Towards(c.blue, end.blue, share)};
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
