// runner_field.h: the eight runners on the field, drawn as one layer over the window.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "race_state.h"

namespace kyoso {

// A transparent layer over the whole window that draws each runner's 32 by 32 picture at its
// place, in front of the labels, with the field showing through the pictures' surrounds. On a
// scaled screen the pixels are enlarged as blocks, never smoothed.
//
// One layer rather than a widget per runner: a tick moves up to eight runners, and drawing them
// together costs one paint where eight widgets cost eight moves and eight paints.
class RunnerField final : public QWidget {
    Q_OBJECT

public:
    explicit RunnerField(QWidget* window);

    // Puts the runners at `places` (top-left corners, in logical pixels) and repaints, before
    // returning, only where a runner left or arrived.
    void placeRunners(const std::array<QPoint, RunnerCount>& places);

    // Where runner `i` is drawn.
    QRect runnerRect(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, RunnerCount> art_;
    std::array<QPoint, RunnerCount> places_{};
};

}  // namespace kyoso
