// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// engines.mjs: one small interface over the three browser engines the page's tests play it in,
// each through its own driver: Chromium (playwright-core), Firefox (puppeteer-core over WebDriver
// BiDi) and WebKitGTK (selenium-webdriver, WebKitWebDriver and MiniBrowser on Xvfb).
//
//   const engine = await launchEngine('firefox');
//   const page = await engine.open({ width: 390, height: 844 }, { touch: true });
//   await page.goto(url); await page.press('Space'); await page.tap('Command2');
//   page.faults();  // every error and content-policy violation the page met
//   await page.close(); await engine.close();
//
// A returning visitor's pages, one after another in one profile, in Chromium and Firefox:
//   const profile = await engine.openProfile({ width: 1366, height: 768 });
//   const page = await profile.open(); page.record(); await page.goto(url);
//   await page.received();  // every response since the last call, with its bytes
//
// A driver gives each page these primitives, and nothing else: goto(url), reload(),
// evaluate(fn, arg) (`fn` runs in the page, may be async, takes one JSON argument and returns
// JSON), press(key) with key one of Keys, pressDigit(key) with a key of a digit on the top row or
// the keypad, tap(id) (a touch where the page has touch, else a click), tapAt(x, y) (the same at a
// point of the viewport, in CSS pixels), screenshot() (a PNG of the viewport, in device pixels),
// logged (the errors the driver's own log heard, where it has one), watch(on) where the driver can
// see the page's requests (`on` hears { kind: 'request' }, { kind: 'done' } as one ends or fails,
// and { kind: 'response', url, bytes } with `bytes` a promise) and close(); `touch` and `scale`
// say what the engine gave of what was asked. Each driver also says whether it can touch at all
// (`touches`), the narrowest viewport its browser's window can have (`narrowest`), whether it can
// force a light or a dark palette of high contrast on the page, as a player's system may
// (`forcesColours`), and gives openProfile(viewport, { touch, scale }) where its pages can share
// a profile.
import * as chromium from './chromium.mjs';
import * as firefox from './firefox.mjs';
import * as webkit from './webkit.mjs';

const drivers = { chromium, firefox, webkit };
export const engineNames = Object.keys(drivers);

// The keys a test presses, named as playwright names them.
export const Keys = ['Space', 'Enter', 'Escape', 'Tab', 'Shift+Tab'];

// Whether the engine `name` can touch; where it cannot, a tap is a click.
export const touches = (name) => driver(name).touches;
// The narrowest viewport the engine `name` can show, in CSS pixels.
export const narrowest = (name) => driver(name).narrowest ?? 0;
// Whether the engine `name` can force a palette of its own on the page.
export const forcesColours = (name) => driver(name).forcesColours ?? false;

// Starts the engine `name`. A phone is asked for with touch and a device pixel ratio of 3, a
// desktop screen with a mouse at 1, unless `scale` says otherwise (a window zoomed to 400% is a
// device pixel ratio of 4); `forcedColours`, 'light' or 'dark', forces such a palette of high
// contrast on the page, where the engine can.
export async function launchEngine(name) {
  const browser = await driver(name).launch();
  return {
    name,
    async open(viewport, { touch = false, scale = touch ? 3 : 1, forcedColours = null } = {}) {
      if (forcedColours && !forcesColours(name)) throw new Error(`${name} cannot force colours`);
      const page = await browser.open(viewport, { touch: touch && touches(name), scale, forcedColours });
      return new TestPage(page, viewport);
    },
    // A profile of its own, with a mouse at a scale of 1, whose pages share caches and service
    // workers.
    async openProfile(viewport) {
      if (!browser.openProfile) throw new Error(`${name}'s driver starts every page afresh`);
      const profile = await browser.openProfile(viewport, { touch: false, scale: 1 });
      return {
        open: async () => new TestPage(await profile.open(), viewport),
        close: () => profile.close(),
      };
    },
    close: () => browser.close(),
  };
}

function driver(name) {
  if (!drivers[name]) throw new Error(`no engine "${name}": one of ${engineNames.join(', ')}`);
  return drivers[name];
}

