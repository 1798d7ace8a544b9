// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The web page in a real browser engine: Chromium, Firefox or WebKit (engines/engines.mjs),
// the same scenarios in each. Every item where the field mapping puts it on a phone, a laptop and
// a large screen; whole rounds by the keyboard alone and by touch or mouse, the places shown
// against the game's state and the words announced at the end; the keys still playing after
// Tab; bold texts drawn bold; axe-core's accessibility rules; the page zoomed in to 400%, with a
// reader's wider text spacing and under forced colours; play with the network gone; the page's
// own entry, which the other tests replace with theirs, starting its program. Any error or
// content-policy violation the page meets fails the test that met it. At the end it prints the
// table of what passed, by screen size.
//
// Run by CTest (tests/web/CMakeLists.txt), once per engine, as
//   KYOSO_ENGINE=<chromium|firefox|webkit> KYOSO_SITE=<built site> KYOSO_NODE_MODULE=<kyoso.cjs> \
//     node --test tests/web/page.test.mjs
// With KYOSO_SHOTS=<folder>, it also keeps a screenshot of each size at a race's end there.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';

import { loadKyoso } from '../../web/load_kyoso.mjs';
import { forcesColours, launchEngine, narrowest, touches } from './engines/engines.mjs';
import { startTestServer } from './test_server.mjs';

const engineName = process.env.KYOSO_ENGINE ?? 'chromium';

const Phone = { width: 390, height: 844 };
const SmallPhone = { width: 360, height: 640 };
const PhoneSideways = { width: 844, height: 390 };
// The smallest phones, held either way: the least the field is laid out for.
const LeastUpright = { width: 320, height: 480 };
const NarrowPhone = { width: 320, height: 568 };
const LeastSideways = { width: 480, height: 320 };
const NarrowPhoneSideways = { width: 568, height: 320 };
const Laptop = { width: 1366, height: 768 };
const LargeScreen = { width: 1920, height: 1080 };
const sizeName = ({ width, height }) => `${width}×${height}`;

// One race tick's draws, runner by runner. Runner 8 strides 300 twips a tick and arrives
// first; the others stride 200 and arrive together later, counted in lane order.
const EightThenTheRest = [0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.95];
// Every runner strides 300: all arrive in one tick, in lane order.
const AllAtOnce = [0.95];

let kyoso;
let layout;
let server;
let engine;

before(async () => {
  kyoso = await loadKyoso(process.env.KYOSO_NODE_MODULE);
  layout = JSON.parse(kyoso.layoutJson());
  server = await startTestServer(process.env.KYOSO_SITE);
  engine = await launchEngine(engineName);
});

after(async () => {
  await engine?.close();
  server?.close();
  printTable();
});

// What passed, by screen size: the table printed at the end.
const Columns = [
  'keyboard round',
  'pointer round',
  'offline reload',
  'console errors',
  'policy violations',
];
const table = new Map();
function note(viewport, column, passed) {
  const row = table.get(sizeName(viewport)) ?? new Map();
  table.set(sizeName(viewport), row);
  row.set(column, (row.get(column) ?? true) && passed);
}
function printTable() {
  const mark = (passed) => (passed === undefined ? '-' : passed ? 'pass' : 'FAIL');
  const lines = [
    `| ${engineName} | ${Columns.join(' | ')} |`,
    `|---|${Columns.map(() => '---|').join('')}`,
  ];
  for (const viewport of [Phone, Laptop]) {
    const row = table.get(sizeName(viewport)) ?? new Map();
    lines.push(`| ${sizeName(viewport)} | ${Columns.map((c) => mark(row.get(c))).join(' | ')} |`);
  }
  console.log(lines.join('\n'));
}

