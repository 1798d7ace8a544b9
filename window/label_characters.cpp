// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// label_characters.cpp: a label's characters on the screen.
#include "label_characters.h"

#include <QFontMetricsF>
#include <QLabel>

namespace kyoso {

QRect CharacterRect(const QLabel& label, int offset) {
    const QString text = label.text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    // A label draws plain text through its style, as a painter lays it out in the label's
    // contents: in fractions of a pixel, so the character's place takes every pixel it touches.
    const QFontMetricsF metrics(label.font());
    const QRectF line = metrics.boundingRect(QRectF(label.contentsRect()), label.alignment(), text);
    const qreal start = metrics.horizontalAdvance(text.left(offset));
    const qreal end = metrics.horizontalAdvance(text.left(offset + 1));
    const QRectF character(line.left() + start, line.top(), end - start, line.height());
    return character.toAlignedRect() & label.rect();
}

int CharacterAt(const QLabel& label, QPoint point) {
    for (int offset = 0; offset < label.text().size(); ++offset) {
        if (CharacterRect(label, offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

}  // namespace kyoso
