// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// first_paint.test.mjs: the page is drawn before its program has loaded, and the program takes
// over without a jump: with JavaScript off the whole field shows, every item where the field
// mapping puts it and the runners at their first places; a press made while the program loads
// plays once it is ready; and nothing on the page shifts as the program takes over. In Debian's
// Chromium, whose driver turns JavaScript off and which reports layout shifts.
//
// Run by CTest (tests/web/CMakeLists.txt) as
//   KYOSO_SITE=<built site> KYOSO_NODE_MODULE=<kyoso.cjs> node --test tests/web/first_paint.test.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { loadKyoso } from '../../web/load_kyoso.mjs';
import { launchChromium } from './engines/chromium.mjs';
import { errorsHeard } from './engines/playwright_like.mjs';
import { startTestServer } from './test_server.mjs';

const Phone = { width: 390, height: 844 };
const Laptop = { width: 1366, height: 768 };

let kyoso;
let layout;
let server;
let browser;

before(async () => {
  kyoso = await loadKyoso(process.env.KYOSO_NODE_MODULE);
  layout = JSON.parse(kyoso.layoutJson());
  server = await startTestServer(process.env.KYOSO_SITE);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh profile at `viewport`; `errors` collects the page's errors.
async function open(viewport, options = {}) {
  const context = await browser.newContext({ viewport, ...options });
  const page = await context.newPage();
  return { context, page, errors: errorsHeard(page) };
}

const boxes = (page, ids) =>
  page.evaluate((ids) => ids.map((id) => document.getElementById(id).getBoundingClientRect().toJSON()), ids);

for (const viewport of [Phone, Laptop]) {
  test(`with JavaScript off the whole field shows at ${viewport.width} by ${viewport.height}`, async () => {
    const { context, page } = await open(viewport, { javaScriptEnabled: false });
    await page.goto(server.origin, { waitUntil: 'load' });
    const mapping = kyoso.FieldMapping.Fitting(viewport);
    const items = [...layout.Buttons, ...layout.FieldLabels, ...layout.LaneLabels,
      ...layout.PlaceHeadings, ...layout.ResultBoxes];
    const drawn = await boxes(page, items.map((item) => item.name));
    items.forEach((item, i) => assert.deepEqual(drawn[i], { ...mapping.box(item.name), ...edges(drawn[i]) }, item.name));
    const runners = await boxes(page, layout.Runners.map((_, i) => `Image1(${i})`));
    layout.DesignPositions.forEach(({ Left, Top }, i) => {
      const { x, y } = mapping.point(Left, Top);
      const side = mapping.runnerSide();
      assert.deepEqual(runners[i], { x, y, width: side, height: side, ...edges(runners[i]) }, `runner ${i + 1}`);
    });
    const shown = await page.evaluate(() => ({
      field: getComputedStyle(document.body).backgroundColor,
      captions: [...document.querySelectorAll('#board .item')].map((item) => item.textContent).join(''),
      pictures: [...document.querySelectorAll('.runner img')].map((img) => img.complete && img.naturalWidth > 0),
    }));
    assert.equal(shown.field, `rgb(${layout.FieldColour.rgb.join(', ')})`);
    for (const item of items) assert.ok(shown.captions.includes(item.caption), item.name);
    assert.deepEqual(shown.pictures, Array(layout.RunnerCount).fill(true), 'every runner\'s picture drawn');
    // Honest without its program: no button can be pressed, each drawn greyed, and a line over the
    // field says what the race needs.
    const honest = await page.evaluate(() => ({
      buttons: [...document.querySelectorAll('button')].map((button) => [
        button.getAttribute('aria-disabled'),
        getComputedStyle(button).color,
      ]),
      note: [...document.querySelectorAll('.note')].map((note) => [
        note.textContent,
        note.checkVisibility(),
      ]),
    }));
    const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
    const look = kyoso.lookOf(midEnd);
    midEnd.delete();
    const greyed = `rgb(${look.items.find((item) => item.kind === 'button').disabledText.join(', ')})`;
    assert.deepEqual(honest.buttons, layout.Buttons.map(() => ['true', greyed]));
    assert.deepEqual(honest.note, [[layout.NeedsScriptNote, true]]);
    mapping.delete();
    await context.close();
  });
}

// A DOMRect's right and bottom, which follow from its place and size.
const edges = ({ x, y, width, height }) => ({ top: y, left: x, right: x + width, bottom: y + height });

test('a press made while the program loads plays once it is ready', async () => {
  const { context, page, errors } = await open(Phone, { hasTouch: true, isMobile: true });
  await server.control('hold?file=kyoso.wasm');
  try {
    await page.goto(server.origin, { waitUntil: 'commit' });
    // The buttons take presses once the page's script has bound them, before the game is ready.
    await page.waitForFunction(() => !document.documentElement.classList.contains('waiting'));
    assert.equal(await page.evaluate(() => window.kyosoTest), undefined, 'the game is still loading');
    await page.locator('[id="Command1"]').tap();
  } finally {
    await server.control('release');
  }
  await page.waitForFunction(() => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0);
  const lined = await page.evaluate(() => ({
    enabled: [...document.querySelectorAll('button')]
      .filter((b) => b.getAttribute('aria-disabled') !== 'true')
      .map((b) => b.id),
    lefts: window.kyosoTest.state().window.Image1.map((runner) => runner.Left),
  }));
  assert.deepEqual(lined.enabled, ['Command2']);
  assert.deepEqual(lined.lefts, Array(8).fill(layout.StartLineX));
  assert.deepEqual(errors, []);
  await context.close();
});

for (const viewport of [Phone, Laptop]) {
  test(`nothing shifts as the program takes over at ${viewport.width} by ${viewport.height}`, async () => {
    const { context, page, errors } = await open(viewport);
    await page.goto(server.origin);
    await page.waitForFunction(() => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0);
    // A wander tick or two later: the runners move by their transforms, which shift nothing.
    await page.waitForTimeout(2 * layout.WanderIntervalMs + 100);
    // Every shift since the page began, which the observer hands over at once if there are any.
    const shifts = await page.evaluate(
      () =>
        new Promise((done) => {
          new PerformanceObserver((list) => done(list.getEntries())).observe({
            type: 'layout-shift',
            buffered: true,
          });
          setTimeout(() => done([]), 500);
        }).then((entries) => entries.reduce((sum, shift) => sum + shift.value, 0)),
    );
    assert.equal(shifts, 0);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