// Opens a fresh profile on the page at `viewport`, once the game has drawn its first frame, and
// plays `scenario(page)` there. It fails on any error or content-policy violation the page met,
// and notes in the table whether `column` passed. With `scale`, at that device pixel ratio; with
// `forcedColours`, under a light or dark palette of high contrast. Where the engine cannot show
// such a page, the test is skipped and says why.
function onPage(name, viewport, { touch = false, column, scale, forcedColours } = {}, scenario) {
  const pointer = touch && touches(engineName) ? 'touch' : 'mouse';
  const skip =
    viewport.width < narrowest(engineName)
      ? `${engineName}'s window is never narrower than ${narrowest(engineName)}`
      : forcedColours && !forcesColours(engineName) && `${engineName} cannot force colours`;
  const shown = [sizeName(viewport), scale && `at a device pixel ratio of ${scale}`, pointer,
    forcedColours && `forced ${forcedColours} colours`].filter(Boolean).join(', ');
  test(`${name} (${engineName}, ${shown})`, { skip }, async () => {
    const page = await engine.open(viewport, { touch, scale, forcedColours });
    let played = false;
    let faults = [];
    try {
      await page.goto(server.origin);
      await waitForFirstFrame(page);
      await scenario(page);
      played = true;
    } finally {
      faults = await page.faults().catch((error) => [{ kind: 'error', text: error.message }]);
      await page.close();
      if (!played && faults.length > 0) console.log('what the page met:', faults);
      const errors = faults.filter((fault) => fault.kind === 'error').map((fault) => fault.text);
      const violations = faults
        .filter((fault) => fault.kind === 'violation')
        .map((fault) => fault.text);
      note(viewport, 'console errors', errors.length === 0);
      note(viewport, 'policy violations', violations.length === 0);
      if (column) note(viewport, column, played && faults.length === 0);
      if (played) {
        assert.deepEqual(errors, [], 'console errors');
        assert.deepEqual(violations, [], 'content-policy violations');
      }
    }
  });
}

const waitForFirstFrame = (page) =>
  page.waitFor(() => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0);
const state = (page) => page.evaluate(() => window.kyosoTest.state());
const focused = (page) => page.evaluate(() => document.activeElement?.id || 'nothing');
// Once the page has drawn its next frame.
const drawn = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
const enabled = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('button')]
      .filter((b) => b.getAttribute('aria-disabled') !== 'true')
      .map((b) => b.id),
  );
const results = (page) =>
  page.evaluate(
    (ids) => ids.map((id) => document.getElementById(id).textContent),
    layout.ResultBoxes.map((box) => box.name),
  );
const announced = (page) => page.evaluate(() => document.getElementById('announcer').textContent);
const scriptDraws = (page, uniforms) => page.evaluate((u) => window.kyosoTest.script(u), uniforms);
const waitForRaceEnd = (page) =>
  page.waitFor(() => document.getElementById('Command3').getAttribute('aria-disabled') !== 'true');

// The focus is on the button `id`, and shows: the engine draws its focus ring there.
async function expectFocusShownOn(page, id, when) {
  const focus = await page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return {
      id: element.id || 'nothing',
      visible: element.matches(':focus-visible'),
      outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
    };
  });
  assert.deepEqual(focus, { id, visible: true, outline: true }, `the focus ${when}`);
}

function expectBox(actual, expected, what, tolerance = 0.01) {
  for (const key of ['x', 'y', 'width', 'height']) {
    assert.ok(
      Math.abs(actual[key] - expected[key]) < tolerance,
      `${what}: ${key} ${actual[key]}, the mapping says ${expected[key]}`,
    );
  }
}

// Each runner's picture where the mapping puts the game's position of it. The state and the
// pictures are read in one go, between two ticks.
async function expectRunnersWhereTheGameHasThem(page, viewport) {
  const mapping = kyoso.FieldMapping.Fitting(viewport);
  const side = { width: mapping.runnerSide(), height: mapping.runnerSide() };
  const { model, pictures } = await page.evaluate(() => ({
    model: window.kyosoTest.state().window,
    pictures: [...document.querySelectorAll('[id^="Image1("]')].map((picture) =>
      picture.getBoundingClientRect().toJSON(),
    ),
  }));
  assert.equal(pictures.length, model.Image1.length);
  for (let i = 0; i < model.Image1.length; ++i) {
    const { x, y } = mapping.point(model.Image1[i].Left, model.Image1[i].Top);
    expectBox(pictures[i], { x, y, ...side }, `runner ${i + 1}`);
  }
  mapping.delete();
  return pictures;
}

