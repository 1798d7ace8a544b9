// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// update.test.mjs: a new release of the page takes over whole, between two page loads, however
// its deploy goes and however quickly a player comes back. Release 1 is visited; release 2 is
// deployed with one of its files failing, then healed; the page is closed and opened again at
// once while release 2 waits, at the moment the browser hands over from one release to the
// next; it is visited again, then played offline. At every step every file the page received
// comes from one release, told apart by its bytes, and the page plays a round by the keyboard.
// The test prints its record: which release each file came from at each step, whether the
// page's worker or the network sent them, and which releases the browser keeps.
//
// Run by CTest (tests/web/CMakeLists.txt), once per engine, as
//   KYOSO_ENGINE=<chromium|firefox> KYOSO_SITE=<built site> node --test tests/web/update.test.mjs
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { after, before, test } from 'node:test';

import { stampRelease } from '../../web/release.mjs';
import { launchEngine } from './engines/engines.mjs';
import { keepFigures } from './figures.mjs';
import { startTestServer } from './test_server.mjs';

const engineName = process.env.KYOSO_ENGINE ?? 'chromium';

// The page's worker, behind the gates with which the test sets the moments of a handover
// (worker_gates.js): the test's releases carry them, the built page does not.
const workerParts = ['worker_gates.js', '../../web/page/sw.js'].map((part) =>
  readFileSync(new URL(part, import.meta.url), 'utf8'),
);

// The files the page runs: each must come, at every step, from the step's release.
const Runs = ['index.html', 'main.mjs', 'race_page.mjs', 'kyoso.mjs', 'kyoso.wasm',
  'offline.mjs', 'runners.png'];

// Release 2 is release 1 with every file changed as its format allows without changing what it
// does, so that a file's bytes tell its release. The worker, sw.js, is written anew for it.
const Release2Marks = {
  '.mjs': '\n// release 2\n',
  '.css': '\n/* release 2 */\n',
  '.html': '\n<!-- release 2 -->\n',
  '.webmanifest': '\n',
  '.png': 'release 2',  // after the image's end, where decoders stop reading
  // A custom section, which the engine skips: id 0, 9 bytes of a 7-byte name and its content.
  '.wasm': Buffer.from([0, 9, 7, ...Buffer.from('release'), ...Buffer.from('2')]),
};

// How a deploy goes wrong, one file of release 2 at a time: the file fails to load; it is still
// the release before's, as from a server or cache not yet updated; it is cut off halfway.
const BrokenDeploys = [
  { file: 'race_page.mjs', how: 'error', says: 'answers 503' },
  { file: 'kyoso.wasm', how: 'stale', says: 'is still release 1\'s' },
  { file: 'kyoso.mjs', how: 'cut', says: 'is cut off halfway' },
];

const Laptop = { width: 1366, height: 768 };

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let folder;
let server;
let engine;
const releases = [];  // [{ number, name, site, digests: { file: SHA-256 as served } }]

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'kyoso-releases-'));
  server = await startTestServer(process.env.KYOSO_SITE);
  const workerSource = join(folder, 'sw.js');
  writeFileSync(workerSource, workerParts.join('\n'));
  for (const number of [1, 2]) {
    const site = join(folder, `release-${number}`);
    cpSync(process.env.KYOSO_SITE, site, { recursive: true });
    if (number === 2) {
      for (const file of readdirSync(site).filter((f) => f !== 'sw.js')) {
        appendFileSync(join(site, file), Release2Marks[extname(file)]);
      }
    }
    const name = stampRelease(site, workerSource);
    // As served: the test's server puts the tests' entry in place of main.mjs.
    await server.control(`serve?site=${encodeURIComponent(site)}`);
    const digests = {};
    for (const file of readdirSync(site)) {
      digests[file] = sha256(Buffer.from(await (await fetch(server.origin + file)).arrayBuffer()));
    }
    releases.push({ number, name, site, digests });
  }
  const [one, two] = releases;
  for (const file of Object.keys(one.digests)) {
    assert.notEqual(one.digests[file], two.digests[file], `${file} is the same in both releases`);
  }
  engine = await launchEngine(engineName);
});

