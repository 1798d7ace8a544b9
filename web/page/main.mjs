// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// main.mjs: starts the race, its draws seeded by the clock, and keeps the page for offline play.
import { startRace } from './race_page.mjs';

await startRace();
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();