async function keepScreenshot(page) {
  const folder = process.env.KYOSO_SHOTS;
  if (folder) {
    mkdirSync(folder, { recursive: true });
    const file = `${engineName}-${sizeName(page.viewport).replace('×', 'x')}.png`;
    writeFileSync(`${folder}/${file}`, await page.screenshot());
  }
}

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

describe('a round of play', () => {
  // The keys play the same on any phone; the pointer's round plays on both.
  for (const [viewport, touch, keys] of [
    [Phone, true, true],
    [SmallPhone, true, false],
    [Laptop, false, true],
  ]) {
    if (keys) onPage('the Space bar alone plays round after round, the focus always on the live button', viewport, { touch, column: 'keyboard round' }, async (page) => {
      assert.equal(await focused(page), 'Command1');
      assert.deepEqual(await enabled(page), ['Command1']);

      await page.press('Space');
      const lined = await state(page);
      lined.window.Image1.forEach((runner, i) => {
        assert.deepEqual(runner, { Left: 10000, Top: 600 + 700 * i }, `runner ${i + 1} lined up`);
      });
      await expectRunnersWhereTheGameHasThem(page, viewport);
      assert.deepEqual(await enabled(page), ['Command2']);
      await expectFocusShownOn(page, 'Command2', 'once lined up');

      await scriptDraws(page, EightThenTheRest);
      await page.press('Space');
      assert.deepEqual(await enabled(page), []);
      // 「ど　ん」, which can no longer be pressed, keeps the focus while the race runs, also once
      // the browser has drawn the page: a button that loses it leaves it on the page, which a
      // screen reader announces.
      await drawn(page);
      assert.equal(await focused(page), 'Command2', 'ど　ん keeps the focus while the race runs');
      await page.press('Space');
      assert.deepEqual(await enabled(page), [], 'Space on ど　ん presses nothing while the race runs');

      await waitForRaceEnd(page);
      await expectFocusShownOn(page, 'Command3', 'at the race\'s end');
      const finished = await state(page);
      assert.deepEqual(finished.window.Label16.map((label) => label.Caption), ['8', '1', '2']);
      assert.deepEqual(await results(page), ['8', '1', '2']);
      await expectRunnersWhereTheGameHasThem(page, viewport);
      assert.equal(
        await announced(page),
        '１着 8番 シロネコ、２着 1番 サル、３着 2番 ウサギ。「もう一度」で次の競走を始めます',
      );
      await keepScreenshot(page);

      await page.press('Space');
      assert.deepEqual(await results(page), ['', '', '']);
      assert.equal(await announced(page), '');
      assert.deepEqual(await enabled(page), ['Command1']);
      assert.equal(await focused(page), 'Command1');
      await expectRunnersWhereTheGameHasThem(page, viewport);

      await page.press('Space');
      assert.deepEqual(await enabled(page), ['Command2'], 'the next round lines up');
      assert.equal(await focused(page), 'Command2');
    });

    // By touch where the engine has it, else by the mouse.
    onPage('a round by pointer', viewport, { touch, column: 'pointer round' }, async (page) => {
      await page.tap('Command1');
      assert.equal(await focused(page), 'Command2');
      await scriptDraws(page, AllAtOnce);
      await page.tap('Command2');
      await waitForRaceEnd(page);
      assert.equal(await focused(page), 'Command3');
      assert.deepEqual(await results(page), ['1', '2', '3']);
      await expectRunnersWhereTheGameHasThem(page, viewport);
      await page.tap('Command3');
      // Firefox clicks a while after its touch has ended, on a busy machine seconds later.
      await page.waitFor(() => document.activeElement?.id === 'Command1', null, { timeout: 10000 });
      assert.deepEqual(await results(page), ['', '', '']);
    });
  }
});

