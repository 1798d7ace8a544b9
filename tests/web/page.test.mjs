// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The web page in a real browser: Debian's Chromium, headless, driven by playwright-core. Every
// item where the field mapping puts it on a phone, a laptop and a large screen; whole rounds by
// the Space bar alone and by touch, the places shown against the game's state and the words
// announced at the end; axe-core's accessibility rules; the page's content security policy; play
// with the network gone. Any console error, and any breach of the page's policy, fails the test
// that caused it.
//
// Run by CTest (tests/web/CMakeLists.txt) as
//   KYOSO_SITE=<built site> KYOSO_NODE_MODULE=<kyoso.cjs> node --test tests/web/page.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { launchChromium, reportPolicyBreaches, startServer } from './harness.mjs';

const require = createRequire(import.meta.url);

const Phone = { width: 390, height: 844 };
const Laptop = { width: 1366, height: 768 };
const LargeScreen = { width: 1920, height: 1080 };

// One race tick's draws, runner by runner. Runner 8 strides 300 twips a tick and arrives
// first; the others stride 200 and arrive together later, counted in lane order.
const EightThenTheRest = [0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.85, 0.95];
// Every runner strides 300: all arrive in one tick, in lane order.
const AllAtOnce = [0.95];

let kyoso;
let layout;
let server;
let origin;
let browser;

