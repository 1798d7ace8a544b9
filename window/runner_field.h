// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// runner_field.h: the eight runners on the field, drawn as one layer over the window.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "field_look.h"
#include "race_state.h"

namespace kyoso {

// A transparent layer over the whole window that draws each runner's picture at its place, in
// front of the labels, with the field showing through the pictures' surrounds; the runner cheered
// for has its mark just beneath its picture. The 32 by 32
// pixel art is enlarged to the field's scale and the screen's density without blurring.
//
// One layer rather than a widget per runner: a tick moves up to eight runners, and drawing them
// together costs one paint where eight widgets cost eight moves and eight paints.
class RunnerField final : public QWidget {
    Q_OBJECT

public:
    explicit RunnerField(QWidget* window);

    // Makes the pictures `side` logical pixels square and puts the runners at `places` (top-left
    // corners, in logical pixels), repainting the whole layer: the field has changed size.
    void fit(int side, const std::array<QPoint, RunnerCount>& places);

    // Puts the runners at `places` and repaints, before returning, only where a runner left or
    // arrived.
    void placeRunners(const std::array<QPoint, RunnerCount>& places);

    // Marks runner `runner` (NoRunner for none) with a frame `width` pixels wide in `colour`,
    // standing at `place` against its picture, and repaints what that changes.
    void mark(int runner, int width, FramePlace place, const QColor& colour);

    // Where runner `i` is drawn.
    QRect runnerRect(int i) const;
    // The runner whose picture is drawn uppermost at `point`, or NoRunner.
    int runnerAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Enlarges the art for the pictures' size on this screen, unless it is that size already:
    // once for each change of size or density, never for a tick.
    void prepareArt();

    std::array<QImage, RunnerCount> art_;
    std::array<QPixmap, RunnerCount> drawn_;
    // What the drawn art was prepared for: the pictures' side and the screen's density.
    int drawnSide_ = 0;
    qreal drawnDensity_ = 0;
    // Where runner `i` and its mark, if it has one, are drawn.
    QRect markedRect(int i) const;

    int side_;
    std::array<QPoint, RunnerCount> places_{};
    int marked_ = NoRunner;
    int markWidth_ = 0;
    FramePlace markPlace_ = FramePlace::Outside;
    QColor markColour_;
};

}  // namespace kyoso
