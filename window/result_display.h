// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// result_display.h: a result box, which shows the number of the runner that took its place and
// tells a screen reader when that number changes.
#pragma once

#include <QLabel>

namespace kyoso {

// A label whose text is a runner's number or nothing. Its place's heading names it to a screen
// reader (accessibility.cpp).
class ResultDisplay final : public QLabel {
    Q_OBJECT

public:
    ResultDisplay(const QString& text, QWidget* parent);

    // Shows `runner`, and tells assistive technology, but only if the box shows something else:
    // the many ticks that leave the results alone cost a comparison each.
    void showRunner(const QString& runner);
};

}  // namespace kyoso
