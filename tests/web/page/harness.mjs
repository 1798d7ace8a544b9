// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// harness.mjs: what the page's tests share (page.test.mjs runs them all, in one engine): the game's
// module and layout, the page's test server and the engine, started once for all of them; the
// screen sizes and scripted draws; onPage(), which plays a test on a fresh page and fails it on any
// error or content-policy violation; the table of what passed, printed at the end; and the
// looks at the page that the tests take.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PNG } from 'pngjs';

import { loadKyoso } from '../../../web/load_kyoso.mjs';
import { forcesColours, launchEngine, narrowest, touches } from '../engines/engines.mjs';
import { keepFigures } from '../figures.mjs';
import { startTestServer } from '../test_server.mjs';

export const engineName = process.env.KYOSO_ENGINE ?? 'chromium';

export const Phone = { width: 390, height: 844 };
export const SmallPhone = { width: 360, height: 640 };
export const PhoneSideways = { width: 844, height: 390 };
// The smallest phones, held either way: the least the field is laid out for.
export const LeastUpright = { width: 320, height: 480 };
export const NarrowPhone = { width: 320, height: 568 };
export const LeastSideways = { width: 480, height: 320 };
export const NarrowPhoneSideways = { width: 568, height: 320 };
export const Laptop = { width: 1366, height: 768 };
export const LargeScreen = { width: 1920, height: 1080 };
export const sizeName = ({ width, height }) => `${width}×${height}`;

// One race tick's draws, runner by runner. Runner 8 strides 300 twips a tick and arrives
// first; the others stride 200 and arrive together later, counted in lane order.
export const EightThenTheRest = [0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.95];
// Every runner strides 300: all arrive in one tick, in lane order.
export const AllAtOnce = [0.95];

export let kyoso;
export let layout;
export let server;
export let engine;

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
  keepFigures(`page_${engineName}`, lines);
}

// Opens a fresh profile on the page at `viewport`, once the game has drawn its first frame, and
// plays `scenario(page)` there. It fails on any error or content-policy violation the page met,
// and notes in the table whether `column` passed. With `scale`, at that device pixel ratio; with
// `forcedColours`, under a light or dark palette of high contrast. Where the engine cannot show
// such a page, the test is skipped and says why.
export function onPage(name, viewport, { touch = false, column, scale, forcedColours } = {}, scenario) {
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

export const waitForFirstFrame = (page) =>
  page.waitFor(() => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0);
export const state = (page) => page.evaluate(() => window.kyosoTest.state());
export const focused = (page) => page.evaluate(() => document.activeElement?.id || 'nothing');
// Once the page has drawn its next frame.
export const drawn = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
export const enabled = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('button')]
      .filter((b) => b.getAttribute('aria-disabled') !== 'true')
      .map((b) => b.id),
  );
export const results = (page) =>
  page.evaluate(
    (ids) => ids.map((id) => document.getElementById(id).textContent),
    layout.ResultBoxes.map((box) => box.name),
  );
export const announced = (page) => page.evaluate(() => document.getElementById('announcer').textContent);
export const scriptDraws = (page, uniforms) => page.evaluate((u) => window.kyosoTest.script(u), uniforms);
export const waitForRaceEnd = (page) =>
  page.waitFor(() => document.getElementById('Command3').getAttribute('aria-disabled') !== 'true');

// The focus is on the button `id`, and shows: the engine draws its focus ring there.
export async function expectFocusShownOn(page, id, when) {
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

export function expectBox(actual, expected, what, tolerance = 0.01) {
  for (const key of ['x', 'y', 'width', 'height']) {
    assert.ok(
      Math.abs(actual[key] - expected[key]) < tolerance,
      `${what}: ${key} ${actual[key]}, the mapping says ${expected[key]}`,
    );
  }
}

// Each runner's picture where the mapping puts the game's position of it. The state and the
// pictures are read in one go, between two ticks.
export async function expectRunnersWhereTheGameHasThem(page, viewport) {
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

// A screenshot's pixels, with the red, green and blue of the device pixel at x, y.
export function readPng(buffer) {
  const picture = PNG.sync.read(buffer);
  picture.rgb = (x, y) => {
    const at = (y * picture.width + x) * 4;
    return [...picture.data.subarray(at, at + 3)];
  };
  return picture;
}
