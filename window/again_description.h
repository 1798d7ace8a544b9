// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// again_description.h: what "もう一度" says of itself to a screen reader: the results while it
// can be pressed, what it does otherwise.
#pragma once

#include <QObject>
#include <QString>

class QPushButton;

namespace kyoso {

// Owns the description of "もう一度". A screen reader speaks a button's description as the focus
// comes to it, and a change of it while the focus is there; but Qt 6.4 tells such a change with
// the object where the new text should be, which the reader cannot use. So the results are told
// before the focus comes, and the button goes back to what it does only once the focus has gone
// elsewhere.
class AgainDescription final : public QObject {
public:
    // Takes what `button` does from its present description. Lives as long as the button.
    explicit AgainDescription(QPushButton* button);

    // The results, for the button to tell: while it is greyed, before the focus comes to it.
    void tellResults(const QString& results);
    // Back to what the button does: at once if the button has no focus, else once the focus has
    // arrived elsewhere.
    void tellWhatItDoes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreUnlessFocused();

    QPushButton* button_;
    const QString whatItDoes_;
    bool restoring_ = false;
};

}  // namespace kyoso
