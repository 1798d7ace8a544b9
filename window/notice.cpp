// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// notice.cpp: a notification for a screen reader.
#include "notice.h"

namespace kyoso {

Notice::Notice(QWidget* window) : QWidget(window) {
    // A pixel of nothing: seen by no one, and taking neither clicks nor the focus.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

// A notification that comes to show is what a screen reader presents unasked: shown afresh each
// time, with its words.
void Notice::say(const QString& text) {
    hide();
    setAccessibleName(text);
    if (!text.isEmpty()) {
        show();
    }
}

}  // namespace kyoso
