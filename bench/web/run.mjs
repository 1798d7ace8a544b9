// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// run.mjs: what the web page costs beside a bare page (bare.html), and the targets met and
// missed. In one headless Chromium, page and bare page by turns, medians over the rounds: the
// first contentful paint as the browser reports it and the first frame as each page marks it,
// and main-thread processor time per second while wandering and while racing (Chrome DevTools
// Protocol, Performance.getMetrics TaskDuration). Then Lighthouse's mobile run of each, by
// turns: its first and largest contentful paints, total blocking time and performance score, and
// its accessibility, SEO and best-practices scores. Chromium runs as a desktop user's does
// (chromium-as-user).
//
//   node bench/web/run.mjs <built site> <kyoso.cjs> [rounds=4] [seconds=3] [lighthouse runs=5]
// With KYOSO_BENCH_PICK=<lane> the page plays with that lane's runner picked, by its key.
import { execFile, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { screenEmulationMetrics } from 'lighthouse/core/config/constants.js';

import { launchChromium } from '../../tests/web/engines/chromium.mjs';
import { loadKyoso } from '../../web/load_kyoso.mjs';

const [siteArg, moduleArg, ...counts] = process.argv.slice(2);
const [site, moduleFile] = [path.resolve(siteArg), path.resolve(moduleArg)];
// Five of Lighthouse's runs, whose median its authors find twice as steady as one run's.
const [rounds, seconds, lighthouseRuns] = [4, 3, 5].map((or, i) => Number(counts[i] ?? or));
const here = fileURLToPath(new URL('.', import.meta.url));
const chromiumAsUser = `${here}chromium-as-user`;
const require = createRequire(import.meta.url);
const viewport = { width: 1366, height: 768 };
const phone = screenEmulationMetrics.mobile; // the screen of Lighthouse's mobile run

// The game itself gives the bare page the runners' size, first places and wander step at a
// screen's size, the lines they wander between and the timers' periods; its style sheet gives
// the font stack.
const kyoso = await loadKyoso(moduleFile);
const layout = JSON.parse(kyoso.layoutJson());
const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
midEnd.handle({ kind: kyoso.InputKind.Load, row: 0, atMs: 0 });
const font = /font-family:\s*([^;}]+)/.exec(readFileSync(`${site}/index.html`, 'utf8'))[1];
const periods = { wandering: layout.WanderIntervalMs, racing: layout.RaceIntervalMs };
function bareQuery(screen, period) {
  const mapping = kyoso.FieldMapping.Fitting({ width: screen.width, height: screen.height });
  midEnd.fit(screen.width, screen.height);
  // The pictures step across the field from side to side: between the goal and the start where
  // the race runs across the screen, between the first lane and the last where it runs up it.
  const corners = [
    mapping.point(layout.GoalLineX, layout.FieldTop).x,
    mapping.point(layout.StartLineX, layout.FieldBottom).x,
  ];
  const query = new URLSearchParams({
    side: mapping.runnerSide(),
    step: mapping.size(layout.WanderStep, layout.WanderStep).width,
    goal: Math.min(...corners),
    start: Math.max(...corners),
    places: Array.from(midEnd.runnerPlaces()).join(','),
    period,
    font: font.replace(/\s+/g, ' '),
  });
  mapping.delete();
  return query;
}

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
const servers = [await serve(site), await serve(here)];
const pageAddress = servers[0].address;
const bareAddress = (screen, period) =>
  `${servers[1].address}bare.html?${bareQuery(screen, period)}`;

const browser = await launchChromium(chromiumAsUser);

// A fresh profile, so that nothing is cached, at `address`, once its first frame is drawn: the
// times since navigation began of its first contentful paint and of its first frame, and a
// DevTools session on it.
async function open(address) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(address);
  const marked = await page.waitForFunction((names) => {
    const times = names.map((name) => performance.getEntriesByName(name)[0]?.startTime);
    return times.every((time) => time !== undefined) && times;
  }, ['first-contentful-paint', 'first-frame']);
  const [paint, frame] = await marked.jsonValue();
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  return { context, page, paint, frame, devtools };
}

