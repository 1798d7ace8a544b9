// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// screens.test.mjs: the page laid out on every screen: each item where the field mapping puts it,
// from the least phone held either way to a large screen; on a phone, every text legible and every
// button easy to tap; zoomed in to 400%, with a reader's wider text spacing, and under colours
// the system forces.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import { narrowest } from '../engines/engines.mjs';
import {
  AllAtOnce, Laptop, LargeScreen, LeastSideways, LeastUpright, NarrowPhone, NarrowPhoneSideways,
  Phone, PhoneSideways, SmallPhone, drawn, engineName, expectBox, expectFocusShownOn,
  expectRunnersWhereTheGameHasThem, kyoso, layout, onPage, readPng, results, scriptDraws, sizeName,
  waitForRaceEnd,
} from './harness.mjs';

// Every engine puts every item within a hundredth of a CSS pixel of the field mapping's place
// for it, so the three draw the same field, item for item, to well within a pixel.
describe('the field on a screen', () => {
  for (const [viewport, touch] of [
    [Phone, true],
    [SmallPhone, true],
    [PhoneSideways, true],
    [LeastUpright, true],
    [NarrowPhone, true],
    [LeastSideways, true],
    [NarrowPhoneSideways, true],
    [Laptop, false],
    [LargeScreen, false],
  ]) {
    onPage('every item is inside the viewport where the mapping puts it', viewport, { touch }, async (page) => {
      const mapping = kyoso.FieldMapping.Fitting(viewport);
      const boxed = [
        ...layout.Buttons,
        ...layout.FieldLabels,
        ...layout.LaneLabels,
        ...layout.PlaceHeadings,
        ...layout.ResultBoxes,
      ];
      const everything = [];
      const boxes = await page.boxes(boxed.map((item) => item.name));
      boxed.forEach((item, i) => {
        expectBox(boxes[i], mapping.box(item.name), item.name);
        everything.push([item.name, boxes[i]]);
      });
      const lines = await page.boxes(layout.Lines.map((line) => line.name));
      layout.Lines.forEach((line, i) => {
        expectBox(lines[i], mapping.line(i), line.name);
        everything.push([line.name, lines[i]]);
      });
      const runners = await expectRunnersWhereTheGameHasThem(page, viewport);
      runners.forEach((box, i) => everything.push([`runner ${i + 1}`, box]));
      for (const [name, box] of everything) {
        assert.ok(
          box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
          `${name} at ${JSON.stringify(box)} leaves the ${viewport.width} by ${viewport.height} viewport`,
        );
      }
      mapping.delete();
      // The field fits the page: nothing to scroll to either way.
      const { scrollWidth, scrollHeight } = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        scrollHeight: document.documentElement.scrollHeight,
      }));
      assert.deepEqual({ width: scrollWidth, height: scrollHeight }, viewport, 'the page\'s scrolling size');

      // Whatever the drawing's size, a touch anywhere within 24 by 24 CSS pixels centred on a
      // button reaches it.
      const missed = await page.evaluate(() =>
        [...document.querySelectorAll('button')].flatMap((button) => {
          const r = button.getBoundingClientRect();
          const [cx, cy] = [r.x + r.width / 2, r.y + r.height / 2];
          const reach = 12 - 0.5;  // to the middle of the edge pixels
          return [
            [cx - reach, cy - reach],
            [cx + reach, cy - reach],
            [cx - reach, cy + reach],
            [cx + reach, cy + reach],
          ]
            .filter(([x, y]) => document.elementFromPoint(x, y) !== button)
            .map(([x, y]) => `${button.id} at ${x}, ${y}`);
        }),
      );
      assert.deepEqual(missed, []);
    });
  }
});

