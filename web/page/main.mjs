// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.mjs: starts the race, its draws seeded by the clock, and keeps the page for offline play.
// The page's buttons take presses as soon as this runs; the rest of the program is asked for only
// once the page is shown, so that nothing holds up the first frame.
import { startRace } from './race_page.mjs';

await startRace();
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();
