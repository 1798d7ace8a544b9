// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// accessibility.test.mjs: axe-core's rules before a race and after one, and the page's language,
// names and reading order as a screen reader meets them.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import {
  AllAtOnce, Laptop, Phone, kyoso, layout, onPage, scriptDraws, waitForRaceEnd,
} from './harness.mjs';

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
