// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// layout_qt.h: the layout's places, sizes, colours and texts as Qt takes them. The window turns
// the table into Qt's terms here and nowhere else.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <array>
#include <string>

#include "colours.h"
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
inline PixelRect FromQt(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}
inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

template <std::size_t N>
std::array<QPoint, N> ToQt(const std::array<PixelPoint, N>& points) {
    std::array<QPoint, N> qt;
    for (std::size_t i = 0; i < N; ++i) {
        qt[i] = ToQt(points[i]);
    }
    return qt;
}

inline QColor ToQt(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// Where a text stands across its box, and down: always in the middle.
inline Qt::Alignment ToQt(Alignment alignment) {
    constexpr Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    return across[static_cast<int>(alignment)] | Qt::AlignVCenter;
}

// The desktop's colours the game takes, from its palette.
inline DesktopColours DesktopColoursOf(const QPalette& desktop) {
    const auto rgb = [&desktop](QPalette::ColorRole role) {
        const QColor c = desktop.color(role);
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    };
    return {rgb(QPalette::Highlight), rgb(QPalette::HighlightedText)};
}

// A layout colour on this desktop.
inline QColor Resolve(const Colour& colour, const QPalette& desktop) {
    return ToQt(Resolve(colour, DesktopColoursOf(desktop)));
}

}  // namespace kyoso
