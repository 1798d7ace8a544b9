// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// make_site.mjs: completes the page's folder at build time from the game's layout and its look,
// read through the game's module for Node: the page, drawn as the game first shows it, every item
// as the mid-end's look of it says, laid out by a style sheet in the page for a screen of any
// shape (the page's own style.css and the field mapping as CSS, field_css.cpp), under a policy
// that names that style by its hash; the runners' pictures, the web app manifest, the icons
// enlarged from the game's icon art, and the service worker that installs them all as one release
// (release.mjs).
//
//   node make_site.mjs <page sources> <site folder> <kyoso.cjs>
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { constants } from 'node:zlib';
import { PNG } from 'pngjs';

import { loadKyoso } from './load_kyoso.mjs';
import { stampRelease } from './release.mjs';

const [sources, site, moduleFile] = process.argv.slice(2);
const kyoso = await loadKyoso(moduleFile);
const layout = JSON.parse(kyoso.layoutJson());
const css = (rgb) => `rgb(${rgb.join(' ')})`;
const hex = (rgb) => `#${rgb.map((channel) => channel.toString(16).padStart(2, '0')).join('')}`;

for (const file of ['main.mjs', 'race_page.mjs', 'offline.mjs']) {
  copyFileSync(join(sources, file), join(site, file));
}

const escapeHtml = (text) =>
  text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const fill = (template, words) =>
  template.replace(/@([A-Z_]+)@/g, (_, key) => {
    if (!(key in words)) throw new Error(`nothing to fill in for @${key}@`);
    return words[key];
  });

// An element with its attributes, those false or null left out.
function element(tag, attributes, text = '') {
  const written = Object.entries(attributes)
    .filter(([, value]) => value !== false && value !== null)
    .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escapeHtml(String(value))}"`))
    .join('');
  return `<${tag}${written}>${escapeHtml(text)}</${tag}>`;
}
// An item's name as a CSS id selector: "Label16(0)" is #Label16\(0\).
const selector = (name) => `#${name.replace(/[()]/g, (c) => `\\${c}`)}`;

// What the page shows before its script runs: the game's first scene as the mid-end shows it once
// loaded, every item as its look says, in its order, so that the script takes over without a
// change and a screen reader reads the page as it reads the window.
const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
midEnd.handle({ kind: kyoso.InputKind.Load, row: 0, atMs: 0 });
const look = kyoso.lookOf(midEnd);
const tags = { label: 'div', heading: 'h2', button: 'button' };
function itemElement(item) {
  const common = {
    id: item.name,
    class: item.font.bold ? 'item bold' : 'item',
    'data-table': item.table,
    'data-row': item.row,
    'data-runner': item.runner !== kyoso.NoRunner && item.runner,
  };
  if (item.kind === 'button') {
    return element(
      'button',
      {
        type: 'button',
        ...common,
        'aria-label': item.spokenName !== item.words && item.spokenName,
        'aria-description': item.description,
        // Until the page's script takes presses, no button can be pressed, each says why, and
        // none has the focus; the script then shows the first scene, which it keeps here.
        'aria-disabled': 'true',
        'aria-describedby': 'not-ready',
        tabindex: '-1',
        'data-enabled': String(midEnd.enabled(item.row)),
      },
      item.words,
    );
  }
  const shown = {
    ResultBoxes: () => midEnd.result(item.row),
    PickLines: () => midEnd.pickLine(item.row),
  }[item.table]?.() ?? item.words;
  return element(tags[item.kind], common, shown);
}
const items = [
  // Under everything else, as the window draws them on its field.
  ...look.lines.map((line) => element('div', { id: line.name, class: 'line', 'aria-hidden': 'true' })),
  ...look.items.map(itemElement),
  `<div role="group" aria-label="${escapeHtml(look.runnersName)}">`,
  // Each runner shows its part of the one image of them all, which waits its turn behind the
  // page and its program: a picture of a runner is never what the page waits for. Each is a
  // toggle that picks it to cheer for, pressed while it is picked.
  ...look.runnerNames.map(
    (name, i) =>
      `<div id="Image1(${i})" class="runner" role="button" aria-label="${escapeHtml(name)}"` +
      ` aria-pressed="${midEnd.pick() === i}"` +
      ` aria-description="${escapeHtml(midEnd.runnerDescription(i))}" data-runner="${i}">` +
      '<img src="runners.png" alt="" fetchpriority="low"></div>',
  ),
  '</div>',
];
midEnd.delete();

// How each item looks as its look says, but for its place and size, which the field mapping's
// CSS gives for every arrangement: items that look alike share one rule.
const fontFamily = (font) =>
  [...font.families.map((family) => `"${family}"`), 'sans-serif'].join(',');