describe('every press kept', () => {
  // Loads the page in a fresh profile with `file` held back by the server until `meanwhile` has
  // run on the page as far as it has come, then lets it through and waits for the game.
  async function loadHolding(file, meanwhile) {
    const page = await engine.open(Phone, { touch: true });
    try {
      await server.control(`hold?file=${file}`);
      try {
        // A navigation of the page's own, so that no driver waits for the load the hold delays.
        await page.evaluate((url) => location.assign(url), server.origin);
        await page.waitFor(() => document.querySelector('#Command1') !== null, null, { tolerant: true });
        await meanwhile(page);
      } finally {
        await server.control('release');
      }
      await waitForFirstFrame(page);
      return page;
    } catch (error) {
      await page.close();
      throw error;
    }
  }

  // Until the page's script has bound them, no button can be pressed, and each says why; a press
  // then does nothing. Once bound, the first scene's button can be, and a press on it while the
  // game itself is still loading plays once the game is ready.
  test(`no press on a button that looks alive is lost while the page loads (${engineName})`, async () => {
    const early = await loadHolding('race_page.mjs', async (page) => {
      const buttons = await page.evaluate(() =>
        [...document.querySelectorAll('button')].map((button) => ({
          id: button.id,
          disabled: button.getAttribute('aria-disabled'),
          why: document.getElementById(button.getAttribute('aria-describedby'))?.textContent,
        })),
      );
      for (const button of buttons) {
        assert.deepEqual(button, { id: button.id, disabled: 'true', why: layout.NotReadyDescription });
      }
      // Where it stands: a driver's own tap would wait for the button to be enabled.
      const [{ x, y, width, height }] = await page.boxes(['Command1']);
      await page.tapAt(x + width / 2, y + height / 2);
    });
    assert.deepEqual(await enabled(early), ['Command1'], 'a press on a button that could not be pressed');
    await early.close();

    const meanwhile = await loadHolding('kyoso.wasm', async (page) => {
      await page.waitFor(() => !document.documentElement.classList.contains('waiting'));
      assert.deepEqual(await enabled(page), ['Command1']);
      await page.tap('Command1');
    });
    assert.deepEqual(await enabled(meanwhile), ['Command2'], 'the press made while the game loaded');
    const lefts = (await state(meanwhile)).window.Image1.map((runner) => runner.Left);
    assert.deepEqual(lefts, Array(layout.RunnerCount).fill(layout.StartLineX));
    await meanwhile.close();
  });

  // However the player touches, clicks beside the buttons or presses Escape, Enter and Tab, the
  // focus stays on the button the mid-end keeps it on, so that Space and Enter go on playing.
  // A run of such inputs, the same every time, through rounds played by its Enters.
  onPage('touches, clicks and keys anywhere never take the focus from the live button', Phone, { touch: true }, async (page) => {
    await scriptDraws(page, AllAtOnce);
    let seed = 20261213;
    const next = (n) => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed % n;
    };
    const inputs = [];
    for (let i = 0; i < 60; ++i) {
      const kind = next(5);
      const input = kind < 2 ? { x: next(Phone.width), y: next(Phone.height) } : ['Escape', 'Enter', 'Tab'][kind - 2];
      inputs.push(input);
      await (typeof input === 'string' ? page.press(input) : page.tapAt(input.x, input.y));
      await drawn(page);
      // The mid-end's focus is read afresh as the page is looked at: a race may end meanwhile.
      const names = layout.Buttons.map((button) => button.name);
      await page.waitFor((names) => document.activeElement?.id === names[window.kyosoTest.focus()], names, { timeout: 2000 })
        .catch(async () => {
          const due = names[await page.evaluate(() => window.kyosoTest.focus())];
          assert.fail(`the focus is on ${await focused(page)}, not ${due}, after ${JSON.stringify(inputs)}`);
        });
    }
  });
});