// Main-thread milliseconds per second over `run`, which returns once the span is over.
async function cpu(devtools, run) {
  const taskSeconds = async () => (await devtools.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const start = [await taskSeconds(), performance.now()];
  await run();
  return (((await taskSeconds()) - start[0]) * 1e6) / (performance.now() - start[1]);
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Each figure's values, the page's beside the bare page's.
const figures = { paint: [[], []], frame: [[], []], wandering: [[], []], racing: [[], []] };
let raceMs = 0;
// The page wanders, then runs a whole race, started by Space.
async function playPage() {
  const { context, page, paint, frame, devtools } = await open(pageAddress);
  figures.paint[0].push(paint);
  figures.frame[0].push(frame);
  await wait(500);
  if (process.env.KYOSO_BENCH_PICK) await page.keyboard.press(`Digit${process.env.KYOSO_BENCH_PICK}`);
  figures.wandering[0].push(await cpu(devtools, () => wait(seconds * 1000)));
  await page.keyboard.press('Space');
  figures.racing[0].push(await cpu(devtools, async () => {
    const start = performance.now();
    await page.keyboard.press('Space');
    await page.waitForFunction(
      () => document.getElementById('Command3').getAttribute('aria-disabled') !== 'true',
      null,
      { timeout: 60000, polling: 1000 },
    );
    raceMs = performance.now() - start;
  }));
  await context.close();
}
// The bare page on the period of a phase, for as long as the page spent in it.
async function playBare(phase, ms) {
  const { context, paint, frame, devtools } = await open(bareAddress(viewport, periods[phase]));
  if (phase === 'wandering') {
    figures.paint[1].push(paint);
    figures.frame[1].push(frame);
  }
  await wait(500);
  figures[phase][1].push(await cpu(devtools, () => wait(ms)));
  await context.close();
}
for (let round = 0; round < rounds; ++round) {
  // The page loads first in one round, the bare page in the next.
  if (round % 2 === 1) await playBare('wandering', seconds * 1000);
  await playPage();
  if (round % 2 === 0) await playBare('wandering', seconds * 1000);
  await playBare('racing', raceMs);
}
await browser.close();

// Lighthouse's mobile run, in a Chromium of its own each time: page, bare, bare, page, page...
const lighthouse = async (address) => {
  const cli = require.resolve('lighthouse/cli/index.js');
  const { stdout } = await promisify(execFile)(process.execPath, [cli, address, '--quiet',
    '--output=json', '--output-path=stdout', '--chrome-flags=--headless=new --no-sandbox'],
  { env: { ...process.env, CHROME_PATH: chromiumAsUser }, maxBuffer: 1 << 28 });
  return JSON.parse(stdout);
};
const reports = [[], []];
for (let run = 0; run < 2 * lighthouseRuns; ++run) {
  const bare = (run % 2 === 0) !== (Math.floor(run / 2) % 2 === 0);
  reports[+bare].push(await lighthouse(bare ? bareAddress(phone, periods.wandering) : pageAddress));
}
for (const { server } of servers) server.kill();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = (sorted.length - 1) / 2;
  return (sorted[Math.floor(middle)] + sorted[Math.ceil(middle)]) / 2;
};
const audit = (id) => reports.map((runs) => runs.map((lhr) => lhr.audits[id].numericValue));
const score = (id) =>
  reports.map((runs) => runs.map((lhr) => Math.round(lhr.categories[id].score * 100)));
const atMost = (limit) => [`at most ${limit.toFixed(2)} x`, (page, bare) => page / bare <= limit];
const is100 = ['100', (page) => page === 100];
const atMostMs = (limit) => [`at most ${limit} ms`, (page) => page <= limit];
// Each figure under the run that measures it: its name, unit, values, target and verdict, and
// how it is measured.
const sections = [
  [`In headless Chromium at ${viewport.width} by ${viewport.height}, a fresh profile each time, ` +
    `page and bare page by turns, medians of ${rounds} rounds:`, [
    ['first contentful paint', 'ms', figures.paint, atMost(1.1),
      'since navigation, as the browser reports it (paint timing)'],
    ['first frame', 'ms', figures.frame, ['no target'],
      'since navigation, as each page marks it (performance.mark)'],
    ['processor time, wandering', 'ms/s', figures.wandering, atMost(1.1),
      `main thread's per second over ${seconds} s; the bare page steps on the ` +
      `${periods.wandering} ms period`],
    ['processor time, racing', 'ms/s', figures.racing, atMost(1.1),
      'main thread\'s per second over a whole race; the bare page steps on the ' +
      `${periods.racing} ms period as long`],
  ]],
  [`Lighthouse's mobile run (a throttled phone of ${phone.width} by ${phone.height}), page and ` +
    `bare page by turns, medians of ${lighthouseRuns} runs each:`, [
    ['Lighthouse first contentful paint', 'ms', audit('first-contentful-paint'), atMost(1.3)],
    ['Lighthouse largest contentful paint', 'ms', audit('largest-contentful-paint'), atMost(1.3)],
    ['Lighthouse total blocking time', 'ms', audit('total-blocking-time'), atMostMs(50),
      'each task\'s time beyond 50 ms from first paint to interactive, ' +
        'on a phone four times slower'],
    ['Lighthouse performance', '', score('performance'), is100],
    ['Lighthouse accessibility', '', score('accessibility'), is100],
    ['Lighthouse SEO', '', score('seo'), is100],
    ['Lighthouse best practices', '', score('best-practices'),
      ['no lower than bare', (page, bare) => page >= bare]],
  ]],
];

const { side, step } = Object.fromEntries(bareQuery(viewport, 0));
console.log(`kyoso's page beside a bare page whose eight pictures of ${side} px step ${step} px ` +
  `(a runner's size and step at ${viewport.width} by ${viewport.height})`);
const shown = (value, unit) => (unit ? `${value.toFixed(1)} ${unit}` : `${value}`).padStart(11);
for (const [run, rows] of sections) {
  console.log(run);
  for (const [name, unit, values, [target, met], how] of rows) {
    const [page, bare] = values.map(median);
    const verdict = met ? `${target}: ${met(page, bare) ? 'met' : 'MISSED'}` : target;
    console.log(`  ${name.padEnd(35)} kyoso ${shown(page, unit)}  bare ${shown(bare, unit)}  ` +
      `ratio ${bare ? (page / bare).toFixed(2) : '-'}  ${verdict}${how ? `\n      ${how}` : ''}`);
  }
}
// What lowered a score in a first run, and the page's audits of its texts and buttons on a phone.
for (const [who, [lhr]] of [['kyoso', reports[0]], ['bare', reports[1]]]) {
  for (const category of ['accessibility', 'seo', 'best-practices']) {
    const failed = lhr.categories[category].auditRefs.filter((ref) => ref.weight > 0)
      .map((ref) => ref.id).filter((id) => (lhr.audits[id].score ?? 1) < 1);
    if (failed.length) console.log(`  ${who}, ${category}, audits failed: ${failed.join(', ')}`);
  }
}
for (const id of ['font-size', 'target-size']) {
  const { title, score: passed, scoreDisplayMode, displayValue } = reports[0][0].audits[id];
  const result = scoreDisplayMode === 'notApplicable' ? 'not applicable'
    : passed === 1 ? 'passed' : 'FAILED';
  console.log(`  kyoso, Lighthouse ${id} (${title}): ${result}` +
    `${displayValue ? `, ${displayValue}` : ''}`);
}
