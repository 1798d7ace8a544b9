// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// tick_repaints.h: what a tick of the race window repainted, beside the least it had to.
#pragma once

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <array>
#include <utility>

#include "named_items.h"

namespace kyoso::testing {

// What a tick can change on the window: where each runner is drawn, the text of each result box,
// and whether each button is greyed and has the focus.
struct WindowLook {
    std::array<QRect, RunnerCount> runners;
    std::array<QString, PlaceCount> results;
    std::array<bool, 3> enabled;
    std::array<bool, 3> focused;
};

inline WindowLook LookOf(const GameItems& items) {
    WindowLook look;
    for (int i = 0; i < RunnerCount; ++i) {
        look.runners[i] = items.runners->runnerRect(i);
    }
    for (int place = 0; place < PlaceCount; ++place) {
        look.results[place] = items.results[place]->text();
    }
    for (std::size_t b = 0; b < items.commands.size(); ++b) {
        look.enabled[b] = items.commands[b]->isEnabled();
        look.focused[b] = items.commands[b]->hasFocus();
    }
    return look;
}

// What a tick that took the window from `before` to `after` has to repaint, and may repaint, in
// the window's coordinates.
struct TickRepaint {
    // The old and the new place of each runner that moved, the text of each result box that
    // changed, and each button that was greyed or ungreyed, or took or lost the focus (as the
    // last arrival does to "もう一度").
    QRegion needed;
    // That, and the frames of those result boxes, which a box may redraw with its text.
    QRegion allowed;
};

inline TickRepaint RepaintFor(const GameItems& items, const WindowLook& before,
                              const WindowLook& after) {
    TickRepaint repaint;
    for (int i = 0; i < RunnerCount; ++i) {
        if (before.runners[i] != after.runners[i]) {
            repaint.needed += QRegion(before.runners[i]) + after.runners[i];
        }
    }
    for (std::size_t b = 0; b < items.commands.size(); ++b) {
        if (before.enabled[b] != after.enabled[b] || before.focused[b] != after.focused[b]) {
            repaint.needed += items.commands[b]->geometry();
        }
    }
    repaint.allowed = repaint.needed;
    for (int place = 0; place < PlaceCount; ++place) {
        if (before.results[place] != after.results[place]) {
            const QLabel& box = *items.results[place];
            repaint.needed += box.contentsRect().translated(box.pos());
            repaint.allowed += box.geometry();
        }
    }
    return repaint;
}

inline qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) {
        area += qint64{r.width()} * r.height();
    }
    return area;
}

// Gathers what the items of one window paint, in the window's coordinates, from its creation
// until take(): it watches every paint event the application delivers.
class PaintLog final : public QObject {
public:
    explicit PaintLog(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    PaintLog(const PaintLog&) = delete;
    PaintLog& operator=(const PaintLog&) = delete;

    // What was painted since the last take().
    QRegion take() { return std::exchange(painted_, QRegion()); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(receiver);
            if (widget == &window_ || window_.isAncestorOf(widget)) {
                painted_ += static_cast<const QPaintEvent*>(event)->region().translated(
                    widget->mapTo(&window_, QPoint()));
            }
        }
        return false;
    }

private:
    const QWidget& window_;
    QRegion painted_;
};

}  // namespace kyoso::testing
