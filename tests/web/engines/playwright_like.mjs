// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// playwright_like.mjs: what the drivers of Chromium (playwright-core) and Firefox
// (puppeteer-core) share, the two naming a page's events and most of its calls alike: a browser
// whose pages open in profiles of their own, each page's primitives (see engines.mjs), and the
// errors a page's console and scripts report.

// The browser as engines.mjs drives it. `newProfile(viewport, options)` makes a profile of the
// driver's own, { newPage(), close() }, whose new pages show `viewport` as `options` ask;
// `primitives(page, options)` gives such a page's primitives.
export function browserOfProfiles(browser, newProfile, primitives) {
  const openProfile = async (viewport, options) => {
    const profile = await newProfile(viewport, options);
    return {
      open: async () => primitives(await profile.newPage(), options),
      close: () => profile.close(),
    };
  };
  return {
    openProfile,
    // A page in a profile of its own, which ends with it.
    async open(viewport, options) {
      const profile = await openProfile(viewport, options);
      return { ...(await profile.open()), close: () => profile.close() };
    },
    close: () => browser.close(),
  };
}

// The primitives that both drivers give alike, for a page that touches where `touch`, at the
// device pixel ratio `scale`; `own` adds those the driver gives its own way (press and tap), and
// `bodyOf(response)` gives a response's bytes, as a promise.
export function pagePrimitives(page, { touch, scale }, { bodyOf, ...own }) {
  return {
    touch,
    scale,
    logged: errorsHeard(page),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    pressDigit: (key) => page.keyboard.press(key),
    tapAt: (x, y) => (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    screenshot: async () => Buffer.from(await page.screenshot()),
    watch(on) {
      page.on('request', () => on({ kind: 'request' }));
      page.on('requestfinished', () => on({ kind: 'done' }));
      page.on('requestfailed', () => on({ kind: 'done' }));
      page.on('response', (response) => on({ kind: 'response', url: response.url(), bytes: bodyOf(response) }));
    },
    close: () => page.close(),
    ...own,
  };
}

// The errors that `page`'s console and its uncaught exceptions report from now on, as they come:
// { kind: 'error', text }.
export function errorsHeard(page) {
  const heard = [];
  page.on('console', (message) => {
    if (message.type() === 'error') heard.push({ kind: 'error', text: message.text() });
  });
  page.on('pageerror', (error) => heard.push({ kind: 'error', text: error.message }));
  return heard;
}
