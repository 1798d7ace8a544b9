// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// play.test.mjs: rounds of play, by the keyboard alone and by touch or mouse, the places shown
// against the game's state and the words announced at the end; no press lost while the page
// loads; touches, clicks and keys anywhere, and Tab, leaving the keys playing.
// With KYOSO_SHOTS=<folder>, it keeps a screenshot of each size at a race's end there.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import {
  AllAtOnce, EightThenTheRest, Laptop, Phone, SmallPhone, announced, drawn, enabled, engine,
  engineName, expectFocusShownOn, expectRunnersWhereTheGameHasThem, focused, layout, onPage,
  results, scriptDraws, server, sizeName, state, waitForFirstFrame, waitForRaceEnd,
} from './harness.mjs';

async function keepScreenshot(page) {
  const folder = process.env.KYOSO_SHOTS;
  if (folder) {
    mkdirSync(folder, { recursive: true });
    const file = `${engineName}-${sizeName(page.viewport).replace('×', 'x')}.png`;
    writeFileSync(`${folder}/${file}`, await page.screenshot());
  }
}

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
