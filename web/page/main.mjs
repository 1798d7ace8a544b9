// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.mjs: starts the race, its draws seeded by the clock, and keeps the page for offline play.
// The page as it arrived is shown first: the program is asked for only once it is, so that
// nothing holds up the first frame.
await new Promise((shown) => requestAnimationFrame(() => setTimeout(shown)));
const { startRace } = await import('./race_page.mjs');
await startRace();
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();
