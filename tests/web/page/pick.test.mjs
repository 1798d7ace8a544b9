// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// pick.test.mjs: a runner to cheer for, picked by touch or click and by keys, marked, held through
// the race and told at its end.
import assert from 'node:assert/strict';
import { describe } from 'node:test';

import {
  AllAtOnce, Laptop, Phone, announced, drawn, focused, layout, onPage, scriptDraws, waitForRaceEnd,
} from './harness.mjs';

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
