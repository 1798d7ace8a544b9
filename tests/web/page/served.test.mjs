// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// served.test.mjs: the page as it is served: its content security policy, its own entry, which
// the other tests replace with theirs, starting its program once its field is shown, and play
// with the network gone; and the fault recorder that every test relies on, hearing what it
// must.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  AllAtOnce, Laptop, Phone, enabled, engine, engineName, focused, layout, onPage, results,
  scriptDraws, server, waitForFirstFrame, waitForRaceEnd,
} from './harness.mjs';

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
