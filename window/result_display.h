// result_display.h: a result box, which shows the number of the runner that took its place and
// tells a screen reader when that number changes.
#pragma once

#include <QLabel>

namespace kyoso {

// A label whose text is a runner's number or nothing. To assistive technology it is the
// place (its accessible name, e.g. "１着") with the runner's number as its value.
class ResultDisplay final : public QLabel {
    Q_OBJECT

public:
    ResultDisplay(const QString& text, QWidget* parent);

    // Shows `runner`; announces it only if it differs from what the box shows already, so
    // that the many ticks which leave the results alone cost a comparison each.
    void showRunner(const QString& runner);
};

}  // namespace kyoso
