// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// accessible_runners.h: the runners as a screen reader finds them.
#pragma once

#include <QAccessibleWidget>
#include <array>

#include "race_state.h"

namespace kyoso {

class RunnerField;

// The runners' layer, with one object for each runner: named by its number and character, and
// described by its lane and, once it has finished, its place.
class AccessibleRunnerLayer final : public QAccessibleWidget {
public:
    explicit AccessibleRunnerLayer(RunnerField* field);
    ~AccessibleRunnerLayer() override;

    int childCount() const override { return RunnerCount; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // Made as they are first asked for, and registered with Qt, which keeps each one's id.
    mutable std::array<QAccessible::Id, RunnerCount> runners_{};
};

}  // namespace kyoso
