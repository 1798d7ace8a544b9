// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// Reading the XPM art into pixels, as the web page gets its runners and icons: every colour
// where the picture puts it, and "None" see-through.
#include "xpm_art.h"

#include <gtest/gtest.h>

#include "kyoso.xpm"

namespace kyoso {
namespace {

TEST(DecodeXpm, GivesEachPixelItsColourRowByRow) {
    static const char* const art[] = {
        "3 2 3 1", ". c None", "r c #FF0000", "b c #0a0B0c", "r.b", "..r",
    };
    const RgbaArt picture = DecodeXpm(art);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    const std::vector<std::uint8_t> expected = {
        255, 0, 0, 255, 0, 0, 0, 0, 10,  11, 12, 255,  //
        0,   0, 0, 0,   0, 0, 0, 0, 255, 0,  0,  255,
    };
    EXPECT_EQ(picture.rgba, expected);
}

TEST(DecodeXpm, ReadsTheGameIconWholeWithASeeThroughCorner) {
    const RgbaArt icon = DecodeXpm(kyoso_xpm);
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.rgba.size(), 32u * 32u * 4u);
    EXPECT_EQ(icon.rgba[3], 0) << "the top-left corner is see-through";
    int opaque = 0;
    for (std::size_t alpha = 3; alpha < icon.rgba.size(); alpha += 4) {
        opaque += icon.rgba[alpha] == 255;
    }
    EXPECT_GT(opaque, 32 * 32 / 4) << "the icon draws something";
}

}  // namespace
}  // namespace kyoso
