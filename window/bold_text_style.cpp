// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bold_text_style.cpp: thickening large bold type.
#include "bold_text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace kyoso {
namespace {

// Qt thickens a bold glyph that its face lacks only for type under this size, in the window's
// pixels, whatever the screen's density.
constexpr double LargestThickenedType = 64;
// How much Qt thickens a bold glyph, as a share of the type's size.
constexpr double Thickening = 1.0 / 24;

double PixelSize(const QFont& font, const QPaintDevice& device) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device.logicalDpiY() / 72;
}

// Whether Qt draws this text no thicker than regular: bold that the face has no bold of its own
// for, at a size that Qt no longer thickens.
bool LeftThin(const QPainter& painter) {
    const QFont& bold = painter.font();
    if (!bold.bold() || PixelSize(bold, *painter.device()) < LargestThickenedType) {
        return false;
    }
    QFont regular = bold;
    regular.setBold(false);
    return QRawFont::fromFont(bold).styleName() == QRawFont::fromFont(regular).styleName();
}

}  // namespace

void BoldTextStyle::drawItemText(QPainter* painter, const QRect& rect, int alignment,
                                 const QPalette& palette, bool enabled, const QString& text,
                                 QPalette::ColorRole textRole) const {
    if (text.isEmpty() || !LeftThin(*painter)) {
        QProxyStyle::drawItemText(painter, rect, alignment, palette, enabled, text, textRole);
        return;
    }
    const QFont& font = painter->font();
    const QFontMetricsF metrics(font);
    const QRectF line = metrics.boundingRect(QRectF(rect), alignment, text);
    QPainterPath outline;
    outline.addText(QPointF(line.left(), line.top() + metrics.ascent()), font, text);

    const QBrush ink =
        textRole == QPalette::NoRole ? painter->pen().brush() : palette.brush(textRole);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline, ink);
    painter->strokePath(outline, QPen(ink, PixelSize(font, *painter->device()) * Thickening,
                                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
}

}  // namespace kyoso
