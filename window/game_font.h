// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// game_font.h: the Japanese sans-serif face every text of the window is drawn in.
#pragma once

#include <QFont>
#include <QStringList>

#include "layout.h"

namespace kyoso {

// Preferred faces, best first. The classic Windows face is rarely present on Linux, so
// Japanese faces common there follow it; each has kana, the kanji of the window in their
// Japanese forms, and Latin digits, so no glyph falls through to a face of another script.
QStringList JapaneseFamilies();

QFont GameFont(const Face& face);

}  // namespace kyoso
