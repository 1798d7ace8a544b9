// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// notice.h: what the window says unasked, to a screen reader.
#pragma once

#include <QWidget>

namespace kyoso {

// A notification, as a screen reader presents it: shown for a screen reader alone, with the words
// to say as its name. Qt 6.4 has no other way to have something said unasked, where the focus
// does not move.
class Notice final : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget* window);

    // Has a screen reader say `text`, once.
    void say(const QString& text);
};

}  // namespace kyoso
