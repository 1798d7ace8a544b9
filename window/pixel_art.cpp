// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// pixel_art.cpp: enlarging pixel art.
#include "pixel_art.h"

namespace kyoso {
namespace {

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

QImage CrispArt(const QImage& art, QSize target) {
    // First by a whole factor, pixel by pixel, to the nearest multiple at or above the target.
    const QSize whole(art.width() * CeilDiv(target.width(), art.width()),
                      art.height() * CeilDiv(target.height(), art.height()));
    const QImage blocks = art.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (whole == target) {
        return blocks;
    }
    // Then down to the target by averaging what each pixel covers. A pixel covers less than two
    // blocks each way, so it can straddle at most one edge; enlarging by smoothing instead would
    // spread every edge over several pixels.
    return blocks.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace kyoso