// On a phone held either way, down to 320 by 480, the field uses the screen and is a pleasure to
// play: every text at least 12 CSS pixels, every button at least 44 by 44 and 8 from the next, no text over another
// text or a button, the items over at least 70% of the screen, and the runners at least 28
// pixels square on a common phone held upright.
describe('on a phone', () => {
  for (const viewport of [Phone, SmallPhone, PhoneSideways, LeastUpright, NarrowPhone, LeastSideways, NarrowPhoneSideways]) {
    onPage('every text reads, every button is easy to tap, and the field fills the screen', viewport, { touch: true }, async (page) => {
      const drawnItems = await page.evaluate(() =>
        [...document.querySelectorAll('#board .item, #board .line, #board .runner')].map((element) => ({
          id: element.id,
          box: element.getBoundingClientRect().toJSON(),
          text: element.classList.contains('item'),
          button: element.tagName === 'BUTTON',
          fontSize: parseFloat(getComputedStyle(element).fontSize),
          runner: element.classList.contains('runner'),
        })),
      );
      const overlap = (a, b) =>
        a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      // A box less its border's pixel, which neighbouring boxes share.
      const inner = ({ x, y, width, height }) => ({ x: x + 1, y: y + 1, width: width - 2, height: height - 2 });
      const gap = (a, b) =>
        Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height), a.y - (b.y + b.height));
      const texts = drawnItems.filter((item) => item.text);
      const problems = [];
      for (const item of texts) {
        if (item.fontSize < 12) problems.push(`${item.id}'s text is ${item.fontSize} px`);
        if (item.button && (item.box.width < 44 || item.box.height < 44)) {
          problems.push(`${item.id} is ${item.box.width} by ${item.box.height}`);
        }
        for (const other of texts) {
          if (other === item) continue;
          if (overlap(inner(item.box), other.box)) problems.push(`${item.id} overlaps ${other.id}`);
          if (item.button && other.button && gap(item.box, other.box) < 8) {
            problems.push(`${item.id} is ${gap(item.box, other.box)} px from ${other.id}`);
          }
        }
      }
      const left = Math.min(...drawnItems.map(({ box }) => box.x));
      const top = Math.min(...drawnItems.map(({ box }) => box.y));
      const right = Math.max(...drawnItems.map(({ box }) => box.x + box.width));
      const bottom = Math.max(...drawnItems.map(({ box }) => box.y + box.height));
      const covered = ((right - left) * (bottom - top)) / (viewport.width * viewport.height);
      const runner = drawnItems.find((item) => item.runner).box;
      console.log(
        `${engineName} at ${sizeName(viewport)}: smallest text ` +
          `${Math.min(...texts.map((item) => item.fontSize)).toFixed(1)} px, smallest button ` +
          `${Math.min(...texts.filter((item) => item.button).map((item) => item.box.width))} by ` +
          `${Math.min(...texts.filter((item) => item.button).map((item) => item.box.height))} px, ` +
          `${(100 * covered).toFixed(1)}% of the screen covered, runners ${runner.width} px`,
      );
      assert.deepEqual(problems, []);
      assert.ok(covered >= 0.7, `the items cover ${(100 * covered).toFixed(1)}% of the screen`);
      if (viewport === Phone) assert.ok(runner.width >= 28, `runners of ${runner.width} px`);
    });
  }
});

// Plays a round by the keyboard, runner 3 picked to cheer for and every runner arriving at once,
// to its end, where the two lines tell how runner 3 did.
async function playARound(page) {
  await page.pressKey('3');
  await page.waitFor(() => document.getElementById('Image1(2)').classList.contains('picked'));
  await page.press('Space');
  await scriptDraws(page, AllAtOnce);
  await page.press('Space');
  await waitForRaceEnd(page);
  assert.deepEqual(await results(page), ['1', '2', '3']);
  const lines = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent),
    layout.PickLines.map((line) => line.name));
  assert.deepEqual(lines, ['応援：3番 カエル　３着', '応援1回　１着0回　２着0回　３着1回']);
}

