// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_style.cpp: thickening large bold type, and borders in their own colour.
#include "field_style.h"

#include <qdrawutil.h>

#include <QFontMetricsF>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QStyleOptionFrame>

namespace kyoso {
namespace {

// Qt thickens a bold glyph that its face lacks only for type under this size, in the window's
// pixels, whatever the screen's density.
constexpr double LargestThickenedType = 64;

double PixelSizeOf(const QFont& font, const QPaintDevice& device) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device.logicalDpiY() / 72;
}

// Whether Qt draws this text no thicker than regular: bold that the face has no bold of its own
// for, at a size that Qt no longer thickens.
bool LeftThin(const QPainter& painter) {
    const QFont& bold = painter.font();
    if (!bold.bold() || PixelSizeOf(bold, *painter.device()) < LargestThickenedType) {
        return false;
    }
    QFont regular = bold;
    regular.setBold(false);
    return QRawFont::fromFont(bold).styleName() == QRawFont::fromFont(regular).styleName();
}

}  // namespace

void FieldStyle::drawItemText(QPainter* painter, const QRect& rect, int alignment,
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
    painter->strokePath(outline, QPen(ink, PixelSizeOf(font, *painter->device()) * boldStroke_,
                                      Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->restore();
}

void FieldStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element == CE_ShapedFrame && frame != nullptr && frame->frameShape == QFrame::Box &&
        (frame->state & (State_Sunken | State_Raised)) == 0) {
        qDrawPlainRect(painter, frame->rect, frame->palette.color(BorderRole), frame->lineWidth);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace kyoso
