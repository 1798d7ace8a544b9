// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// crisp_art.mjs: pixel art drawn at any size without blurring it.

// The enlarged blocks, drawn afresh for each picture: one canvas for them all rather than one
// made for each.
const blocks = document.createElement('canvas');

// Draws `art` (an ImageBitmap or canvas of the art at its own size) to fill `canvas`, whose
// width and height are the device pixels it covers. First each art pixel becomes a square block,
// enlarged by the whole factor that reaches the target or just past it; then, if past it, the
// blocks are smoothly reduced to the target, so that an edge between two blocks blends into at
// most one pixel instead of spreading over several.
export function drawCrisp(canvas, art) {
  const factor = Math.max(1, Math.ceil(canvas.width / art.width));
  // Setting its size clears it and resets its context, so set it every time.
  blocks.width = art.width * factor;
  blocks.height = art.height * factor;
  const enlarging = blocks.getContext('2d');
  enlarging.imageSmoothingEnabled = false;
  enlarging.drawImage(art, 0, 0, blocks.width, blocks.height);

  const target = canvas.getContext('2d');
  target.clearRect(0, 0, canvas.width, canvas.height);
  target.imageSmoothingEnabled = true;
  target.imageSmoothingQuality = 'high';
  target.drawImage(blocks, 0, 0, canvas.width, canvas.height);
}
