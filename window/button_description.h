// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// button_description.h: what a button says of itself to a screen reader, changed only while the
// focus is elsewhere.
#pragma once

#include <QObject>
#include <QString>

class QPushButton;

namespace kyoso {

// Owns the description of a button: what it does, or for a while something the window has it
// tell as the focus comes to it. A screen reader speaks a button's description as the focus comes
// to it, and a change of it while the focus is there; but Qt 6.4 tells such a change with the
// object where the new text should be, which the reader cannot use. So a new description is given
// at once while the focus is elsewhere, and otherwise once the focus has gone elsewhere.
class ButtonDescription final : public QObject {
public:
    // Describes `button` as doing `does`. Lives as long as the button.
    ButtonDescription(QPushButton* button, const QString& does);

    // Has the button tell `text` in place of what it does, or what it does again if `text` is
    // empty: at once if it has no focus, else once the focus has arrived elsewhere; nothing if
    // that is what it was last given.
    void tell(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUnlessFocused();

    // Describes the button as `text`, as `tell` does.
    void set(const QString& text);

    QPushButton* button_;
    QString does_;
    QString due_;
    bool waiting_ = false;
};

}  // namespace kyoso
