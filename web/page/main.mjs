// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.mjs: starts the race, its draws seeded by the clock, and keeps the page for offline play.
// The page as it arrived is shown first, its buttons saying they are not ready yet: the program is
// asked for only once that first paint is on the screen, so that nothing holds it up, nor the
// largest. A press on a button can only be made once the program has bound it, and then it is
// kept.
await fieldShown();
const { startRace } = await import('./race_page.mjs');
await startRace();
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();

// Resolves once the page's first contentful paint, its field drawn, is on the screen, as the
// browser's paint timing tells; in a browser that does not tell it, or has not told it three
// seconds after the first frame is drawn, once that frame is drawn. A frame drawn is not yet on
// the screen, and a paint of the page's background alone can come first: a program asked for
// then can arrive before the field is shown.
function fieldShown() {
  return new Promise((shown) => {
    const told = PerformanceObserver.supportedEntryTypes?.includes('paint');
    if (told) {
      new PerformanceObserver((paints, observer) => {
        if (paints.getEntriesByName('first-contentful-paint').length > 0) {
          observer.disconnect();
          shown();
        }
      }).observe({ type: 'paint', buffered: true });
    }
    requestAnimationFrame(() => setTimeout(shown, told ? 3000 : 0));
  });
}
