// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bare_window_probe: the least a Qt game can show, measured like the game (probe.h): one
// maximized window with its caption and one Japanese label. In play, the game's work done the
// plainest way Qt offers: as many pictures as the game has runners, each of a runner's size with
// transparent corners, step a runner's wander step every tick at the game's periods, and the
// window repaints each picture's old and new place.
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <array>

#include "field_mapping.h"
#include "layout_qt.h"
#include "probe.h"
#include "race_state.h"

namespace {

// A disc of its own colour on a transparent square `side` logical pixels wide, for this screen.
QPixmap Disc(int side, qreal density, const QColor& colour) {
    QPixmap picture(QSize(side, side) * density);
    picture.setDevicePixelRatio(density);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRect(0, 0, side, side));
    return picture;
}

// The window, painting the pictures over its own background.
class MovingPictures final : public QWidget {
public:
    // Sizes the pictures and their step as the game sizes its runners in a window this size,
    // and puts them where the game's runners first stand, heading for the goal.
    void fit() {
        const kyoso::FieldMapping mapping = kyoso::FieldMapping::Fitting(kyoso::FromQt(size()));
        side_ = mapping.size(kyoso::RunnerTwips, kyoso::RunnerTwips).width;
        stride_ = mapping.size(kyoso::WanderStep, kyoso::WanderStep).width;
        goalX_ = mapping.point(kyoso::GoalLineX, 0).x;
        startX_ = mapping.point(kyoso::StartLineX, 0).x;
        for (int i = 0; i < kyoso::RunnerCount; ++i) {
            pictures_[i] = Disc(side_, devicePixelRatioF(),
                                QColor::fromHsv(360 * i / kyoso::RunnerCount, 160, 200));
            const kyoso::Picture& design = kyoso::DesignPositions[i];
            places_[i] = kyoso::ToQt(mapping.point(design.Left, design.Top));
            strides_[i] = -stride_;
        }
        update();
    }

    // Each picture one step along its row, turning back at the goal and start lines.
    void step() {
        for (int i = 0; i < kyoso::RunnerCount; ++i) {
            const int x = places_[i].x() + strides_[i];
            if (x < goalX_ || x > startX_) {
                strides_[i] = -strides_[i];
            }
            update(placeOf(i));
            places_[i].rx() += strides_[i];
            update(placeOf(i));
        }
    }

    int side() const { return side_; }
    int stride() const { return stride_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (int i = 0; i < kyoso::RunnerCount; ++i) {
            if (placeOf(i).intersects(event->rect())) {
                painter.drawPixmap(places_[i], pictures_[i]);
            }
        }
    }

private:
    QRect placeOf(int i) const { return {places_[i], QSize(side_, side_)}; }

    int side_ = 0;
    int stride_ = 0;
    int goalX_ = 0;
    int startX_ = 0;
    std::array<QPixmap, kyoso::RunnerCount> pictures_;
    std::array<QPoint, kyoso::RunnerCount> places_{};
    std::array<int, kyoso::RunnerCount> strides_{};
};

}  // namespace

int main(int argc, char* argv[]) {
    kyoso::bench::ProbeApplication app(argc, argv);
    MovingPictures window;
    window.setWindowTitle(QStringLiteral("競走"));
    QLabel label(QStringLiteral("競走"), &window);
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    QObject::connect(&step, &QTimer::timeout, &window, &MovingPictures::step);
    kyoso::bench::CpuMeter cpu;  // started afresh for each phase

    // Reports "pictures <count> <side px> <step px>", then as each phase ends "<name>_cpu <cpu ns>
    // <wall ns>", like the game's.
    return app.run(window, [&](int seconds) {
        window.fit();  // to the maximized size it has by now
        kyoso::bench::Report(QStringLiteral("pictures %1 %2 %3")
                                 .arg(kyoso::RunnerCount)
                                 .arg(window.side())
                                 .arg(window.stride()));
        step.start(kyoso::WanderIntervalMs);
        cpu = kyoso::bench::CpuMeter();
        QTimer::singleShot(seconds * 1000, &app, [&, seconds] {
            cpu.report(QStringLiteral("wander_cpu"));
            step.start(kyoso::RaceIntervalMs);
            cpu = kyoso::bench::CpuMeter();
            QTimer::singleShot(seconds * 1000, &app, [&] {
                cpu.report(QStringLiteral("race_cpu"));
                QCoreApplication::quit();
            });
        });
    });
}
