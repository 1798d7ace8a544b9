// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The field suits the shape of every screen. A landscape screen large enough keeps the classic
// arrangement; a screen held upright turns the race to run up it, and a small landscape one
// moves the results and buttons beside the field. On every screen from 320 by 480 up, held either
// way, every item lies on the screen, every text reads at 12 pixels or more and overlaps no other
// text or button, the band's buttons are at least 44 by 44 pixels, every button is 8 from the
// next, and wherever the game can put a runner it stays on the field; on a phone the items cover
// most of the screen. A smaller screen that scrolls is laid out taller, as the least.
#include <gtest/gtest.h>

#include <set>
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
    // How far a neighbour may reach into it: the border they share. Each box on the field is
    // placed by its corner and sized on its own, so a shared border there may round a pixel wider.
    int shared;
};

std::vector<Shown> Items(const FieldMapping& mapping) {
    std::vector<Shown> items;
    ForEachItem([&](const auto& item, ItemRow where) {
        const bool button = std::is_same_v<std::decay_t<decltype(item)>, ButtonItem>;
        const bool onField = PlacementOf(mapping.table(), where).region == Placement::Region::Field;
        items.push_back({item.name, mapping.box(where), button, *item.caption != '\0' || !button,
                         HasBorder(item) ? mapping.border(where) + (onField ? 1 : 0) : 1});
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
        {{640, 360}, Arrangement::Sideways},  {{568, 320}, Arrangement::Sideways},
        {{480, 320}, Arrangement::Sideways},  {{480, 480}, Arrangement::Sideways},
        {{390, 844}, Arrangement::Upright},   {{360, 640}, Arrangement::Upright},
        {{320, 568}, Arrangement::Upright},   {{320, 480}, Arrangement::Upright},
        {{479, 480}, Arrangement::Upright},   {{753, 900}, Arrangement::Upright},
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

std::string SizeName(PixelSize client) {
    return std::to_string(client.width) + "x" + std::to_string(client.height);
}

// The rectangle that holds `a` and `b`.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, right - x, bottom - y};
}

// What the field laid out for `client` gets wrong, one line a fault, and the rectangle that holds
// everything it draws.
struct Laid {
    std::vector<std::string> faults;
    PixelRect covered;
};

Laid Check(PixelSize client) {
    const FieldMapping mapping = FieldMapping::Fitting(client);
    const std::vector<Shown> items = Items(mapping);
    Laid laid{{}, items.front().box};
    const auto fault = [&laid](const std::string& what) { laid.faults.push_back(what); };
    for (const Shown& item : items) {
        if (!Inside(item.box, client)) {
            fault(item.name + " leaves the screen");
        }
        laid.covered = Union(laid.covered, item.box);
        // The classic arrangement's buttons are the window's own, for a mouse: 28 pixels high at
        // the reference size. The band's are for a finger.
        if (item.button && mapping.arrangement() != Arrangement::Classic &&
            (item.box.width < 44 || item.box.height < 44)) {
            fault(item.name + " is smaller than 44 by 44");
        }
        for (const Shown& other : items) {
            if (&other == &item || !(item.text && other.text)) {
                continue;
            }
            // Borders shared between neighbouring boxes are no overlap of their texts.
            const int b = item.shared;
            const PixelRect inner{item.box.x + b, item.box.y + b, item.box.width - 2 * b,
                                  item.box.height - 2 * b};
            if (Overlap(inner, other.box)) {
                fault(item.name + " over " + other.name);
            }
            if (item.button && other.button && Gap(item.box, other.box) < 8) {
                fault(item.name + " is under 8 from " + other.name);
            }
        }
    }
    ForEachItem([&](const auto& item, ItemRow where) {
        if (Pixels(mapping.face(where)) < 12) {
            fault(std::string(item.name) + "'s text is under 12 pixels");
        }
    });
    // Wherever a runner may stand: the wander's corners, each lane at the start, held at the goal.
    const double lefts[] = {ParkX, GoalLineX, StartLineX};
    const double tops[] = {FieldTop, FieldBottom, LaneTop0 + LaneStep * (RunnerCount - 1.0)};
    for (const double left : lefts) {
        for (const double top : tops) {
            const PixelPoint at = mapping.point(left, top);
            const PixelRect runner{at.x, at.y, mapping.runnerSide(), mapping.runnerSide()};
            const std::string where = std::to_string(left) + ", " + std::to_string(top);
            if (!Inside(runner, client)) {
                fault("a runner at " + where + " leaves the screen");
            }
            laid.covered = Union(laid.covered, runner);
            for (const Shown& item : items) {
                if (item.button && Overlap(runner, item.box)) {
                    fault("a runner at " + where + " stands over " + item.name);
                }
            }
        }
    }
    for (const LineItem& line : Lines) {
        if (!Inside(mapping.line(line), client)) {
            fault(std::string(line.name) + " leaves the screen");
        }
    }
    return laid;
}

class OnAPhone : public ::testing::TestWithParam<PixelSize> {};

TEST_P(OnAPhone, EveryItemIsOnScreenLegibleAndEasyToTap) {
    const PixelSize client = GetParam();
    const Laid laid = Check(client);
    EXPECT_EQ(laid.faults, std::vector<std::string>{});
    const double share = static_cast<double>(laid.covered.width) * laid.covered.height /
                         (static_cast<double>(client.width) * client.height);
    EXPECT_GE(share, 0.70);
}

INSTANTIATE_TEST_SUITE_P(Phones, OnAPhone,
                         ::testing::Values(PixelSize{360, 640}, PixelSize{390, 844},
                                           PixelSize{844, 390}, PixelSize{320, 480},
                                           PixelSize{320, 568}, PixelSize{480, 320},
                                           PixelSize{568, 320}),
                         [](const ::testing::TestParamInfo<PixelSize>& size) {
                             return SizeName(size.param);
                         });

// Every width and height from the least up, each side of every edge between arrangements and
// steps between, paired every way that is at least 320 by 480 held one way or the other.
TEST(Arrangements, EveryScreenFromTheLeastUpIsWholeAndLegible) {
    std::set<int> lengths = {320, 321, 359, 360, 479, 480,  481,  496,  497,
                             498, 752, 753, 754, 844, 1080, 1366, 1920, 3840};
    for (int length = 320; length <= 1300; length += 11) {
        lengths.insert(length);
    }
    const PixelSize upright = FieldMapping::LeastUpright;
    const PixelSize sideways = FieldMapping::LeastSideways;
    for (const int width : lengths) {
        for (const int height : lengths) {
            if (!((width >= upright.width && height >= upright.height) ||
                  (width >= sideways.width && height >= sideways.height))) {
                continue;
            }
            EXPECT_EQ(Check({width, height}).faults, std::vector<std::string>{})
                << SizeName({width, height});
        }
    }
}

// A screen lower than the least the way its width allows, as a window zoomed in far is, lays the
// field out as tall as that least and no wider, so that it only ever scrolls up and down; a
// screen of the least size or more is laid out as it is.
TEST(Arrangements, ALowScreenIsLaidOutAsTallAsTheLeast) {
    const struct {
        PixelSize client;
        PixelSize laidOut;
    } cases[] = {
        {{320, 180}, {320, 480}},  // 1280 by 720 at 400%
        {{427, 240}, {427, 480}},  // at 300%
        {{480, 270}, {480, 320}},  // 1920 by 1080 at 400%
        {{1000, 200}, {1000, 320}}, {{479, 479}, {479, 480}}, {{320, 300}, {320, 480}},
        {{640, 360}, {640, 360}},  // 1280 by 720 at 200%
        {{320, 480}, {320, 480}},   {{480, 320}, {480, 320}}, {{1366, 768}, {1366, 768}},
    };
    for (const auto& [client, laidOut] : cases) {
        EXPECT_EQ(FieldMapping::LaidOutSize(client), laidOut) << SizeName(client);
        EXPECT_EQ(Check(laidOut).faults, std::vector<std::string>{}) << SizeName(client);
    }
}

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