describe('the page as built', () => {
  // Its own entry, in place of the tests' that every other test plays: it asks for the program
  // only once the field is on the screen, where the engine's paint timing says when that is, and
  // the game then starts of itself.
  test(`starts its program once its field is shown (${engineName})`, async () => {
    await server.control('entry?which=built');
    const page = await engine.open(Phone, { touch: true });
    try {
      await page.goto(server.origin);
      await page.waitFor(() => performance.getEntriesByName('first-frame').length > 0);
      const { shown, asked } = await page.evaluate(() => ({
        shown: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
        asked: performance.getEntriesByType('resource')
          .find((entry) => new URL(entry.name).pathname === '/race_page.mjs').startTime,
      }));
      if (shown !== null) assert.ok(asked >= shown, `asked for at ${asked} ms, shown at ${shown} ms`);
      assert.deepEqual(await enabled(page), ['Command1']);
      assert.deepEqual(await page.faults(), []);
    } finally {
      await page.close();
      await server.control('entry?which=tests');
    }
  });
});

describe('a runner to cheer for', () => {
  // A click or touch on a runner's picture picks it, and again gives it up; the keys 1 to 8 pick
  // by lane, 0 gives the pick up; the focus stays on the live button throughout, so Space plays
  // on. The runner and its lane's number are marked, the runner's pressed state says so, and as
  // the race ends two lines tell where it came. Once the race has started, the pick holds.
  for (const [viewport, touch] of [
    [Phone, true],
    [Laptop, false],
  ]) {
    onPage('a pick by touch or click and by keys, marked, held through the race and told at its end', viewport, { touch }, async (page) => {
      const picked = () =>
        page.evaluate(() => ({
          pressed: [...document.querySelectorAll('.runner')]
            .map((runner, i) => runner.getAttribute('aria-pressed') === 'true' && i)
            .filter((i) => i !== false),
          marked: [...document.querySelectorAll('.picked')].map((element) => element.id),
          outline: [...document.querySelectorAll('.picked')].map((element) => getComputedStyle(element).outlineStyle),
        }));
      // Once the runners pressed are those expected, as the page shows the mid-end's answer
      // (on a busy machine, that may take a while).
      const pressed = (expected, after) =>
        page
          .waitFor((expected) => JSON.stringify([...document.querySelectorAll('.runner')]
            .map((runner, i) => runner.getAttribute('aria-pressed') === 'true' && i)
            .filter((i) => i !== false)) === expected, JSON.stringify(expected))
          .catch(async () => assert.deepEqual((await picked()).pressed, expected, after));
      const lane = (i) => layout.LaneLabels[i].name;
      for (const [key, expected] of [['7', [6]], ['Numpad5', [4]], ['0', []]]) {
        await page.pressKey(key);
        await pressed(expected, `after ${key}`);
      }
      assert.equal(await focused(page), 'Command1');

      // Lined up, the runners stand still under the finger: a wandering one may step away
      // between the test finding it and the tap landing, on a busy machine.
      await scriptDraws(page, AllAtOnce);
      await page.press('Space');
      await drawn(page);
      await page.tap('Image1(2)');
      await pressed([2], 'after a tap on runner 3');
      assert.deepEqual(await picked(), { pressed: [2], marked: [lane(2), 'Image1(2)'], outline: ['solid', 'solid'] });
      assert.equal(await focused(page), 'Command2');
      // A player's second tap comes a moment after the first: two taps on one spot in quick
      // succession are a double tap to the browser, and Firefox then lost the second's click.
      await new Promise((resolve) => setTimeout(resolve, 600));
      await page.tap('Image1(2)');
      await pressed([], 'picked again: given up');
      await page.pressKey('3');
      await pressed([2], 'after 3');
      assert.equal(await focused(page), 'Command2');

      await page.press('Space');
      await page.pressKey('5');
      await waitForRaceEnd(page);
      assert.deepEqual((await picked()).pressed, [2], 'the pick held through the race');
      const lines = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).textContent),
        layout.PickLines.map((line) => line.name));
      assert.deepEqual(lines, ['応援：3番 カエル　３着', '応援1回　１着0回　２着0回　３着1回']);
      assert.match(await announced(page), /応援した3番 カエルは３着。/);
      // The tally lives in the page's memory alone.
      assert.deepEqual(
        await page.evaluate(() => [localStorage.length, sessionStorage.length, document.cookie]),
        [0, 0, ''],
      );
    });
  }
});

