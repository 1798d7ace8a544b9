// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// look.test.mjs: how the page draws: texts whose face is bold drawn bold, and each runner's
// picture pixel for pixel.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { PNG } from 'pngjs';

import {
  Laptop, Phone, drawn, engineName, kyoso, layout, onPage, readPng, sizeName,
} from './harness.mjs';

describe('the look', () => {
  // The device's Japanese face may have no bold of its own (the IPA fonts have none), and then
  // the engine makes one. A text drawn bold must carry clearly more ink than the same text at
  // normal weight: Chromium's and WebKit's emboldening gives about half as much again. The
  // labels and headings are measured, on their plain backgrounds, the runners hidden; not the
  // buttons, whose backgrounds each engine paints its own way.
  for (const [viewport, touch] of [
    [Phone, true],
    [Laptop, false],
  ]) {
    onPage('texts whose face is bold are drawn bold', viewport, { touch }, async (page) => {
      const ids = [...layout.FieldLabels, ...layout.LaneLabels, ...layout.PlaceHeadings]
        .filter((item) => item.face.bold)
        .map((item) => item.name);
      const texts = await page.evaluate((ids) => {
        document.querySelectorAll('[id^="Image1("]').forEach((runner) => {
          runner.style.visibility = 'hidden';
        });
        const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
        const field = getComputedStyle(document.body).backgroundColor;
        return ids.map((id) => {
          const style = getComputedStyle(document.getElementById(id));
          const { x, y, width, height } = document.getElementById(id).getBoundingClientRect();
          const border = parseFloat(style.borderTopWidth);
          const inside = { x: x + border, y: y + border, width: width - 2 * border, height: height - 2 * border };
          const back = style.backgroundColor === 'rgba(0, 0, 0, 0)' ? field : style.backgroundColor;
          return { id, inside, text: rgb(style.color), back: rgb(back) };
        });
      }, ids);
      await drawn(page);
      const bold = PNG.sync.read(await page.screenshot());
      // The same texts at normal weight, drawn plainly.
      await page.evaluate((ids) => ids.forEach((id) => {
        const { style } = document.getElementById(id);
        Object.assign(style, { fontWeight: 'normal', webkitTextStrokeWidth: '0' });
      }), ids);
      await drawn(page);
      const normal = PNG.sync.read(await page.screenshot());
      const inkOf = (picture) => texts.map((text) => ink(picture, picture.width / viewport.width, text));
      const [boldInk, normalInk] = [inkOf(bold), inkOf(normal)];
      const sum = (values) => values.reduce((a, b) => a + b, 0);
      const ratios = texts.map(({ id }, i) => `${id} ${(boldInk[i] / normalInk[i]).toFixed(2)}`).join(', ');
      const measured = `bold over normal ink ${(sum(boldInk) / sum(normalInk)).toFixed(2)}: ${ratios}`;
      console.log(`${engineName} at ${sizeName(viewport)}: ${measured}`);
      assert.ok(sum(boldInk) >= 1.4 * sum(normalInk), measured);
    });
  }
});

describe('the runners', () => {
  // At twice the field's reference size each runner is 64 pixels square, and each pixel of its
  // 32 by 32 art a block of two by two. Lined up, so that they stand still, every block shows its
  // own runner's art pixel in its own colour, and what lies beneath where the art is see-through.
  // An engine may blend a block a little with its neighbours as it reduces the enlarged art
  // (Firefox does, by up to a twentieth): a block among neighbours of its own colour is exact.
  const TwiceTheField = { width: 2 * 753, height: 2 * 497 };
  onPage('each runner shows its own picture, pixel for pixel', TwiceTheField, {}, async (page) => {
    await page.tap('Command1');
    const places = await page.evaluate(() =>
      [...document.querySelectorAll('.runner')].map((runner) => runner.getBoundingClientRect().toJSON()),
    );
    await drawn(page);
    const shot = readPng(await page.screenshot());
    await page.evaluate(() => document.querySelectorAll('.runner').forEach((runner) => {
      runner.style.visibility = 'hidden';
    }));
    await drawn(page);
    const beneath = readPng(await page.screenshot());
    const scale = shot.width / TwiceTheField.width;
    places.forEach((place, i) => {
      assert.equal(place.width, 64, `runner ${i + 1} is twice its art's size`);
      const art = kyoso.runnerArt(i);
      const wrong = [];
      const pixel = (x, y) => {
        const at = (Math.min(Math.max(y, 0), art.height - 1) * art.width + Math.min(Math.max(x, 0), art.width - 1)) * 4;
        return art.rgba.slice(at, at + 4).join();
      };
      for (let y = 0; y < art.height; ++y) {
        for (let x = 0; x < art.width; ++x) {
          const centre = [Math.floor((place.x + 2 * x + 1) * scale), Math.floor((place.y + 2 * y + 1) * scale)];
          const at = (y * art.width + x) * 4;
          const expected = art.rgba[at + 3] === 0 ? beneath.rgb(...centre) : [...art.rgba.slice(at, at + 3)];
          const edge = [-1, 0, 1].some((dy) => [-1, 0, 1].some((dx) => pixel(x + dx, y + dy) !== pixel(x, y)));
          const shown = shot.rgb(...centre);
          if (shown.some((channel, c) => Math.abs(channel - expected[c]) > (edge ? 13 : 0))) {
            wrong.push(`${x},${y}: ${shown}, not ${expected}`);
          }
        }
      }
      assert.deepEqual(wrong, [], `runner ${i + 1}'s art pixels shown otherwise`);
    });
  });
});

// The ink of a text in `picture` (device pixels at `scale` to a CSS pixel): over the box
// `inside`, each pixel counts as much as its colour has gone from `back` towards `text`.
function ink(picture, scale, { inside, text, back }) {
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
  const full = distance(text, back);
  let sum = 0;
  for (let y = Math.ceil(inside.y * scale); y < Math.floor((inside.y + inside.height) * scale); ++y) {
    for (let x = Math.ceil(inside.x * scale); x < Math.floor((inside.x + inside.width) * scale); ++x) {
      const at = (y * picture.width + x) * 4;
      sum += Math.min(1, distance(picture.data.subarray(at, at + 3), back) / full);
    }
  }
  return sum;
}
