// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// png.mjs: reads the PNG screenshots the browsers take (8-bit RGB or RGBA, not interlaced),
// enough for a test to look at the pixels.
import { inflateSync } from 'node:zlib';

// The picture as { width, height, rgb(x, y) }, rgb giving [r, g, b].
export function readPng(file) {
  if (file.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let header;
  const data = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = body;
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const [depth, colourType, , , interlace] = header.subarray(8, 13);
  const channels = { 2: 3, 6: 4 }[colourType];
  if (depth !== 8 || !channels || interlace !== 0) {
    throw new Error(`a PNG of depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
  }
  const rows = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const row = rows.subarray(y * (stride + 1), (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : null;
    unfilter(row[0], row.subarray(1), out, up, channels);
  }
  return {
    width,
    height,
    rgb: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)],
  };
}

// Undoes one row's filter, into `out`, from the row above (`up`, null for the first row).
function unfilter(filter, row, out, up, bytesPerPixel) {
  for (let i = 0; i < row.length; ++i) {
    const a = i >= bytesPerPixel ? out[i - bytesPerPixel] : 0;
    const b = up ? up[i] : 0;
    const c = up && i >= bytesPerPixel ? up[i - bytesPerPixel] : 0;
    const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
    if (predicted === undefined) throw new Error(`unknown PNG filter ${filter}`);
    out[i] = (row[i] + predicted) & 0xff;
  }
}

function paeth(a, b, c) {
  const p = a + b - c;
  const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
