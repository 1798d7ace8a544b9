// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// pixel_art.h: pixel art enlarged to any size without blurring it.
#pragma once

#include <QImage>

namespace kyoso {

// `art` at exactly `target` pixels. At a whole multiple of its size every art pixel becomes a
// square block of its colour. Between whole multiples, blocks keep one even size instead of
// alternating between narrower and wider ones, and the edge between two blocks blends into at
// most one pixel. Premultiplied, ready to draw.
QImage CrispArt(const QImage& art, QSize target);

}  // namespace kyoso
