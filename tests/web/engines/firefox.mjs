// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// firefox.mjs: Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi: each
// page in a fresh user context, or several one after another in one, at the device pixel ratio
// asked. A phone's taps are touches
// (touch pointer events), though Firefox reports no touch screen to the page
// (navigator.maxTouchPoints stays 0). See engines.mjs.
import puppeteer from 'puppeteer-core';

// Puppeteer's names over BiDi for the keys engines.mjs names.
const keys = {
  Space: [' '],
  Enter: ['Enter'],
  Escape: ['Escape'],
  Tab: ['Tab'],
  'Shift+Tab': ['Shift', 'Tab'],
};

export const touches = true;

export async function launch() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
  });
  const openProfile = async (viewport, { touch, scale }) => {
    const context = await browser.createBrowserContext();
    return {
      async open() {
        const page = await context.newPage();
        await page.setViewport({ ...viewport, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
        return pagePrimitives(page, { touch, scale });
      },
      close: () => context.close(),
    };
  };
  return {
    openProfile,
    async open(viewport, options) {
      const profile = await openProfile(viewport, options);
      return { ...(await profile.open()), close: () => profile.close() };
    },
    close: () => browser.close(),
  };
}

function pagePrimitives(page, { touch, scale }) {
  const logged = [];
  page.on('console', (message) => {
    if (message.type() === 'error') logged.push({ kind: 'error', text: message.text() });
  });
  page.on('pageerror', (error) => logged.push({ kind: 'error', text: error.message }));
  return {
    touch,
    scale,
    logged,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    async press(key) {
      const [modifier, pressed] = keys[key].length === 2 ? keys[key] : [null, keys[key][0]];
      if (modifier) await page.keyboard.down(modifier);
      await page.keyboard.press(pressed);
      if (modifier) await page.keyboard.up(modifier);
    },
    async tap(id) {
      const element = await page.$(`[id="${id}"]`);
      await (touch ? element.tap() : element.click());
      await element.dispose();
    },
    tapAt: (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    pressDigit: (key) => page.keyboard.press(key),
    screenshot: async () => Buffer.from(await page.screenshot()),
    watch(on) {
      page.on('request', () => on({ kind: 'request' }));
      page.on('requestfinished', () => on({ kind: 'done' }));
      page.on('requestfailed', () => on({ kind: 'done' }));
      page.on('response', (response) =>
        on({ kind: 'response', url: response.url(), bytes: response.content() }),
      );
    },
    close: () => page.close(),
  };
}