// Zoomed in to 400%, a window of 1280 by 720 is a page of 320 by 180 CSS pixels (where the
// engine's window can be no narrower, a little wider), lower than any arrangement's least. The
// page lays the field out as the mapping lays out a page that scrolls, as tall as a phone of 320
// by 480, and scrolls up and down, never sideways: after a race every text, the places and
// results, the buttons and the credit among them, scrolls whole into view.
describe('zoomed in to 400%', () => {
  const zoomed = { width: Math.max(320, narrowest(engineName)), height: 180 };
  onPage('after a race every text scrolls whole into view, up and down alone', zoomed, { scale: 4 }, async (page) => {
    await playARound(page);
    const laidOut = kyoso.FieldMapping.LaidOutSize(zoomed);
    const mapping = kyoso.FieldMapping.Fitting(laidOut);
    const items = [...layout.PlaceHeadings, ...layout.ResultBoxes, ...layout.Buttons,
      ...layout.FieldLabels, ...layout.LaneLabels, ...layout.PickLines];
    const { field, scrollWidth, seen } = await page.evaluate((ids) => {
      const scrolledTo = (id) => {
        document.getElementById(id).scrollIntoView({ block: 'nearest', inline: 'nearest' });
        const { x, y, width, height } = document.getElementById(id).getBoundingClientRect();
        return { x, y, width, height, scrollX, scrollY };
      };
      const { clientWidth, clientHeight } = document.getElementById('field');
      return {
        field: { width: clientWidth, height: clientHeight },
        scrollWidth: document.documentElement.scrollWidth,
        seen: ids.map(scrolledTo),
      };
    }, items.map((item) => item.name));
    assert.deepEqual(field, laidOut, 'the field\'s size');
    assert.ok(scrollWidth <= zoomed.width, `the page is ${scrollWidth} wide, the viewport ${zoomed.width}`);
    items.forEach((item, i) => {
      const { scrollX, scrollY, ...box } = seen[i];
      assert.equal(scrollX, 0, `scrolled sideways to ${item.name}`);
      assert.ok(
        box.y >= 0 && box.y + box.height <= zoomed.height && box.x >= 0 && box.x + box.width <= zoomed.width,
        `${item.name} scrolled to ${JSON.stringify(box)} is not whole in the ${sizeName(zoomed)} viewport`,
      );
      expectBox({ ...box, y: box.y + scrollY }, mapping.box(item.name), item.name);
    });
    mapping.delete();
  });
});

// A reader's own text spacing, the least a page must bear: lines 1.5 apart, letters 0.12 em,
// words 0.16 em and paragraphs 2 em, from a style sheet of the reader's (the tests' own, served
// beside the page). In every arrangement, down to the least either way, after a race: no text is
// clipped, runs over another item or leaves the viewport, and the page still does not scroll.
describe('with wider text spacing', () => {
  for (const [viewport, touch] of [
    [Laptop, false],
    [{ width: 753, height: 497 }, false],
    [SmallPhone, true],
    [LeastUpright, true],
    [PhoneSideways, true],
    [LeastSideways, true],
  ]) {
    onPage('no text is cut off or leaves the viewport', viewport, { touch }, async (page) => {
      await playARound(page);
      await page.evaluate(
        () =>
          new Promise((loaded, failed) => {
            const sheet = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: '/test-text-spacing.css' });
            sheet.onload = loaded;
            sheet.onerror = () => failed(new Error('the text spacing did not load'));
            document.head.append(sheet);
          }),
      );
      await drawn(page);
      const { spacing, texts, others, scrolling } = await page.evaluate(() => {
        const box = (r) => ({ x: r.left, y: r.top, width: r.width, height: r.height });
        const items = [...document.querySelectorAll('#board .item')];
        // The ancestors that clip what stands out of them, up to the page.
        const clippers = (element) => {
          const clipping = [];
          for (let e = element; e && e !== document.body; e = e.parentElement) {
            const style = getComputedStyle(e);
            if (style.overflowX !== 'visible' || style.overflowY !== 'visible') clipping.push(box(e.getBoundingClientRect()));
          }
          return clipping;
        };
        return {
          spacing: parseFloat(getComputedStyle(document.getElementById('Command1')).letterSpacing),
          texts: items
            .filter((item) => item.textContent.trim() !== '')
            .map((item) => {
              const range = document.createRange();
              range.selectNodeContents(item);
              return { id: item.id, text: box(range.getBoundingClientRect()), clippers: clippers(item) };
            }),
          others: items.map((item) => ({ id: item.id, box: box(item.getBoundingClientRect()) })),
          scrolling: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        };
      });
      assert.ok(spacing > 1, `letters ${spacing} px apart: the reader's spacing holds`);
      const within = (inner, outer) =>
        inner.x >= outer.x && inner.y >= outer.y &&
        inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;
      const overlap = (a, b) =>
        a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
      // A box less its border's pixel, which neighbouring boxes share.
      const inner = ({ x, y, width, height }) => ({ x: x + 1, y: y + 1, width: width - 2, height: height - 2 });
      const problems = [];
      for (const { id, text, clippers } of texts) {
        if (!within(text, { x: 0, y: 0, ...viewport })) problems.push(`${id}'s text ${JSON.stringify(text)} leaves the viewport`);
        if (clippers.some((clipper) => !within(text, clipper))) problems.push(`${id}'s text is clipped`);
        for (const other of others) {
          if (other.id !== id && overlap(text, inner(other.box))) problems.push(`${id}'s text runs over ${other.id}`);
        }
      }
      assert.deepEqual(problems, []);
      assert.deepEqual(scrolling, [viewport.width, viewport.height], 'the page\'s scrolling size');
    });
  }
});

