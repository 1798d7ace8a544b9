// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// runner_field.h: the eight runners on the field, drawn as one layer over the window.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "field_look.h"
#include "layout.h"
#include "race_state.h"

namespace kyoso {

// The field beneath the window's items: its colour, its lines and the runners on it, drawn by one
// widget over the whole window, in the order the look stacks them. The 32 by 32 pixel art is
// enlarged to the field's scale and the screen's density without blurring; the runner cheered for
// has its mark just beneath its picture, and its lane's number its mark beneath the number.
//
// One layer rather than a widget per runner, and the field with it: a tick moves up to eight
// runners, and drawing them together where they left and arrived costs one paint of one widget,
// under one clip for each place, where a widget per runner would cost eight moves and eight
// paints, and a layer of the runners over a field the window paints itself would cost two paints
// of every place.
class RunnerField final : public QWidget {
    Q_OBJECT

public:
    explicit RunnerField(QWidget* window);

    // Draws the field as `look` lays it out, with the runners at `places` (top-left corners, in
    // logical pixels), repainting the whole layer: the field has changed size or colours.
    void draw(const FieldLook& look, const std::array<QPoint, RunnerCount>& places);

    // Puts the runners at `places` and repaints, before returning, only where a runner left or
    // arrived.
    void placeRunners(const std::array<QPoint, RunnerCount>& places);

    // Marks runner `runner` (NoRunner for none) and its lane's number as the look says, and
    // repaints what that changes.
    void mark(int runner);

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
    // Where runner `i`'s mark is drawn, if it has one: the frame's outer edge.
    QRect frameOf(int i) const;
    // Where the mark of runner `i`'s lane number is drawn.
    QRect laneMark(int i) const;

    int side_;
    std::array<QPoint, RunnerCount> places_{};
    QColor fieldColour_;
    std::array<std::pair<QRect, QColor>, Lines.size()> lines_;
    // The boxes of the lanes' numbers, by runner.
    std::array<QRect, RunnerCount> laneNumbers_{};
    int marked_ = NoRunner;
    int markWidth_ = 0;
    FramePlace runnerMark_ = FramePlace::Outside;
    FramePlace laneMark_ = FramePlace::Inside;
    QColor markColour_;
};

}  // namespace kyoso
