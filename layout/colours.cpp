// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// colours.cpp: resolving the layout's colours, and moving a text's lightness until it reads.
#include "colours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kyoso {
namespace {

// A colour by hue (0 to 360), saturation and lightness (0 to 1).
struct Hsl {
    double hue;
    double saturation;
    double lightness;
};

Hsl ToHsl(Rgb c) {
    const double r = c.red / 255.0, g = c.green / 255.0, b = c.blue / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double chroma = high - low;
    if (chroma == 0) {
        return {0, 0, lightness};
    }
    const double saturation = chroma / (1 - std::abs(2 * lightness - 1));
    double hue = high == r   ? std::fmod((g - b) / chroma, 6.0)
                 : high == g ? (b - r) / chroma + 2
                             : (r - g) / chroma + 4;
    hue *= 60;
    return {hue < 0 ? hue + 360 : hue, saturation, lightness};
}

// As a screen shows it: eight bits a channel, so that a colour found to read still reads once
// drawn.
Rgb OnScreen(Hsl c) {
    const double reach = c.saturation * std::min(c.lightness, 1 - c.lightness);
    // Each channel from the hue's place on a wheel of twelve, read from where that channel peaks.
    const auto channel = [&](double peak) {
        const double k = std::fmod(peak + c.hue / 30, 12.0);
        const double v = c.lightness - reach * std::clamp(std::min(k - 3, 9 - k), -1.0, 1.0);
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return {channel(0), channel(8), channel(4)};
}

}  // namespace

Rgb Resolve(const Colour& colour, const DesktopColours& desktop) {
    switch (colour.source) {
        case Colour::Source::Fixed:
            return colour.rgb;
        case Colour::Source::DesktopHighlight:
            return desktop.highlight;
        case Colour::Source::DesktopHighlightedText:
            return desktop.highlightedText;
        case Colour::Source::None:
            break;
    }
    return FieldColour.rgb;
}

Rgb Legible(Rgb chosen, Rgb back, double minimum) {
    if (ContrastRatio(chosen, back) >= minimum) {
        return chosen;
    }
    const Hsl start = ToHsl(chosen);
    const auto at = [&start](double lightness) {
        return OnScreen({start.hue, start.saturation, lightness});
    };
    // Luminance only grows with lightness, so towards each end there is one nearest lightness
    // that reads, if that end reads at all; halving finds it.
    const auto nearestTowards = [&](double end) -> std::optional<double> {
        if (ContrastRatio(at(end), back) < minimum) {
            return std::nullopt;
        }
        double fails = start.lightness;
        double reads = end;
        for (int step = 0; step < 24; ++step) {
            const double middle = (fails + reads) / 2;
            (ContrastRatio(at(middle), back) >= minimum ? reads : fails) = middle;
        }
        return reads;
    };
    const std::optional<double> darker = nearestTowards(0);
    const std::optional<double> lighter = nearestTowards(1);
    if (darker && lighter) {
        return at(start.lightness - *darker <= *lighter - start.lightness ? *darker : *lighter);
    }
    if (darker || lighter) {
        return at(darker ? *darker : *lighter);
    }
    // Asked for more than any colour can give: the one that comes nearest.
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    return ContrastRatio(black, back) >= ContrastRatio(white, back) ? black : white;
}

LabelColours ColoursOf(const LabelItem& label, const DesktopColours& desktop) {
    const bool ownBack = label.back.source != Colour::Source::None;
    const Rgb back = Resolve(label.back, desktop);
    return {Legible(Resolve(label.text, desktop), back), back, ownBack};
}

}  // namespace kyoso