before(async () => {
  const moduleFile = process.env.KYOSO_NODE_MODULE;
  kyoso = await require(moduleFile)({
    wasmBinary: readFileSync(moduleFile.replace(/\.cjs$/, '.wasm')),
  });
  layout = kyoso.layout();
  server = await startServer(process.env.KYOSO_SITE);
  origin = server.origin;
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// A fresh browser profile on the page, once the game has drawn its first frame. `errors`
// collects every console error and uncaught exception of the page, and every breach of its
// content security policy.
async function openPage(viewport, { touch = false } = {}) {
  const context = await browser.newContext({
    viewport,
    hasTouch: touch,
    isMobile: touch,
    deviceScaleFactor: touch ? 3 : 1,
  });
  await reportPolicyBreaches(context);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(origin);
  await waitForFirstFrame(page);
  return { context, page, errors };
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(
    () => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0,
  );
}

const byName = (page, name) => page.locator(`[id="${name}"]`);
const state = (page) => page.evaluate(() => window.kyosoTest.state());
const focused = (page) => page.evaluate(() => document.activeElement.id || 'nothing');
// Once the page has drawn its next frame.
const drawn = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
const enabled = (page) =>
  page.evaluate(() => [...document.querySelectorAll('button')].filter((b) => !b.disabled).map((b) => b.id));
const results = (page) =>
  Promise.all(layout.resultBoxes.map((box) => byName(page, box.name).textContent()));
const announced = (page) => page.locator('#announcer').textContent();

async function scriptDraws(page, uniforms) {
  await page.evaluate((u) => window.kyosoTest.script(u), uniforms);
}

async function waitForRaceEnd(page) {
  await page.waitForFunction(() => !document.getElementById('Command3').disabled, null, {
    timeout: 20000,
  });
}

function expectBox(actual, expected, what) {
  for (const key of ['x', 'y', 'width', 'height']) {
    assert.ok(
      Math.abs(actual[key] - expected[key]) < 0.01,
      `${what}: ${key} ${actual[key]}, the mapping says ${expected[key]}`,
    );
  }
}

// Each runner's picture where the mapping puts the game's position of it. The state and the
// pictures are read in one go, between two ticks.
async function expectRunnersWhereTheGameHasThem(page, viewport) {
  const mapping = kyoso.FieldMapping.Fitting(viewport);
  const side = mapping.size(layout.runnerTwips, layout.runnerTwips);
  const { model, pictures } = await page.evaluate(() => ({
    model: window.kyosoTest.state().window,
    pictures: [...document.querySelectorAll('canvas[id^="Image1"]')].map((picture) =>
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

describe('the field on a screen', () => {
  for (const [viewport, touch] of [
    [Phone, true],
    [Laptop, false],
    [LargeScreen, false],
  ]) {
    test(`at ${viewport.width} by ${viewport.height} every item is inside the viewport where the mapping puts it`, async () => {
      const { context, page, errors } = await openPage(viewport, { touch });
      const mapping = kyoso.FieldMapping.Fitting(viewport);
      const boxed = [
        ...layout.buttons,
        ...layout.fieldLabels,
        ...layout.laneLabels,
        ...layout.placeHeadings,
        ...layout.resultBoxes,
      ];
      const everything = [];
      for (const item of boxed) {
        const box = await byName(page, item.name).boundingBox();
        expectBox(box, mapping.rect(item.place), item.name);
        everything.push([item.name, box]);
      }
      const stroke = mapping.stroke(layout.linePixels);
      for (const line of layout.lines) {
        const top = mapping.point(line.x, line.top);
        const bottom = mapping.point(line.x, line.bottom);
        const box = await byName(page, line.name).boundingBox();
        expectBox(box, { x: top.x - Math.trunc(stroke / 2), y: top.y, width: stroke, height: bottom.y - top.y }, line.name);
        everything.push([line.name, box]);
      }
      const runners = await expectRunnersWhereTheGameHasThem(page, viewport);
      runners.forEach((box, i) => everything.push([`runner ${i + 1}`, box]));
      for (const [name, box] of everything) {
        assert.ok(
          box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
          `${name} at ${JSON.stringify(box)} leaves the ${viewport.width} by ${viewport.height} viewport`,
        );
      }
      mapping.delete();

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
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

describe('a round of play', () => {
  test('the Space bar alone plays round after round, the focus always on the live button', async () => {
    const { context, page, errors } = await openPage(Laptop);
    assert.equal(await focused(page), 'Command1');
    assert.deepEqual(await enabled(page), ['Command1']);

    await page.keyboard.press('Space');
    const lined = await state(page);
    lined.window.Image1.forEach((runner, i) => {
      assert.deepEqual(runner, { Left: 10000, Top: 600 + 700 * i }, `runner ${i + 1} lined up`);
    });
    await expectRunnersWhereTheGameHasThem(page, Laptop);
    assert.deepEqual(await enabled(page), ['Command2']);
    assert.equal(await focused(page), 'Command2');

    await scriptDraws(page, EightThenTheRest);
    await page.keyboard.press('Space');
    assert.deepEqual(await enabled(page), []);
    // A button disabled while it has the focus keeps it until the browser next draws the page.
    await drawn(page);
    assert.equal(await focused(page), 'nothing', 'no button takes the focus while the race runs');

    await waitForRaceEnd(page);
    assert.equal(await focused(page), 'Command3');
    const finished = await state(page);
    assert.deepEqual(finished.window.Label16.map((label) => label.Caption), ['8', '1', '2']);
    assert.deepEqual(await results(page), ['8', '1', '2']);
    await expectRunnersWhereTheGameHasThem(page, Laptop);
    assert.equal(
      await announced(page),
      '１着 8番 シロネコ、２着 1番 サル、３着 2番 ウサギ。「もう一度」で次の競走を始めます',
    );

    await page.keyboard.press('Space');
    assert.deepEqual(await results(page), ['', '', '']);
    assert.equal(await announced(page), '');
    assert.deepEqual(await enabled(page), ['Command1']);
    assert.equal(await focused(page), 'Command1');
    await expectRunnersWhereTheGameHasThem(page, Laptop);

    await page.keyboard.press('Space');
    assert.deepEqual(await enabled(page), ['Command2'], 'the next round lines up');
    assert.equal(await focused(page), 'Command2');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a round by touch on a phone', async () => {
    const { context, page, errors } = await openPage(Phone, { touch: true });
    await byName(page, 'Command1').tap();
    assert.equal(await focused(page), 'Command2');
    await scriptDraws(page, AllAtOnce);
    await byName(page, 'Command2').tap();
    await waitForRaceEnd(page);
    assert.equal(await focused(page), 'Command3');
    assert.deepEqual(await results(page), ['1', '2', '3']);
    await expectRunnersWhereTheGameHasThem(page, Phone);
    await byName(page, 'Command3').tap();
    assert.deepEqual(await results(page), ['', '', '']);
    assert.equal(await focused(page), 'Command1');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('accessibility', () => {
  test('axe-core finds no violation on a phone, before a race and after one', async () => {
    const { context, page, errors } = await openPage(Phone, { touch: true });
    // Run by the test's driver, as the page's policy allows no script but the page's own.
    await page.evaluate(readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    const violations = async () =>
      (await page.evaluate(() => window.axe.run())).violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
      );
    assert.deepEqual(await violations(), []);
    await byName(page, 'Command1').tap();
    await scriptDraws(page, AllAtOnce);
    await byName(page, 'Command2').tap();
    await waitForRaceEnd(page);
    assert.deepEqual(await violations(), []);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the page speaks Japanese and names itself, its runners and its result boxes', async () => {
    const { context, page, errors } = await openPage(Laptop);
    assert.equal(await page.getAttribute('html', 'lang'), 'ja');
    assert.equal(await page.title(), layout.caption);
    const names = await page.locator('canvas[role="img"]').evaluateAll((runners) =>
      runners.map((runner) => runner.getAttribute('aria-label')),
    );
    assert.deepEqual(names, layout.runners.map((runner) => runner.name));
    for (let place = 0; place < layout.resultBoxes.length; ++place) {
      await assert.doesNotReject(
        page.getByRole('group', { name: layout.placeHeadings[place].caption, exact: true }).waitFor(),
      );
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('content security policy', () => {
  // What each directive may name: the page's own files and nothing else; WebAssembly compiled
  // from them; an inline style only by its hash. Never anything unsafe, any host or scheme.
  const allowed = {
    'script-src': /^'(self|wasm-unsafe-eval)'$/,
    'style-src': /^'(self|sha256-[A-Za-z0-9+/]+=*)'$/,
  };
  const ownFilesOnly = /^'(self|none)'$/;

  test('the page carries a strict policy ahead of all it loads and shows the field in its colour under it', async () => {
    const { context, page, errors } = await openPage(Phone, { touch: true });
    const { policy, loadedBefore, field } = await page.evaluate(() => {
      const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
      return {
        policy: meta?.content ?? '',
        loadedBefore: [...document.querySelectorAll('link, script, style')]
          .filter((element) => element.compareDocumentPosition(meta) & Node.DOCUMENT_POSITION_FOLLOWING)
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
    const [r, g, b] = [1, 3, 5].map((at) => parseInt(layout.fieldColour.slice(at, at + 2), 16));
    assert.equal(field, `rgb(${r}, ${g}, ${b})`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('offline', () => {
  test('after a first visit the page plays with the network gone', async () => {
    const { context, page, errors } = await openPage(Laptop);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
      }
    });
    // Once more online, now through the service worker, which keeps what it passes on.
    await page.reload();
    await waitForFirstFrame(page);
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    assert.equal(await focused(page), 'Command1');
    await page.keyboard.press('Space');
    assert.deepEqual(await enabled(page), ['Command2']);
    await scriptDraws(page, AllAtOnce);
    await page.keyboard.press('Space');
    await waitForRaceEnd(page);
    assert.deepEqual(await results(page), ['1', '2', '3']);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
