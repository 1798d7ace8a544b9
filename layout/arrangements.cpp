// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// arrangements.cpp: finding an item's place in an arrangement.
#include "arrangements.h"

#include <cstdlib>
#include <functional>

namespace kyoso {
namespace {

// The row of `item` in `items`, or -1 if it is not one of them.
template <std::size_t N>
int RowIn(const std::array<LabelItem, N>& items, const LabelItem& item) {
    const std::less<const LabelItem*> before;
    if (before(&item, items.data()) || !before(&item, items.data() + N)) {
        return -1;
    }
    return static_cast<int>(&item - items.data());
}

}  // namespace

const Placement& PlacementOf(const ArrangementTable& table, const LabelItem& item) {
    if (const int row = RowIn(FieldLabels, item); row >= 0) {
        return table.fieldLabels[row];
    }
    if (const int row = RowIn(LaneLabels, item); row >= 0) {
        return table.laneLabels[row];
    }
    if (const int row = RowIn(PlaceHeadings, item); row >= 0) {
        return table.placeHeadings[row];
    }
    if (const int row = RowIn(ResultBoxes, item); row >= 0) {
        return table.resultBoxes[row];
    }
    std::abort();  // a label of no table of the layout's
}

}  // namespace kyoso
