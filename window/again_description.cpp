// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// again_description.cpp: the description of "もう一度", changed only away from the focus.
#include "again_description.h"

#include <QEvent>
#include <QPushButton>

namespace kyoso {

AgainDescription::AgainDescription(QPushButton* button)
    : QObject(button), button_(button), whatItDoes_(button->accessibleDescription()) {
    button->installEventFilter(this);
}

void AgainDescription::tellResults(const QString& results) {
    restoring_ = false;
    button_->setAccessibleDescription(results);
}

void AgainDescription::tellWhatItDoes() {
    restoring_ = true;
    restoreUnlessFocused();
}

// The button loses its focus before the focus is told to have arrived elsewhere: the change waits
// until then, so a screen reader hears the focus move first.
bool AgainDescription::eventFilter(QObject* watched, QEvent* event) {
    if (restoring_ && event->type() == QEvent::FocusOut) {
        QMetaObject::invokeMethod(this, &AgainDescription::restoreUnlessFocused,
                                  Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void AgainDescription::restoreUnlessFocused() {
    if (restoring_ && !button_->hasFocus()) {
        restoring_ = false;
        button_->setAccessibleDescription(whatItDoes_);
    }
}

}  // namespace kyoso
