// runner_field.cpp: the runners on the field.
#include "runner_field.h"

#include <QPaintEvent>
#include <QPainter>

#include "layout.h"

namespace kyoso {

RunnerField::RunnerField(QWidget* window) : QWidget(window) {
    for (int i = 0; i < RunnerCount; ++i) {
        art_[i] = QPixmap(RunnerArt[i]);
    }
    // Clicks pass through to the buttons and labels beneath; the runners answer nothing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RunnerField::placeRunners(const std::array<QPoint, RunnerCount>& places) {
    QRegion moved;
    for (int i = 0; i < RunnerCount; ++i) {
        if (places[i] != places_[i]) {
            moved += runnerRect(i);
            places_[i] = places[i];
            moved += runnerRect(i);
        }
    }
    // At once rather than at the next turn of the event loop: a tick's frame goes out with the
    // tick, and the loop is not woken a second time for it.
    repaint(moved);
}

QRect RunnerField::runnerRect(int i) const {
    const int side = ToPixels(RunnerTwips);
    return {places_[i], QSize(side, side)};
}

void RunnerField::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // In runner order, so that a later runner passes in front of an earlier one.
    for (int i = 0; i < RunnerCount; ++i) {
        const QRect place = runnerRect(i);
        if (event->region().intersects(place)) {
            painter.drawPixmap(place, art_[i]);
        }
    }
}

}  // namespace kyoso
