// runner_picture.cpp: one runner on the field.
#include "runner_picture.h"

#include <QPainter>

namespace kyoso {

RunnerPicture::RunnerPicture(QPixmap art, QWidget* parent) : QWidget(parent), art_(std::move(art)) {
    // Clicks on a runner belong to the field; the runners themselves answer nothing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RunnerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), art_);
}

}  // namespace kyoso
