// runner_picture.h: one runner on the field, drawn at its natural size.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace kyoso {

// Shows a runner's 32 by 32 picture with the field showing through its transparent surround.
// On a scaled screen the pixels are enlarged as blocks, never smoothed.
class RunnerPicture final : public QWidget {
public:
    RunnerPicture(QPixmap art, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap art_;
};

}  // namespace kyoso