// A text wider than its box, as a reader's wider spacing makes it, widens the box's one column
// and stays centred, spilling out as much on either side: by default an engine keeps the column's
// start in the box and spills it all past the end.
const across = { start: 'start', centre: 'unsafe center', end: 'end' };
// What each layer is on the page, from the bottom up as the look stacks them.
const layers = { lines: '.line', items: '.item', runners: '.runner', note: '.note' };
function looks() {
  const rules = new Map();
  const add = (declarations, selectorText) => {
    if (declarations) rules.set(declarations, [...(rules.get(declarations) ?? []), selectorText]);
  };
  add(`font-family:${fontFamily(look.windowFont)};--bold-stroke:${look.boldStroke}`, '#field');
  for (const item of look.items) {
    const id = selector(item.name);
    add(item.text && `color:${css(item.text)}`, id);
    add(item.disabledText && `color:${css(item.disabledText)}`, `${id}[aria-disabled="true"]`);
    add(item.back && `background:${css(item.back)}`, id);
    add(item.borderWidth > 0 && `border-style:solid;border-color:${css(item.borderColour)}`, id);
    add(`font-family:${fontFamily(item.font)}`, id);
    add(`justify-content:${across[item.align]};justify-items:${across[item.align]}`, id);
  }
  for (const line of look.lines) {
    add(`background:${css(line.colour)}`, selector(line.name));
  }
  // The runner cheered for and its lane's number, each framed where the look puts its frame.
  add(`outline:var(--mark-width) solid ${css(look.markColour)}`, '[data-runner].picked');
  const offset = (place) => (place === 'inside' ? 'calc(-1 * var(--mark-width))' : '0');
  add(`outline-offset:${offset(look.runnerMark)}`, '.runner.picked');
  add(`outline-offset:${offset(look.laneMark)}`, '.item[data-runner].picked');
  const note = look.note;
  add(
    `font-family:${fontFamily(note.font)};color:${css(note.text)};background:${css(note.back)};` +
      `border:${note.borderWidth}px solid ${css(note.borderColour)};padding:0 ${note.inset}px`,
    '.note',
  );
  look.stacking.forEach((layer, z) => add(`z-index:${z}`, layers[layer]));
  const bySelectors = new Map();
  for (const [declarations, names] of rules) {
    const selectors = names.join(',');
    bySelectors.set(selectors, [...(bySelectors.get(selectors) ?? []), declarations]);
  }
  return [
    `html,body{background:${css(look.fieldColour)}}`,
    ...[...bySelectors].map(([selectors, declarations]) => `${selectors}{${declarations.join(';')}}`),
  ].join('\n');
}

// Without its comments and indents, which the page would only carry to its readers.
const compact = (text) =>
  text
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\n\s*/g, '\n')
    .replace(/\n+/g, '\n')
    .trim();
const style = compact(
  [readFileSync(join(sources, 'style.css'), 'utf8'), looks(), kyoso.fieldCss()].join('\n'),
);
writeFileSync(
  join(site, 'index.html'),
  fill(readFileSync(join(sources, 'index.html'), 'utf8'), {
    CAPTION: escapeHtml(layout.WindowCaption),
    SUMMARY: escapeHtml(layout.GameSummary),
    FIELD_COLOUR: hex(look.fieldColour),
    STYLE: style,
    STYLE_HASH: `sha256-${createHash('sha256').update(style).digest('base64')}`,
    NOT_READY: escapeHtml(layout.NotReadyDescription),
    NEEDS_SCRIPT: escapeHtml(look.note.words),
    ITEMS: items.join('\n'),
  }),
);

// Every runner's picture side by side in one image, each art pixel a square block of 8: reduced
// to a runner's size, even on the densest screen, the blocks blend only at their edges.
const runnerArt = layout.Runners.map((_, i) => enlarged(kyoso.runnerArt(i), 8));
writeFileSync(join(site, 'runners.png'), png(sideBySide(runnerArt)));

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
      background_color: hex(look.fieldColour),
      theme_color: hex(look.fieldColour),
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

// Pictures of one height, left to right, as one.
function sideBySide(pictures) {
  const height = pictures[0].height;
  const width = pictures.reduce((sum, picture) => sum + picture.width, 0);
  const rgba = Buffer.alloc(width * height * 4);
  let left = 0;
  for (const picture of pictures) {
    for (let y = 0; y < height; ++y) {
      rgba.set(
        picture.rgba.subarray(y * picture.width * 4, (y + 1) * picture.width * 4),
        (y * width + left) * 4,
      );
    }
    left += picture.width;
  }
  return { width, height, rgba };
}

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

// A PNG of 8-bit RGBA, for art enlarged block by block: every row is filtered as the one above
// (PNG's Up filter), which leaves a row the same as the one above all zeros, and compressed at
// zlib's best by its general strategy, which finds the repeats of the rows that differ.
function png({ width, height, rgba }) {
  const picture = new PNG({ width, height });
  picture.data = rgba;
  return PNG.sync.write(picture, {
    filterType: 2,
    deflateLevel: 9,
    deflateStrategy: constants.Z_DEFAULT_STRATEGY,
  });
}
