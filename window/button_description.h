// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// button_description.h: what a button says of itself to a screen reader, changed only while the
// focus is elsewhere.
#pragma once

#include <QObject>
#include <QString>

class QPushButton;

namespace kyoso {

// Owns the description of a button. A screen reader speaks a button's description as the focus
// comes to it, and a change of it while the focus is there; but Qt 6.4 tells such a change with
// the object where the new text should be, which the reader cannot use. So a new description is
// given at once while the focus is elsewhere, and otherwise once the focus has gone elsewhere.
class ButtonDescription final : public QObject {
public:
    // Lives as long as `button`.
    explicit ButtonDescription(QPushButton* button);

    // Describes the button as `text`: at once if it has no focus, else once the focus has
    // arrived elsewhere.
    void set(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUnlessFocused();

    QPushButton* button_;
    QString due_;
    bool waiting_ = false;
};

}  // namespace kyoso
