// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// make_site.mjs: completes the page's folder at build time from the layout table, read through
// the game's module for Node: the page with its words and colours, its style sheet with the
// field's colour, the layout as a module of its own for the page's script, the web app manifest,
// the icons enlarged from the game's icon art, and the service worker that installs them as one
// release (release.mjs).
//
//   node make_site.mjs <page sources> <site folder> <kyoso.cjs>
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';

import { stampRelease } from './release.mjs';

const [sources, site, moduleFile] = process.argv.slice(2);
const createKyoso = createRequire(import.meta.url)(moduleFile);
const kyoso = await createKyoso({ wasmBinary: readFileSync(moduleFile.replace(/\.cjs$/, '.wasm')) });
const layout = JSON.parse(kyoso.layoutJson());
const hex = (rgb) => `#${rgb.map((channel) => channel.toString(16).padStart(2, '0')).join('')}`;
const fieldColour = hex(layout.FieldColour.rgb);

const copied = ['main.mjs', 'race_page.mjs', 'ticker.mjs', 'crisp_art.mjs', 'offline.mjs'];
for (const file of copied) {
  copyFileSync(join(sources, file), join(site, file));
}

const escapeHtml = (text) =>
  text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const fill = (template, words) =>
  template.replace(/@([A-Z_]+)@/g, (_, key) => {
    if (!(key in words)) throw new Error(`nothing to fill in for @${key}@`);
    return words[key];
  });
writeFileSync(
  join(site, 'index.html'),
  fill(readFileSync(join(sources, 'index.html'), 'utf8'), {
    CAPTION: escapeHtml(layout.WindowCaption),
    SUMMARY: escapeHtml(layout.GameSummary),
    FIELD_COLOUR: fieldColour,
  }),
);
// The field's colour in the style sheet, not in the page: the page's policy allows no inline style.
writeFileSync(
  join(site, 'style.css'),
  fill(readFileSync(join(sources, 'style.css'), 'utf8'), { FIELD_COLOUR: fieldColour }),
);

// The layout for the page's script, which builds the field from it.
writeFileSync(
  join(site, 'layout.mjs'),
  `// The game's layout, written by the build (make_site.mjs).\nexport default ${JSON.stringify(layout)};\n`,
);

// The icon at whole multiples of its size, each art pixel a square block: crisp at any size.
const icon = kyoso.iconArt();
const iconSizes = [192, 512];
for (const size of iconSizes) {
  writeFileSync(join(site, `icon-${size}.png`), png(enlarged(icon, size / icon.width)));
}

writeFileSync(
  join(site, 'manifest.webmanifest'),
  JSON.stringify(
    {
      name: layout.WindowCaption,
      short_name: layout.WindowCaption,
      description: layout.GameSummary,
      lang: 'ja',
      start_url: './',
      scope: './',
      display: 'standalone',
      background_color: fieldColour,
      theme_color: fieldColour,
      icons: iconSizes.map((size) => ({
        src: `icon-${size}.png`,
        sizes: `${size}x${size}`,
        type: 'image/png',
        purpose: 'any',
      })),
    },
    null,
    2,
  ) + '\n',
);

// Last, once every other file of the folder is written.
stampRelease(site, join(sources, 'sw.js'));

function enlarged(art, factor) {
  const width = art.width * factor;
  const height = art.height * factor;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = (Math.floor(y / factor) * art.width + Math.floor(x / factor)) * 4;
      rgba.set(art.rgba.subarray(from, from + 4), (y * width + x) * 4);
    }
  }
  return { width, height, rgba };
}

// A PNG of 8-bit RGBA, rows unfiltered.
function png({ width, height, rgba }) {
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter method, no interlace
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

