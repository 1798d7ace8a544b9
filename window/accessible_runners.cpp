// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// accessible_runners.cpp: each runner as an object of its own.
#include "accessible_runners.h"

#include <QPointer>

#include "layout_qt.h"
#include "race_window.h"
#include "runner_field.h"

namespace kyoso {
namespace {

// One runner: a picture on the field, with no widget of its own, and a toggle that picks it to
// cheer for, pressed while it is picked.
class AccessibleRunner final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleRunner(RunnerField* field, int runner) : field_(field), runner_(runner) {}

    bool isValid() const override { return !field_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return field_->window()->windowHandle(); }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(field_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return game() != nullptr ? ToQt(game()->look().runnerNames[runner_]) : QString();
            case QAccessible::Description:
                return game() != nullptr ? ToQt(game()->scene().runnerDescriptions[runner_])
                                         : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect place = field_->runnerRect(runner_);
        return {field_->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !field_->isVisible();
        state.checkable = true;
        state.checked = state.pressed = game() != nullptr && game()->scene().pick == runner_;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType kind) override {
        return kind == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // Pressed, it picks the runner, or gives the pick up, as a click on its picture does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            if (auto* window = const_cast<RaceWindow*>(game())) {
                window->pick(runner_);
            }
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The game's window, which says who each runner is and where it stands.
    const RaceWindow* game() const { return qobject_cast<const RaceWindow*>(field_->window()); }

    QPointer<RunnerField> field_;
    int runner_;
};

}  // namespace

AccessibleRunnerLayer::AccessibleRunnerLayer(RunnerField* field)
    : QAccessibleWidget(field, QAccessible::Pane) {}

AccessibleRunnerLayer::~AccessibleRunnerLayer() {
    for (const QAccessible::Id id : runners_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QAccessibleInterface* AccessibleRunnerLayer::child(int index) const {
    if (index < 0 || index >= RunnerCount) {
        return nullptr;
    }
    QAccessible::Id& id = runners_[index];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new AccessibleRunner(static_cast<RunnerField*>(widget()), index));
    }
    return QAccessible::accessibleInterface(id);
}

int AccessibleRunnerLayer::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < RunnerCount; ++i) {
        if (runners_[i] != 0 && QAccessible::accessibleInterface(runners_[i]) == child) {
            return i;
        }
    }
    return -1;
}

// The runner drawn uppermost at a point of the screen: the last in runner order.
QAccessibleInterface* AccessibleRunnerLayer::childAt(int x, int y) const {
    for (int i = RunnerCount - 1; i >= 0; --i) {
        if (child(i)->rect().contains(x, y)) {
            return child(i);
        }
    }
    return nullptr;
}

}  // namespace kyoso
