// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// chromium.mjs: Debian's Chromium, headless, through playwright-core: each page in a fresh
// browser context, or several one after another in one, with touch, a device pixel ratio and a
// forced palette as asked. See engines.mjs.
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { browserOfProfiles, pagePrimitives } from './playwright_like.mjs';

export const touches = true;
export const forcesColours = true;

// Debian's Chromium under playwright-core, as the tests run it: without the browser's own pages
// (see headless-chromium), unless `executable` starts it otherwise.
export function launchChromium(executable = fileURLToPath(new URL('headless-chromium', import.meta.url))) {
  return chromium.launch({
    executablePath: executable,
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
  const newProfile = (viewport, { touch, scale, forcedColours }) =>
    browser.newContext({
      viewport,
      hasTouch: touch,
      isMobile: touch,
      deviceScaleFactor: scale,
      ...(forcedColours && { forcedColors: 'active', colorScheme: forcedColours }),
    });
  return browserOfProfiles(browser, newProfile, (page, { touch, scale }) => {
    const element = (id) => page.locator(`[id="${id}"]`);
    return pagePrimitives(page, { touch, scale }, {
      bodyOf: (response) => response.body(),
      press: (key) => page.keyboard.press(key),
      tap: (id) => (touch ? element(id).tap() : element(id).click()),
    });
  });
}
