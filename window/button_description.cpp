// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// button_description.cpp: a button's description, changed only away from the focus.
#include "button_description.h"

#include <QEvent>
#include <QPushButton>

namespace kyoso {

ButtonDescription::ButtonDescription(QPushButton* button, const QString& does)
    : QObject(button), button_(button), does_(does), due_(does) {
    button->setAccessibleDescription(does);
    button->installEventFilter(this);
}

void ButtonDescription::tell(const QString& text) {
    set(text.isEmpty() ? does_ : text);
}

void ButtonDescription::set(const QString& text) {
    if (text == due_) {
        return;  // said already, or waiting to be
    }
    due_ = text;
    waiting_ = true;
    setUnlessFocused();
}

// The button loses its focus before the focus is told to have arrived elsewhere: the change waits
// until then, so a screen reader hears the focus move first.
bool ButtonDescription::eventFilter(QObject* watched, QEvent* event) {
    if (waiting_ && event->type() == QEvent::FocusOut) {
        QMetaObject::invokeMethod(this, &ButtonDescription::setUnlessFocused, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ButtonDescription::setUnlessFocused() {
    if (waiting_ && !button_->hasFocus()) {
        waiting_ = false;
        button_->setAccessibleDescription(due_);
    }
}

}  // namespace kyoso
