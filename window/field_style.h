// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// field_style.h: how the window's items draw their type and borders: bold that stays bold
// however large the field draws it, and a border in a colour of its own.
#pragma once

#include <QProxyStyle>

namespace kyoso {

// The window's style, but for two things.
//
// Bold text drawn large. The game's Japanese face has no bold of its own, so bold is made by
// thickening each glyph; Qt does so only for type under 64 pixels and draws larger type from its
// bare outlines, so a maximized field on a large screen would lose its bold. This style thickens
// those outlines itself, by the stroke the field's look gives for bold made so.
//
// A label's border. Qt draws a plain box in the colour of the label's text; this style draws it
// in the palette's BorderRole, where the window puts the border's own colour.
class FieldStyle final : public QProxyStyle {
public:
    // The palette's role that holds a border's colour: one no plain label draws with.
    static constexpr QPalette::ColorRole BorderRole = QPalette::Shadow;

    // Thickens large bold type by a stroke of `boldStroke` times its size.
    explicit FieldStyle(double boldStroke) : boldStroke_(boldStroke) {}

    void drawItemText(QPainter* painter, const QRect& rect, int alignment, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    double boldStroke_;
};

}  // namespace kyoso