describe('the keyboard after Tab', () => {
  // The page has one button to press at a time, so Tab has nowhere to take the focus. Pressed
  // at load, once lined up or at the race's end, it must leave the keys playing: the page keeps
  // the keyboard, the next Space or Enter presses the live button, and the focus shows there.
  for (const [tab, keys] of [
    ['Tab', ['Space', 'Enter']],
    ['Shift+Tab', ['Enter', 'Space']],
  ]) {
    onPage(`after ${tab}, Space and Enter still play`, Laptop, {}, async (page) => {
      const playAfterTab = async (times, key, when, live) => {
        for (let n = 1; n <= times; ++n) {
          await page.press(tab);
          assert.ok(
            await page.evaluate(() => document.hasFocus()),
            `the page keeps the keyboard after ${tab} ×${n} ${when}`,
          );
        }
        await page.press(key);
        assert.deepEqual(await enabled(page), live, `${key} after ${tab} ×${times} ${when} plays`);
        if (live.length > 0) await expectFocusShownOn(page, live[0], `after ${key}`);
      };
      await playAfterTab(1, keys[0], 'at load', ['Command2']);
      await scriptDraws(page, AllAtOnce);
      await playAfterTab(2, keys[1], 'once lined up', []);
      await waitForRaceEnd(page);
      await playAfterTab(1, keys[0], 'at the race\'s end', ['Command1']);
    });
  }
});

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

// A screenshot's pixels, with the red, green and blue of the device pixel at x, y.
function readPng(buffer) {
  const picture = PNG.sync.read(buffer);
  picture.rgb = (x, y) => {
    const at = (y * picture.width + x) * 4;
    return [...picture.data.subarray(at, at + 3)];
  };
  return picture;
}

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

describe('accessibility', () => {
  onPage('axe-core finds no violation on a phone, before a race and after one', Phone, { touch: true }, async (page) => {
    await loadAxe(page);
    const violations = async () =>
      (await page.evaluate(() => window.axe.run())).violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
      );
    assert.deepEqual(await violations(), []);
    await page.tap('Command1');
    await scriptDraws(page, AllAtOnce);
    await page.tap('Command2');
    await waitForRaceEnd(page);
    assert.deepEqual(await violations(), []);
  });

  // The names as axe-core computes them, the same way in every engine.
  // The page reads in the window's order, the look's: each result box just after the heading of
  // its place, which names it, so that a screen reader hears the place once.
  onPage('the page speaks Japanese and names itself and its runners, in the window\'s order', Laptop, {}, async (page) => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
    assert.equal(await page.evaluate(() => document.title), layout.WindowCaption);
    const names = await page.evaluate(() =>
      [...document.querySelectorAll('#field .runner')].map((runner) => runner.getAttribute('aria-label')),
    );
    assert.deepEqual(names, layout.Runners.map((runner) => runner.spokenName));
    const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
    const look = kyoso.lookOf(midEnd);
    midEnd.delete();
    await loadAxe(page);
    const items = await page.evaluate(() => {
      window.axe.setup();
      const read = [...document.querySelectorAll('.item')].map((element) => ({
        id: element.id,
        name: window.axe.commons.text.accessibleText(element),
      }));
      window.axe.teardown();
      return read;
    });
    assert.deepEqual(items.map((item) => item.id), look.items.map((item) => item.name));
    for (const [i, item] of look.items.entries()) {
      assert.equal(items[i].name, item.spokenName, item.name);
      if (item.table === 'ResultBoxes') {
        assert.equal(look.items[i - 1].table, 'PlaceHeadings', `${item.name} follows its heading`);
      }
    }
  });
});

// axe-core, from the test server: a script of the page's own origin, which a strict content
// policy allows.
async function loadAxe(page) {
  await page.evaluate(
    () =>
      new Promise((loaded, failed) => {
        const script = document.createElement('script');
        script.src = '/test-axe.js';
        script.onload = loaded;
        script.onerror = () => failed(new Error('axe-core did not load'));
        document.head.append(script);
      }),
  );
}

