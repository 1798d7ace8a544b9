// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// runner_field.cpp: the field and the runners on it.
#include "runner_field.h"

#include <qdrawutil.h>

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "field_mapping.h"
#include "layout.h"
#include "layout_qt.h"
#include "pixel_art.h"

namespace kyoso {

RunnerField::RunnerField(QWidget* window)
    : QWidget(window), side_(FieldMapping().size(RunnerTwips, RunnerTwips).width) {
    for (int i = 0; i < RunnerCount; ++i) {
        art_[i] = QImage(Runners[i].art);
    }
    // Clicks pass through to the window, which finds the runner clicked; the runners answer
    // nothing themselves.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel of the window is the field's, so the window paints nothing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RunnerField::draw(const FieldLook& look, const std::array<QPoint, RunnerCount>& places) {
    side_ = look.runnerSide;
    places_ = places;
    fieldColour_ = ToQt(look.fieldColour);
    for (std::size_t l = 0; l < Lines.size(); ++l) {
        lines_[l] = {ToQt(look.lines[l].box), ToQt(look.lines[l].colour)};
    }
    for (const ItemLook& item : look.items) {
        if (item.runner != NoRunner) {
            laneNumbers_[item.runner] = ToQt(item.box);
        }
    }
    markWidth_ = look.markWidth;
    runnerMark_ = look.runnerMark;
    laneMark_ = look.laneMark;
    markColour_ = ToQt(look.markColour);
    update();
}

void RunnerField::placeRunners(const std::array<QPoint, RunnerCount>& places) {
    std::array<QRect, 2 * RunnerCount> changed;
    std::size_t count = 0;
    for (int i = 0; i < RunnerCount; ++i) {
        if (places[i] == places_[i]) {
            continue;
        }
        const QRect before = markedRect(i);
        places_[i] = places[i];
        const QRect after = markedRect(i);
        // A step along one axis, shorter than the picture, sweeps a rectangle: one rectangle
        // where two would split the area into more.
        const QRect swept = before.united(after);
        const bool along = (before.y() == after.y() && swept.width() <= 2 * side_) ||
                           (before.x() == after.x() && swept.height() <= 2 * side_);
        if (along) {
            changed[count++] = swept;
        } else {
            changed[count++] = before;
            changed[count++] = after;
        }
    }
    // Top to bottom, the order in which a region takes rectangles cheapest.
    std::sort(changed.begin(), changed.begin() + count,
              [](const QRect& a, const QRect& b) { return a.y() < b.y(); });
    QRegion moved;
    for (std::size_t r = 0; r < count; ++r) {
        moved += changed[r];
    }
    // At once rather than at the next turn of the event loop: a tick's frame goes out with the
    // tick, and the loop is not woken a second time for it.
    repaint(moved);
}

void RunnerField::mark(int runner) {
    QRegion changed;
    for (const int i : {marked_, runner}) {
        if (i != NoRunner) {
            changed += QRegion(frameOf(i)) + laneMark(i);
        }
    }
    marked_ = runner;
    repaint(changed);
}

QRect RunnerField::runnerRect(int i) const {
    return {places_[i], QSize(side_, side_)};
}

QRect RunnerField::frameOf(int i) const {
    return ToQt(FrameAround(FromQt(runnerRect(i)), runnerMark_, markWidth_));
}

QRect RunnerField::markedRect(int i) const {
    return i == marked_ ? frameOf(i) : runnerRect(i);
}

QRect RunnerField::laneMark(int i) const {
    return ToQt(FrameAround(FromQt(laneNumbers_[i]), laneMark_, markWidth_));
}

int RunnerField::runnerAt(QPoint point) const {
    for (int i = RunnerCount - 1; i >= 0; --i) {
        if (runnerRect(i).contains(point)) {
            return i;
        }
    }
    return NoRunner;
}

void RunnerField::prepareArt() {
    // Whole device pixels, rounded down, so that a picture never spills past the logical
    // square that is repainted when its runner moves, whatever the screen's density.
    const qreal density = devicePixelRatioF();
    if (side_ == drawnSide_ && density == drawnDensity_) {
        return;
    }
    const int deviceSide = static_cast<int>(side_ * density);
    for (int i = 0; i < RunnerCount; ++i) {
        drawn_[i] = QPixmap::fromImage(CrispArt(art_[i], QSize(deviceSide, deviceSide)));
        drawn_[i].setDevicePixelRatio(density);
    }
    drawnSide_ = side_;
    drawnDensity_ = density;
}

void RunnerField::paintEvent(QPaintEvent* event) {
    prepareArt();
    QPainter painter(this);
    // A tick repaints a few runners' places scattered over the field. Each place under a clip of
    // its own is filled outright; under the clip of the whole scattered area the painter would
    // fill it row by row, matching each row against the area.
    for (const QRect& r : event->region()) {
        painter.setClipRect(r);
        painter.fillRect(r, fieldColour_);
        for (const auto& [line, colour] : lines_) {
            if (line.intersects(r)) {
                painter.fillRect(line & r, colour);
            }
        }
        if (marked_ != NoRunner && laneMark(marked_).intersects(r)) {
            qDrawPlainRect(&painter, laneMark(marked_), markColour_, markWidth_);
        }
        // In runner order, so that a later runner passes in front of an earlier one, the mark
        // just beneath its runner's picture.
        for (int i = 0; i < RunnerCount; ++i) {
            if (i == marked_ && frameOf(i).intersects(r)) {
                qDrawPlainRect(&painter, frameOf(i), markColour_, markWidth_);
            }
            const QRect place = runnerRect(i);
            if (place.intersects(r)) {
                // At the art's own size, pixel for pixel on the screen.
                painter.drawPixmap(place.topLeft(), drawn_[i]);
            }
        }
    }
}

}  // namespace kyoso
