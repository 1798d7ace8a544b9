// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// result_display.cpp: a result box.
#include "result_display.h"

#include <QAccessible>

namespace kyoso {

ResultDisplay::ResultDisplay(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ResultDisplay::showRunner(const QString& runner) {
    const QString before = text();
    setText(runner);
    QAccessibleTextUpdateEvent changed(this, 0, before, runner);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace kyoso
