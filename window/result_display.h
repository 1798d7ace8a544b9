// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// result_display.h: a result box, which shows the number of the runner that took its place and
// tells a screen reader the number it shows now.
#pragma once

#include <QLabel>

namespace kyoso {

// A label whose text is a runner's number or nothing. Its place's heading names it to a screen
// reader (accessibility.cpp).
class ResultDisplay final : public QLabel {
    Q_OBJECT

public:
    ResultDisplay(const QString& text, QWidget* parent);

    // Shows `runner` in place of what the box showed, and tells assistive technology: the window
    // calls it only as the mid-end says the box's text changed.
    void showRunner(const QString& runner);
};

}  // namespace kyoso