after(async () => {
  await engine?.close();
  server?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The release a file received came from, by its bytes: its number, or '?' for neither.
function releaseOf(file, bytes) {
  const digest = sha256(bytes);
  return String(releases.find((release) => release.digests[file] === digest)?.number ?? '?');
}

// The releases whose caches the page's origin holds, by number, and any other cache by its name
// but the worker's notes on the pages of a release that waits.
async function cachedReleases(page) {
  const names = await page.evaluate(() => caches.keys());
  return names
    .filter((name) => !name.startsWith('kyoso-pages '))
    .map(
      (name) => releases.find((release) => name.startsWith(`kyoso-${release.name} `))?.number ?? name,
    );
}

async function waitFor(what, condition, timeout = 20000) {
  for (const start = Date.now(); !(await condition()); ) {
    assert.ok(Date.now() - start < timeout, `waited ${timeout} ms for ${what}`);
    await sleep(50);
  }
}

// Until a request is waiting at the server's gate `gate` (worker_gates.js).
const atGate = (gate) =>
  waitFor(`a worker at ${gate}`, async () => (await server.control(`held?file=${gate}`)) > 0);

const workers = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
      installing: Boolean(registration?.installing),
      waiting: Boolean(registration?.waiting),
    };
  });

// A round by the Space bar alone: line up, race, and all eight arrive in one tick, in lane order.
async function playRound(page) {
  const results = () =>
    page.evaluate(() => window.kyosoTest.state().window.Label16.map((label) => label.Caption));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
  await page.press('Space');
  await page.evaluate(() => window.kyosoTest.script([0.95]));
  await page.press('Space');
  await page.waitFor(
    () => document.getElementById('Command3').getAttribute('aria-disabled') !== 'true',
  );
  assert.deepEqual(await results(), ['1', '2', '3']);
  await page.press('Space');
  assert.deepEqual(await results(), ['', '', '']);
}

// Who sent `files`: 'worker', 'network', or the worker but for the files named.
function sender(files, requested) {
  const fromNetwork = files.filter((file) => requested.has(file)).sort();
  if (fromNetwork.length === 0) return 'worker';
  return fromNetwork.length === files.length ? 'network' : `worker, network: ${fromNetwork.join(' ')}`;
}

function printRecord(record) {
  const files = [...new Set(record.flatMap((row) => Object.keys(row.files)))].sort();
  const columns = [`step (${engineName})`, ...files, 'served by', 'kept'];
  const rows = record.map((row) => [
    row.step,
    ...files.map((file) => String(row.files[file] ?? '-')),
    row.servedBy,
    row.caches.join(' '),
  ]);
  const widths = columns.map((column, c) =>
    Math.max(column.length, ...rows.map((row) => row[c].length)),
  );
  const line = (cells) => `| ${cells.map((cell, c) => cell.padEnd(widths[c])).join(' | ')} |`;
  const rule = line(widths.map((width) => '-'.repeat(width)));
  keepFigures(`page_update_${engineName}`, [
    `Which release each file the page received came from (${engineName}), and the releases kept:`,
    line(columns),
    rule,
    ...rows.map(line),
  ]);
}

