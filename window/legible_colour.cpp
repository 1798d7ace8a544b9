// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// legible_colour.cpp: contrast, and moving a colour's lightness until it reads.
#include "legible_colour.h"

#include <optional>

namespace kyoso {
namespace {

// As the screen shows it: eight bits a channel, so that a colour found to read still reads.
QColor OnScreen(float hue, float saturation, double lightness) {
    return QColor(QColor::fromHslF(hue, saturation, static_cast<float>(lightness)).rgb());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto rgb = [](const QColor& c) {
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    return ContrastRatio(rgb(a), rgb(b));
}

QColor LegibleOn(const QColor& chosen, const QColor& background, double minimum) {
    if (ContrastRatio(chosen, background) >= minimum) {
        return chosen;
    }
    const float hue = chosen.hslHueF();
    const float saturation = chosen.hslSaturationF();
    const double lightness = chosen.lightnessF();
    // Luminance only grows with lightness, so towards black and towards white there is one
    // nearest lightness that reads, if that end reads at all; halving finds it.
    const auto nearestTowards = [&](double end) -> std::optional<QColor> {
        if (ContrastRatio(OnScreen(hue, saturation, end), background) < minimum) {
            return std::nullopt;
        }
        double fails = lightness;
        double reads = end;
        for (int step = 0; step < 24; ++step) {
            const double middle = (fails + reads) / 2;
            const bool legible =
                ContrastRatio(OnScreen(hue, saturation, middle), background) >= minimum;
            (legible ? reads : fails) = middle;
        }
        return OnScreen(hue, saturation, reads);
    };
    const std::optional<QColor> darker = nearestTowards(0);
    const std::optional<QColor> lighter = nearestTowards(1);
    if (darker && lighter) {
        return lightness - darker->lightnessF() <= lighter->lightnessF() - lightness ? *darker
                                                                                     : *lighter;
    }
    if (darker || lighter) {
        return darker ? *darker : *lighter;
    }
    // Asked for more than any colour can give: the one that comes nearest.
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace kyoso
