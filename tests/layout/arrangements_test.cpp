// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The field suits the shape of every screen. A landscape screen large enough keeps the classic
// arrangement; a screen held upright turns the race to run up it, and a small landscape one
// moves the results and buttons beside the field. On a phone either way every item lies on the
// screen, every text reads at 12 pixels or more and overlaps no other text or button, every
// button is at least 44 by 44 pixels and 8 from the next, the items cover most of the screen,
// and wherever the game can put a runner it stays on the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_mapping.h"

namespace kyoso {
namespace {

// Text of `points` points, in CSS or logical pixels.
double Pixels(const Face& face) {
    return face.points * 4 / 3;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The gap between two rectangles that do not overlap: the longer of the two axes' gaps.
int Gap(const PixelRect& a, const PixelRect& b) {
    const int across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
    const int down = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    return std::max(across, down);
}

bool Inside(const PixelRect& r, PixelSize client) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= client.width && r.y + r.height <= client.height;
}

struct Shown {
    std::string name;
    PixelRect box;
    bool button;
    bool text;  // shows text
};

std::vector<Shown> Items(const FieldMapping& mapping) {
    std::vector<Shown> items;
    ForEachItem([&](const auto& item, ItemRow where) {
        const bool button = std::is_same_v<std::decay_t<decltype(item)>, ButtonItem>;
        items.push_back({item.name, mapping.box(where), button, *item.caption != '\0' || !button});
    });
    return items;
}

TEST(Arrangements, EachShapeOfScreenHasItsOwn) {
    const struct {
        PixelSize client;
        Arrangement arrangement;
    } cases[] = {
        {{753, 497}, Arrangement::Classic},   {{800, 600}, Arrangement::Classic},
        {{800, 800}, Arrangement::Classic},   {{1366, 768}, Arrangement::Classic},
        {{1920, 1080}, Arrangement::Classic}, {{752, 497}, Arrangement::Sideways},
        {{753, 496}, Arrangement::Sideways},  {{844, 390}, Arrangement::Sideways},
        {{640, 360}, Arrangement::Sideways},  {{390, 844}, Arrangement::Upright},
        {{360, 640}, Arrangement::Upright},   {{753, 900}, Arrangement::Upright},
        {{1080, 1920}, Arrangement::Upright},
    };
    for (const auto& [client, arrangement] : cases) {
        EXPECT_EQ(FieldMapping::Fitting(client).arrangement(), arrangement)
            << client.width << "x" << client.height;
    }
}

// The classic arrangement is the window's own: every item at the place of the layout's table
// under one scale.
TEST(Arrangements, ClassicPutsEveryItemWhereTheTableDoes) {
    const FieldMapping mapping = FieldMapping::Fitting({1366, 768});
    ForEachItem([&](const auto& item, ItemRow where) {
        EXPECT_EQ(mapping.box(where), mapping.rect(item.place)) << item.name;
        EXPECT_EQ(mapping.face(where).points,
                  (item.face.points > 0 ? item.face : WindowFace).points * mapping.scale());
    });
}

class OnAPhone : public ::testing::TestWithParam<PixelSize> {};

TEST_P(OnAPhone, EveryItemIsOnScreenLegibleAndEasyToTap) {
    const PixelSize client = GetParam();
    const FieldMapping mapping = FieldMapping::Fitting(client);
    const std::vector<Shown> items = Items(mapping);
    PixelRect covered{client.width, client.height, 0, 0};
    const auto cover = [&covered](const PixelRect& r) {
        const int right = std::max(covered.x + covered.width, r.x + r.width);
        const int bottom = std::max(covered.y + covered.height, r.y + r.height);
        covered.x = std::min(covered.x, r.x);
        covered.y = std::min(covered.y, r.y);
        covered.width = right - covered.x;
        covered.height = bottom - covered.y;
    };
    for (const Shown& item : items) {
        EXPECT_TRUE(Inside(item.box, client)) << item.name;
        cover(item.box);
        if (item.button) {
            EXPECT_GE(item.box.width, 44) << item.name;
            EXPECT_GE(item.box.height, 44) << item.name;
        }
        for (const Shown& other : items) {
            if (&other == &item || !(item.text && other.text)) {
                continue;
            }
            // Borders shared between neighbouring boxes are no overlap of their texts.
            const PixelRect inner{item.box.x + 1, item.box.y + 1, item.box.width - 2,
                                  item.box.height - 2};
            EXPECT_FALSE(Overlap(inner, other.box)) << item.name << " over " << other.name;
            if (item.button && other.button) {
                EXPECT_GE(Gap(item.box, other.box), 8) << item.name << " and " << other.name;
            }
        }
    }
    ForEachItem([&](const auto& item, ItemRow where) {
        EXPECT_GE(Pixels(mapping.face(where)), 12) << item.name;
    });
    // Wherever a runner may stand: the wander's corners, each lane at the start, held at the goal.
    const double lefts[] = {ParkX, GoalLineX, StartLineX};
    const double tops[] = {FieldTop, FieldBottom, LaneTop0 + LaneStep * (RunnerCount - 1.0)};
    for (const double left : lefts) {
        for (const double top : tops) {
            const PixelPoint at = mapping.point(left, top);
            const PixelRect runner{at.x, at.y, mapping.runnerSide(), mapping.runnerSide()};
            EXPECT_TRUE(Inside(runner, client)) << left << ", " << top;
            cover(runner);
            for (const Shown& item : items) {
                if (item.button) {
                    EXPECT_FALSE(Overlap(runner, item.box)) << item.name;
                }
            }
        }
    }
    for (const LineItem& line : Lines) {
        EXPECT_TRUE(Inside(mapping.line(line), client)) << line.name;
    }
    const double share = static_cast<double>(covered.width) * covered.height /
                         (static_cast<double>(client.width) * client.height);
    EXPECT_GE(share, 0.70);
}

INSTANTIATE_TEST_SUITE_P(Phones, OnAPhone,
                         ::testing::Values(PixelSize{360, 640}, PixelSize{390, 844},
                                           PixelSize{844, 390}),
                         [](const ::testing::TestParamInfo<PixelSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

// Held upright, the race runs up the screen: runners start at the foot and finish at the head,
// lane 1 on the left, and on a common phone they are drawn at least 28 pixels square.
TEST(Arrangements, UprightTheRaceRunsUpTheScreen) {
    const FieldMapping mapping = FieldMapping::Fitting({390, 844});
    EXPECT_GE(mapping.runnerSide(), 28);
    const PixelPoint start = mapping.point(StartLineX, LaneTop0);
    const PixelPoint goal = mapping.point(GoalLineX, LaneTop0);
    const PixelPoint lane8 = mapping.point(StartLineX, LaneTop0 + LaneStep * 7);
    EXPECT_LT(goal.y, start.y);
    EXPECT_EQ(goal.x, start.x);
    EXPECT_LT(start.x, lane8.x);
    EXPECT_EQ(start.y, lane8.y);
    // The start line lies across the screen, under the runners' leading edges at the line-up.
    const PixelRect startLine = mapping.line(Lines[0]);
    EXPECT_GT(startLine.width, startLine.height);
    EXPECT_NEAR(startLine.y, start.y, 1);
    // Each lane's number stands under its runner.
    for (int i = 0; i < RunnerCount; ++i) {
        const PixelRect number = mapping.box({ItemTable::LaneLabel, i});
        const PixelPoint runner = mapping.point(StartLineX, LaneTop0 + LaneStep * i);
        EXPECT_NEAR(number.x + number.width / 2.0, runner.x + mapping.runnerSide() / 2.0, 1);
        EXPECT_GE(number.y, runner.y + mapping.runnerSide());
    }
}

}  // namespace
}  // namespace kyoso