test('a new release takes over whole, between page loads, however its deploy goes', async () => {
  const [one, two] = releases;
  const profile = await engine.openProfile(Laptop);
  const faults = [];
  const record = [];
  let page;
  const open = async () => {
    page = await profile.open();
    page.record();
  };
  const close = async () => {
    faults.push(...(await page.faults()));
    await page.close();
  };
  // Loads the page, records where each file it received came from, checks that every file comes
  // from `release`, sent as `servedBy` says (where it says), and plays a round.
  const step = async (name, load, release, servedBy) => {
    await load();
    const started = await page
      .waitFor(() => window.kyosoTest && performance.getEntriesByName('first-frame').length > 0, null, {
        timeout: 10000,
      })
      .then(() => true, () => false);
    const received = {};  // file: the releases it came from
    const responses = await page.received();
    const requested = new Set(await server.control('requested'));
    for (const { url, bytes } of responses) {
      const file = new URL(url).pathname.slice(1) || 'index.html';
      if (file.startsWith('test-')) {
        continue;  // the tests' own files, which the test server adds to every release
      }
      (received[file] ??= new Set()).add(bytes ? releaseOf(file, bytes) : 'unread');
    }
    // A body the driver could not read is a request the page dropped, when the file came whole
    // besides.
    const files = Object.fromEntries(
      Object.entries(received).map(([file, from]) => {
        if (from.size > 1) from.delete('unread');
        return [file, [...from].sort().join('+')];
      }),
    );
    const row = { step: name, files, servedBy: sender(Object.keys(files), requested), caches: [] };
    record.push(row);
    for (const file of Runs) {
      assert.equal(files[file], String(release.number), `${name}: ${file}`);
    }
    assert.deepEqual(new Set(Object.values(files)), new Set([String(release.number)]), name);
    if (servedBy) {
      assert.equal(row.servedBy, servedBy, name);
    }
    assert.ok(started, `${name}: the page has not started`);
    await playRound(page);
    return row;
  };
  // The releases kept once the page's last try to install one has ended, by number.
  const kept = async (row) => {
    await waitFor('a try to install to end', async () => !(await workers(page)).installing);
    row.caches = (await cachedReleases(page)).sort();
    return row.caches;
  };

  try {
    await server.control(`serve?site=${encodeURIComponent(one.site)}`);
    await open();
    // The first visit comes under release 1's worker at once.
    await step('release 1, first visit', () => page.goto(server.origin), one, 'network');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) =>
          navigator.serviceWorker.addEventListener('controllerchange', resolve),
        );
      }
    });
    await kept(record.at(-1));
    let row = await step('release 1 again', () => page.reload(), one, 'worker');
    assert.deepEqual(await kept(row), [1]);

    // Release 2 is out with one file broken, one way after another, each once the tries to
    // install under the one before have ended. The page loads release 1 whole, then asks for an
    // update: each try to install release 2 fails, leaving release 1 as it was and nothing of
    // release 2 behind.
    await server.control(`serve?site=${encodeURIComponent(two.site)}`);
    for (const broken of BrokenDeploys) {
      await server.control(`fail?file=${broken.file}&how=${broken.how}`);
      const name = `release 2 out, its ${broken.file} ${broken.says}`;
      row = await step(name, () => page.reload(), one, 'worker');
      const failures = () => server.control('failures');
      await waitFor('a try to install release 2', async () => (await failures()) > 0);
      assert.deepEqual(await kept(row), [1]);
      // The browser may be trying again by now, but no try can install a broken release.
      assert.equal((await workers(page)).waiting, false);
    }

    // Healed: the page still loads release 1 and plays on while release 2 installs beside it.
    await server.control('heal');
    row = await step('healed', () => page.reload(), one, 'worker');
    await waitFor('release 2 to install', async () => (await workers(page)).waiting);
    assert.deepEqual(await kept(row), [1, 2]);

    // The tab is closed and opened again at once, at the worst moment of the handover. The tab
    // closes while release 1's worker is busy, so that it stays on with no page of release 1
    // left; the page opened again reaches it, and its answer waits while the worker's other work
    // ends; then it goes, and the worker has nothing left to do but this page: Chromium stops it
    // as soon as it can. The page is the first after every page of release 1 has closed, so it
    // is release 2's, whole; release 2 takes over once it closes.
    for (const gate of ['test-gate-alone', 'test-gate-busy', 'test-gate-answer']) {
      await server.control(`hold?file=${gate}`);
    }
    await page.evaluate(() => navigator.serviceWorker.controller.postMessage('test-busy'));
    await close();
    await atGate('test-gate-alone');
    await server.control('release?file=test-gate-alone');
    await open();
    const loading = page.goto(server.origin);
    await atGate('test-gate-answer');
    await server.control('release?file=test-gate-busy');
    await server.control('release?file=test-gate-answer');
    row = await step('closed and opened again at once', () => loading, two);
    assert.deepEqual(await kept(row), [1, 2]);

    await close();
    await open();
    row = await step('next visit', () => page.goto(server.origin), two, 'worker');
    assert.deepEqual(await kept(row), [2]);

    await server.setOffline(true);
    row = await step('offline', () => page.reload(), two, 'worker');
    assert.deepEqual(await kept(row), [2]);
    const asIndex = () => page.goto(`${server.origin}index.html`);
    row = await step('offline, as index.html', asIndex, two, 'worker');
    assert.deepEqual(await kept(row), [2]);
    await close();
    assert.deepEqual(faults, []);
  } finally {
    printRecord(record);
    await server.setOffline(false);
    await profile.close();
  }
});