// Under a palette of high contrast that the player's system forces on every page, light or dark,
// the page takes the system's colours and loses nothing: after a race the start and goal lines
// are drawn, the places' and results' borders, the runners, the mark of the runner cheered for
// and the focus ring on the live button show, each unlike the page's own colour, and the buttons that cannot be pressed are
// greyed as the system greys text. Measured on the screenshot, pixel by pixel.
describe('under forced colours', () => {
  for (const forcedColours of ['light', 'dark']) {
    for (const [viewport, touch] of [
      [Laptop, false],
      [SmallPhone, true],
    ]) {
      onPage('the lines, borders, runners and focus ring show in the system\'s colours', viewport, { touch, forcedColours }, async (page) => {
        await playARound(page);
        await expectFocusShownOn(page, 'Command3', 'at the race\'s end');
        const { canvas, greyText, highlight, greyed, boxes } = await page.evaluate(() => {
          const probe = document.createElement('div');
          document.body.append(probe);
          const system = (property, colour) => {
            probe.style[property] = colour;
            return getComputedStyle(probe)[property];
          };
          const found = {
            canvas: system('backgroundColor', 'Canvas'),
            greyText: system('color', 'GrayText'),
            highlight: system('color', 'Highlight'),
          };
          probe.remove();
          const box = (element) => {
            const { x, y, width, height } = element.getBoundingClientRect();
            return { x, y, width, height, border: parseFloat(getComputedStyle(element).borderTopWidth) };
          };
          return {
            ...found,
            greyed: [...document.querySelectorAll('button[aria-disabled="true"]')].map((button) => getComputedStyle(button).color),
            boxes: Object.fromEntries(
              [...document.querySelectorAll('#board .line, #board .item, #board .runner')].map((element) => [element.id, box(element)]),
            ),
          };
        });
        assert.deepEqual(greyed, [greyText, greyText], 'the buttons that cannot be pressed');
        const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
        const background = rgb(canvas);
        const shot = readPng(await page.screenshot());
        const scale = shot.width / viewport.width;
        // Whether the pixel at CSS (x, y) shows anything but the page's own colour.
        const drawnAt = (picture, x, y) =>
          picture.rgb(Math.floor(x * scale), Math.floor(y * scale)).some((channel, c) => channel !== background[c]);
        const problems = [];

        // Each border's middle, on all four sides of every place and result.
        for (const item of [...layout.PlaceHeadings, ...layout.ResultBoxes]) {
          const { x, y, width, height, border } = boxes[item.name];
          const half = border / 2;
          for (const [side, px, py] of [
            ['top', x + width / 2, y + half],
            ['bottom', x + width / 2, y + height - half],
            ['left', x + half, y + height / 2],
            ['right', x + width - half, y + height / 2],
          ]) {
            if (!drawnAt(shot, px, py)) problems.push(`${item.name}'s ${side} border`);
          }
        }
        // Each runner's picture, a good part of its square.
        layout.Runners.forEach((_, i) => {
          const { x, y, width, height } = boxes[`Image1(${i})`];
          let shown = 0;
          for (let py = y + 0.5; py < y + height; ++py) {
            for (let px = x + 0.5; px < x + width; ++px) shown += drawnAt(shot, px, py);
          }
          if (shown < 0.15 * width * height) problems.push(`runner ${i + 1} shows ${shown} of ${width * height} pixels`);
        });
        // The focus ring: just outside the live button, all round, as around no other button.
        const ring = (id, distance) => {
          const { x, y, width, height } = boxes[id];
          const points = [];
          for (let t = 0.1; t < 0.9; t += 0.05) {
            points.push([x + t * width, y - distance], [x + t * width, y + height + distance]);
            points.push([x - distance, y + t * height], [x + width + distance, y + t * height]);
          }
          return points.filter(([px, py]) => drawnAt(shot, px, py)).length / points.length;
        };
        const around = (id) => Math.max(...[0.5, 1.5, 2.5].map((distance) => ring(id, distance)));
        if (around('Command3') < 0.9) problems.push(`the focus ring shows on ${around('Command3')} of its way round`);
        if (around('Command1') > 0) problems.push('a ring shows round ようーい, which has no focus');
        // The mark of the runner cheered for, runner 3, and of its lane's number: framed all round,
        // just outside or just inside as the look places each, in the system's colour for what is
        // selected, as no other runner.
        // The colour for what is selected, as drawn over the page's own: the engine may give it
        // some transparency.
        const [red, green, blue, alpha = 1] = highlight.match(/[\d.]+/g).map(Number);
        const marked = [red, green, blue].map((channel, c) => channel * alpha + background[c] * (1 - alpha));
        const markedAt = (x, y) =>
          shot.rgb(Math.floor(x * scale), Math.floor(y * scale)).every((channel, c) => Math.abs(channel - marked[c]) <= 8);
        const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
        const { runnerMark, laneMark } = kyoso.lookOf(midEnd);
        midEnd.delete();
        const frame = (id, place) => {
          const { x, y, width, height } = boxes[id];
          const out = place === 'inside' ? -1 : 1;
          const points = [];
          for (let t = 0.1; t < 0.9; t += 0.05) {
            points.push([x + t * width, y - out], [x + t * width, y + height + out]);
            points.push([x - out, y + t * height], [x + width + out, y + t * height]);
          }
          return points.filter(([px, py]) => markedAt(px, py)).length / points.length;
        };
        for (const [id, place] of [['Image1(2)', runnerMark], [layout.LaneLabels[2].name, laneMark]]) {
          if (frame(id, place) < 0.9) problems.push(`the mark shows on ${frame(id, place)} of the way round ${id}`);
        }
        for (const [id, place] of [['Image1(1)', runnerMark], [layout.LaneLabels[1].name, laneMark]]) {
          if (frame(id, place) > 0) problems.push(`a mark shows round ${id}, which is not picked`);
        }

        // The lines from end to end, with the runners out of the way.
        await page.evaluate(() => document.querySelectorAll('.runner').forEach((runner) => {
          runner.style.visibility = 'hidden';
        }));
        await drawn(page);
        const lines = readPng(await page.screenshot());
        for (const line of layout.Lines) {
          const { x, y, width, height } = boxes[line.name];
          const across = width > height;
          const length = across ? width : height;
          for (let along = 0.5; along < length; along += 2) {
            const [px, py] = across ? [x + along, y + height / 2] : [x + width / 2, y + along];
            if (!drawnAt(lines, px, py)) {
              problems.push(`${line.name} is not drawn at ${px}, ${py}`);
              break;
            }
          }
        }
        assert.deepEqual(problems, []);
      });
    }
  }
});
