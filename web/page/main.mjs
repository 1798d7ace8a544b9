// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.mjs: starts the race, its draws seeded by the clock, and keeps the page for offline play.
// The page as it arrived is shown first, its buttons saying they are not ready yet: the program is
// asked for only once it is shown, so that nothing holds up the first and largest paint. A press
// on a button can only be made once the program has bound it, and then it is kept.
await new Promise((shown) => requestAnimationFrame(() => setTimeout(shown)));
const { startRace } = await import('./race_page.mjs');
await startRace();
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();
