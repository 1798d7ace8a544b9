// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// Every text of the game reads at 4.5 to 1 on what it is drawn on, whatever colours the desktop
// chooses, on every front end alike: a colour that reads already is kept, and one that does not
// keeps its hue and moves its lightness only as far as it must.
#include "colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kyoso {
namespace {

// The hue of a colour with any, in degrees; NaN for a grey.
double Hue(Rgb c) {
    const double r = c.red, g = c.green, b = c.blue;
    if (r == g && g == b) {
        return std::nan("");
    }
    const double hue = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / M_PI;
    return hue < 0 ? hue + 360 : hue;
}

struct Desktop {
    std::string name;
    DesktopColours colours;
};

class EveryLabel : public ::testing::TestWithParam<Desktop> {};

TEST_P(EveryLabel, ReadsOnItsBackKeepingItsHue) {
    ForEachItem([&](const auto& item, ItemRow) {
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, LabelItem>) {
            const LabelColours drawn = ColoursOf(item, GetParam().colours);
            const Rgb chosen = Resolve(item.text, GetParam().colours);
            const double contrast = ContrastRatio(drawn.text, drawn.back);
            EXPECT_GE(contrast, LegibleContrast) << item.name;
            EXPECT_EQ(drawn.ownBack, item.back.source != Colour::Source::None) << item.name;
            if (ContrastRatio(chosen, drawn.back) >= LegibleContrast) {
                EXPECT_EQ(drawn.text, chosen) << item.name << " read already";
            } else if (!std::isnan(Hue(chosen)) && !std::isnan(Hue(drawn.text))) {
                EXPECT_NEAR(Hue(drawn.text), Hue(chosen), 2.0) << item.name;
                // Just far enough: a little nearer the chosen colour would not read.
                EXPECT_LT(contrast, LegibleContrast + 0.1) << item.name;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, EveryLabel,
    ::testing::Values(Desktop{"web", {}}, Desktop{"Fusion", {{0x30, 0x8c, 0xc6}, {255, 255, 255}}},
                      Desktop{"yellowOnBlack", {{255, 255, 0}, {0, 0, 0}}},
                      Desktop{"greyText", {{0x2a, 0x82, 0xda}, {0x4c, 0x4c, 0x4c}}},
                      Desktop{"paleSky", {{0xa8, 0xd0, 0xf8}, {0, 0, 0}}}),
    [](const ::testing::TestParamInfo<Desktop>& row) { return row.param.name; });

// The field's own colours that do not read on it are darkened in their hue: the goal's red and
// the credit's teal; the blue of the start and the lanes reads as it is.
TEST(Colours, TheFieldsRedAndTealDarkenTheBlueStays) {
    const DesktopColours web;
    EXPECT_EQ(ColoursOf(FieldLabels[1], web).text, (Rgb{225, 0, 0}));    // ゴール
    EXPECT_EQ(ColoursOf(FieldLabels[2], web).text, (Rgb{0, 124, 124}));  // the credit
    EXPECT_EQ(ColoursOf(FieldLabels[0], web).text, Blue.rgb);            // スタート
    EXPECT_EQ(ColoursOf(LaneLabels[0], web).text, Blue.rgb);
    EXPECT_EQ(ColoursOf(FieldLabels[1], web).back, FieldColour.rgb);
}

}  // namespace
}  // namespace kyoso
