// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// chromium.mjs: Debian's Chromium, headless, through playwright-core: each page in a fresh
// browser context, or several one after another in one, with touch, a device pixel ratio and a
// forced palette as asked. See engines.mjs.
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const touches = true;
export const forcesColours = true;

// Debian's Chromium under playwright-core, as the tests run it: without the browser's own pages
// (see headless-chromium).
export function launchChromium() {
  return chromium.launch({
    executablePath: fileURLToPath(new URL('headless-chromium', import.meta.url)),
    args: [
      '--no-sandbox',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-gpu',
    ],
  });
}

export async function launch() {
  const browser = await launchChromium();
  const openProfile = async (viewport, { touch, scale, forcedColours }) => {
    const context = await browser.newContext({
      viewport,
      hasTouch: touch,
      isMobile: touch,
      deviceScaleFactor: scale,
      ...(forcedColours && { forcedColors: 'active', colorScheme: forcedColours }),
    });
    return {
      open: async () => pagePrimitives(await context.newPage(), { touch, scale }),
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
  const element = (id) => page.locator(`[id="${id}"]`);
  return {
    touch,
    scale,
    logged,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (key) => page.keyboard.press(key),
    pressDigit: (key) => page.keyboard.press(key),
    tap: (id) => (touch ? element(id).tap() : element(id).click()),
    tapAt: (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    screenshot: () => page.screenshot(),
    watch(on) {
      page.on('request', () => on({ kind: 'request' }));
      page.on('requestfinished', () => on({ kind: 'done' }));
      page.on('requestfailed', () => on({ kind: 'done' }));
      page.on('response', (response) =>
        on({ kind: 'response', url: response.url(), bytes: response.body() }),
      );
    },
    close: () => page.close(),
  };
}
