// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_qt.h: the layout's places, sizes, colours and texts as Qt takes them. The window turns
// the table into Qt's terms here and nowhere else.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>

#include "field_mapping.h"
#include "layout.h"

namespace kyoso {

inline QPoint ToQt(PixelPoint point) {
    return {point.x, point.y};
}
inline QSize ToQt(PixelSize size) {
    return {size.width, size.height};
}
inline QRect ToQt(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
inline PixelSize FromQt(QSize size) {
    return {size.width(), size.height()};
}
inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// A layout colour on this desktop: fixed ones as they are, the desktop's own from its palette,
// and none as transparent.
inline QColor Resolve(const Colour& colour, const QPalette& desktop) {
    switch (colour.source) {
        case Colour::Source::Fixed:
            return QColor(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
        case Colour::Source::DesktopHighlight:
            return desktop.color(QPalette::Highlight);
        case Colour::Source::DesktopHighlightedText:
            return desktop.color(QPalette::HighlightedText);
        case Colour::Source::None:
            break;
    }
    return Qt::transparent;
}

}  // namespace kyoso
