// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// firefox.mjs: Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi: each
// page in a fresh user context, or several one after another in one, at the device pixel ratio
// asked. A phone's taps are touches (touch pointer events), though Firefox reports no touch
// screen to the page (navigator.maxTouchPoints stays 0). See engines.mjs.
import puppeteer from 'puppeteer-core';

import { browserOfProfiles, pagePrimitives } from './playwright_like.mjs';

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
  // A user context whose pages each take the viewport as they open.
  const newProfile = async (viewport, { touch, scale }) => {
    const context = await browser.createBrowserContext();
    return {
      async newPage() {
        const page = await context.newPage();
        await page.setViewport({ ...viewport, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
        return page;
      },
      close: () => context.close(),
    };
  };
  return browserOfProfiles(browser, newProfile, (page, { touch, scale }) =>
    pagePrimitives(page, { touch, scale }, {
      bodyOf: (response) => response.content(),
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
    }),
  );
}
