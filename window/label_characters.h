// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// label_characters.h: where a label draws each character of its text, for a screen reader that
// reviews the screen by where things are.
#pragma once

#include <QPoint>
#include <QRect>

class QLabel;

namespace kyoso {

// Where `label` draws the character at `offset` of its text, in the label's own pixels: as
// wide as the character's advance and as tall as the line, cut to the label. Empty outside the
// text. For the labels the game makes: one line of plain text, centred, with no margin.
QRect CharacterRect(const QLabel& label, int offset);

// The offset of the character drawn at `point`, in the label's own pixels, or -1 where there is
// none.
int CharacterAt(const QLabel& label, QPoint point);

}  // namespace kyoso
