// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// bold_text_style.h: bold type that stays bold however large the field draws it.
#pragma once

#include <QProxyStyle>

namespace kyoso {

// The window's style, but for bold text drawn large. The game's Japanese face has no bold of its
// own, so bold is made by thickening each glyph; Qt does so only for type under 64 pixels and
// draws larger type from its bare outlines, so a maximized field on a large screen would lose
// its bold. This style thickens those outlines itself, as much as Qt thickens small
// glyphs: by a 24th of the type's size.
class BoldTextStyle final : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int alignment, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

}  // namespace kyoso
