// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// run.mjs: what the web page costs beside a bare page (bare.html) with the game's title and one
// label in its fonts that moves eight pictures of the runners' size a runner's step on the same
// periods, side by side in one headless Chromium: time to the first frame laid out and painted,
// and main-thread processor time per second while wandering and while racing
// (Chrome DevTools Protocol, Performance.getMetrics TaskDuration). Prints medians over rounds
// and the game's figure over the bare page's; it measures, it does not judge.
//
//   node bench/web/run.mjs <built site> <kyoso.cjs> [rounds=5] [seconds=3]
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const [siteArg, moduleArg, roundsArg = '5', secondsArg = '3'] = process.argv.slice(2);
const [site, moduleFile] = [path.resolve(siteArg), path.resolve(moduleArg)];
const rounds = Number(roundsArg);
const seconds = Number(secondsArg);
const here = fileURLToPath(new URL('.', import.meta.url));
const viewport = { width: 1366, height: 768 };

// The runners' size, first places and wander step, the lines they wander between and the
// timers' periods, from the game itself; the game's font stack from its style sheet.
const kyoso = await createRequire(import.meta.url)(moduleFile)({
  wasmBinary: readFileSync(moduleFile.replace(/\.cjs$/, '.wasm')),
});
const layout = kyoso.layout();
const mapping = kyoso.FieldMapping.Fitting(viewport);
const side = mapping.size(layout.runnerTwips, layout.runnerTwips).width;
const step = mapping.size(kyoso.WanderStep, kyoso.WanderStep).width;
const goal = mapping.point(kyoso.GoalLineX, 0).x;
const start = mapping.point(kyoso.StartLineX, 0).x;
const game = new kyoso.Game(new kyoso.ClockSeededRandom());
game.OnLoad();
const places = Array.from(game.runnerPlaces(mapping)).join(',');
const wanderPeriod = kyoso.WanderIntervalMs;
const racePeriod = kyoso.RaceIntervalMs;
const font = /font-family:\s*([^;]+);/.exec(readFileSync(`${site}/style.css`, 'utf8'))[1];

const serve = (folder) =>
  new Promise((resolve) => {
    const server = spawn('python3', [`${here}../../web/serve.py`, '--port', '0', folder], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (text) => {
      const address = /http:\/\/[\d.:]+\//.exec(String(text));
      if (address) resolve({ server, address: address[0] });
    });
  });
const gameSite = await serve(site);
const bareSite = await serve(here);
const bare = (period) =>
  `${bareSite.address}bare.html?` +
  new URLSearchParams({ side, step, goal, start, places, period, font: font.replace(/\s+/g, ' ') });

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-gpu'],
});

// A fresh profile, so nothing is cached, at `address`, once its first frame is drawn: the time
// of that frame since navigation began, and a DevTools session on the page.
async function open(address) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('first-frame')[0].startTime);
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  return { context, page, firstFrame, devtools };
}

async function taskSeconds(devtools) {
  const { metrics } = await devtools.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Main-thread milliseconds per second over `run`, which returns once the span is over.
async function cpu(devtools, run) {
  const start = [await taskSeconds(devtools), performance.now()];
  await run();
  const end = [await taskSeconds(devtools), performance.now()];
  return ((end[0] - start[0]) * 1000) / ((end[1] - start[1]) / 1000);
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const figures = { firstFrame: [[], []], wandering: [[], []], racing: [[], []] };
for (let round = 0; round < rounds; ++round) {
  // The game: wander, then a whole race started by Space.
  const kyosoPage = await open(gameSite.address);
  figures.firstFrame[0].push(kyosoPage.firstFrame);
  await wait(500);
  figures.wandering[0].push(await cpu(kyosoPage.devtools, () => wait(seconds * 1000)));
  await kyosoPage.page.keyboard.press('Space');
  let raceMs = 0;
  figures.racing[0].push(
    await cpu(kyosoPage.devtools, async () => {
      const start = performance.now();
      await kyosoPage.page.keyboard.press('Space');
      await kyosoPage.page.waitForFunction(() => !document.getElementById('Command3').disabled, null, {
        timeout: 60000,
        polling: 1000,
      });
      raceMs = performance.now() - start;
    }),
  );
  await kyosoPage.context.close();

  // The bare page, on each period for as long.
  const wanderBare = await open(bare(wanderPeriod));
  figures.firstFrame[1].push(wanderBare.firstFrame);
  await wait(500);
  figures.wandering[1].push(await cpu(wanderBare.devtools, () => wait(seconds * 1000)));
  await wanderBare.context.close();
  const raceBare = await open(bare(racePeriod));
  await wait(500);
  figures.racing[1].push(await cpu(raceBare.devtools, () => wait(raceMs)));
  await raceBare.context.close();
}
await browser.close();
gameSite.server.kill();
bareSite.server.kill();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`web bench at ${viewport.width} by ${viewport.height}, ${rounds} rounds, medians ` +
  `(runner ${side} px, step ${step} px, periods ${wanderPeriod} and ${racePeriod} ms):`);
for (const [name, unit] of [['firstFrame', 'ms'], ['wandering', 'ms/s'], ['racing', 'ms/s']]) {
  const [game, anchor] = figures[name].map(median);
  console.log(`  ${name.padEnd(10)} kyoso ${game.toFixed(2).padStart(7)} ${unit.padEnd(4)}  ` +
    `bare ${anchor.toFixed(2).padStart(7)} ${unit.padEnd(4)}  ratio ${(game / anchor).toFixed(2)}`);
}