class TestPage {
  #page;
  #responses = null;  // once recording: the responses since the last take, bytes as promises
  #requests = 0;  // requests under way
  #lastHeard = 0;  // when the page last asked for or received anything

  constructor(page, viewport) {
    this.#page = page;
    this.viewport = viewport;
    this.touch = page.touch;
    this.scale = page.scale;
  }

  // Goes to `url` and checks that the viewport is the size asked, at the scale the engine gave,
  // and has the keyboard's focus.
  async goto(url) {
    await this.#page.goto(url);
    const got = await this.evaluate(() => ({
      width: innerWidth,
      height: innerHeight,
      scale: devicePixelRatio,
      focused: document.hasFocus(),
    }));
    const asked = { ...this.viewport, scale: this.scale, focused: true };
    if (Object.keys(asked).some((key) => got[key] !== asked[key])) {
      throw new Error(`asked for a viewport of ${JSON.stringify(asked)}, got ${JSON.stringify(got)}`);
    }
  }

  reload() {
    return this.#page.reload();
  }

  evaluate(fn, arg = null) {
    return this.#page.evaluate(fn, arg);
  }

  // Once `fn(arg)` is true in the page. Asked again and again from here: a function made in the
  // page from text would break a strict content policy.
  // With `tolerant`, an evaluation that fails, as one may while the page navigates, counts as
  // not met yet.
  async waitFor(fn, arg = null, { timeout = 20000, tolerant = false } = {}) {
    const end = Date.now() + timeout;
    const met = () => this.evaluate(fn, arg).catch((error) => (tolerant ? false : Promise.reject(error)));
    while (!(await met())) {
      if (Date.now() > end) throw new Error(`not met within ${timeout} ms: ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 40));
    }
  }

  press(key) {
    if (!Keys.includes(key)) throw new Error(`no key "${key}": one of ${Keys.join(', ')}`);
    return this.#page.press(key);
  }

  // A key of a digit, on the top row ('0' to '9') or the keypad ('Numpad0' to 'Numpad9').
  pressKey(digit) {
    if (!/^(Numpad)?[0-9]$/.test(digit)) throw new Error(`no digit key "${digit}"`);
    return this.#page.pressDigit(digit);
  }

  tap(id) {
    return this.#page.tap(id);
  }

  tapAt(x, y) {
    return this.#page.tapAt(x, y);
  }

  screenshot() {
    return this.#page.screenshot();
  }

  // The bounding boxes of the elements of these ids, in CSS pixels.
  boxes(ids) {
    return this.evaluate(
      (ids) => ids.map((id) => document.getElementById(id).getBoundingClientRect().toJSON()),
      ids,
    );
  }

  // Every error and content-policy violation heard so far, as { kind, text }, kind 'error' or
  // 'violation': from the recorder the test server puts in the page, and from the driver's own
  // log where it has one.
  async faults() {
    const recorded = await this.evaluate(() => window.kyosoRecorded?.() ?? null);
    if (recorded === null) throw new Error('the fault recorder is missing from the page');
    return [...recorded, ...this.#page.logged];
  }

  // From now on, keeps every response the page receives, for received().
  record() {
    if (!this.#page.watch) throw new Error('this driver cannot see the page\'s requests');
    this.#responses = [];
    this.#page.watch(({ kind, url, bytes }) => {
      this.#lastHeard = Date.now();
      if (kind === 'request') ++this.#requests;
      if (kind === 'done') --this.#requests;
      if (kind === 'response') {
        this.#responses.push(
          bytes.then((body) => ({ url, bytes: Buffer.from(body) }), () => ({ url, bytes: null })),
        );
      }
    });
  }

  // Every response received since the last call, as { url, bytes } (bytes null where the body
  // could not be read), once the page has asked for nothing for half a second: the browser asks
  // for the page's icon after the page has loaded.
  async received() {
    while (this.#requests > 0 || Date.now() - this.#lastHeard < 500) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const taken = await Promise.all(this.#responses);
    this.#responses = [];
    return taken;
  }

  close() {
    return this.#page.close();
  }
}