describe('content security policy', () => {
  // What each directive may name: the page's own files and nothing else; WebAssembly compiled
  // from them; an inline style only by its hash. Never anything unsafe, any host or scheme.
  const allowed = {
    'script-src': /^'(self|wasm-unsafe-eval)'$/,
    'style-src': /^'(self|sha256-[A-Za-z0-9+/]+=*)'$/,
  };
  const ownFilesOnly = /^'(self|none)'$/;

  onPage('the page carries a strict policy ahead of all it loads, and its field colour under it', Phone, { touch: true }, async (page) => {
    const { policy, loadedBefore, field } = await page.evaluate(() => {
      const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
      return {
        policy: meta?.content ?? '',
        // The tests' own recorder, which their server puts first, aside.
        loadedBefore: [...document.querySelectorAll('link, script, style')]
          .filter((element) => element.compareDocumentPosition(meta) & Node.DOCUMENT_POSITION_FOLLOWING)
          .filter((element) => !/test-/.test(element.getAttribute('src') ?? ''))
          .map((element) => element.outerHTML),
        field: getComputedStyle(document.body).backgroundColor,
      };
    });
    const directives = Object.fromEntries(
      policy.split(';').map((directive) => {
        const [name, ...sources] = directive.trim().split(/\s+/);
        return [name, sources];
      }),
    );
    assert.deepEqual(directives['default-src'], ["'self'"], policy);
    assert.deepEqual(directives['script-src'], ["'self'", "'wasm-unsafe-eval'"], policy);
    assert.ok(directives['style-src']?.includes("'self'"), policy);
    for (const [name, sources] of Object.entries(directives)) {
      for (const source of sources) {
        assert.match(source, allowed[name] ?? ownFilesOnly, `${name} in ${policy}`);
      }
    }
    assert.deepEqual(loadedBefore, [], 'loaded before the policy holds');
    assert.equal(field, `rgb(${layout.FieldColour.rgb.join(', ')})`);
  });
});

describe('offline', () => {
  for (const [viewport, touch] of [
    [Phone, true],
    [Laptop, false],
  ]) {
    // The test server cuts the network off: every request goes unanswered.
    onPage('after a first visit the page plays with the network gone', viewport, { touch, column: 'offline reload' }, async (page) => {
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
      });
      // Once more online, now through the service worker, which keeps what it passes on.
      await page.reload();
      await waitForFirstFrame(page);
      await server.setOffline(true);
      try {
        await page.reload();
        await waitForFirstFrame(page);
        assert.equal(await focused(page), 'Command1');
        await page.press('Space');
        assert.deepEqual(await enabled(page), ['Command2']);
        await scriptDraws(page, AllAtOnce);
        await page.press('Space');
        await waitForRaceEnd(page);
        assert.deepEqual(await results(page), ['1', '2', '3']);
      } finally {
        await server.setOffline(false);
      }
    });
  }
});

describe('the tests themselves', () => {
  // Without this, a recorder that heard nothing in some engine would pass every page.
  test(`the fault recorder hears errors, rejections and content-policy violations (${engineName})`, async () => {
    const page = await engine.open(Laptop);
    try {
      await page.goto(`${server.origin}test-policy-fixture.html`);
      await page.evaluate(() => {
        setTimeout(() => {
          throw new Error('thrown');
        });
        Promise.reject(new Error('rejected'));
        console.error('said');
      });
      await page.waitFor(() => window.kyosoRecorded().length >= 4);
      const faults = await page.faults();
      const heard = (kind, pattern) =>
        faults.some((fault) => fault.kind === kind && pattern.test(fault.text));
      // The inline style, and nothing else: the driver's own scripts pass the policy.
      const violations = faults.filter((fault) => fault.kind === 'violation');
      assert.equal(violations.length, 1, JSON.stringify(violations));
      assert.match(violations[0].text, /^style-src-attr /);
      assert.ok(heard('error', /thrown/), 'the uncaught exception');
      assert.ok(heard('error', /unhandled rejection/), 'the unhandled rejection');
      assert.ok(heard('error', /said/), 'the console error');
    } finally {
      await page.close();
    }
  });
});
