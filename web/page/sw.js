// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// sw.js: the service worker that keeps one release of the page, so that it plays with the network
// gone after the first visit and never runs files of two releases together. The build fills in
// the release's name and each of its files' SHA-256 (web/release.mjs).
//
// One worker is one release, and the browser's own life cycle of workers does most of the rest:
// - Install takes a release whole or not at all: every file is fetched past the HTTP cache and
//   checked against its digest before any is kept. A file that fails, arrives cut short or
//   belongs to another release fails the install, which leaves the running release as it was;
//   the browser tries again when a later page asks for an update (offline.mjs).
// - A page gets every file from the release it started on, never from the network.
// - A new release waits until no page of the old one is open, since it never skips waiting: the
//   switch falls between page loads. Once active it removes the caches of the other releases.
// - A page that starts while the new release waits and no page of the old one is open is the
//   first of the new release, though the old worker still answers it. The switch is due:
//   Chromium stops the old worker as soon as it has nothing left to do, and the requests of a
//   page arriving as its worker stops go to the network, which serves the new release. So the
//   old worker answers the page from the new release, to its last file, and keeps busy until the
//   page has arrived.
const RELEASE = '@RELEASE@';
const FILES = new Map(Object.entries(@FILES@));

// Named by the scope too, so that two copies of the page on one host keep their own releases.
const SCOPE = self.registration.scope;
const cacheOf = (release) => `kyoso-${release} ${SCOPE}`;
const CACHE = cacheOf(RELEASE);

// Notes on the pages that started on a release other than that of the worker that answered them,
// each named by its client's id: all that a worker needs to answer every page from the page's
// release, even a worker started afresh. Written only while a release waits; the next release to
// activate removes them with the old releases.
const PAGES = `kyoso-pages ${SCOPE}`;
const pageEntry = (clientId) => `${SCOPE}?page=${encodeURIComponent(clientId)}`;

self.addEventListener('install', (event) => event.waitUntil(install()));

async function install() {
  const files = await Promise.all([...FILES].map(([file, digest]) => fetchWhole(file, digest)));
  // Kept only once every file has arrived whole: a failed install leaves no cache behind.
  try {
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([file, response]) => cache.put(file, response)));
  } catch (failure) {
    await caches.delete(CACHE);
    throw failure;
  }
}

async function fetchWhole(file, digest) {
  const response = await fetch(file, { cache: 'reload' });
  if (!response.ok) {
    throw new Error(`${file}: ${response.status} ${response.statusText}`);
  }
  const bytes = await response.clone().arrayBuffer();
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  if ([...hash].map((byte) => byte.toString(16).padStart(2, '0')).join('') !== digest) {
    throw new Error(`${file} is not the file of release ${RELEASE}`);
  }
  return [file, response];
}

// Once active, no page of another release is open: the pages it takes over are those no worker
// serves, a first visit's, which have loaded all they run from the network before asking for a
// worker (after their first frame). Taken at once, they play on offline.
self.addEventListener('activate', (event) =>
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter(isOtherRelease).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  ),
);

// A cache of another release of this page, or the notes on pages: this scope's, or one of
// 1.1.0's, whose worker named no scope.
function isOtherRelease(name) {
  const ofThisPage = name.endsWith(` ${SCOPE}`) || !name.includes(' ');
  return name !== CACHE && name.startsWith('kyoso-') && ofThisPage;
}

self.addEventListener('fetch', (event) => {
  const file = releaseFile(event.request);
  if (file) {
    event.respondWith(answer(event, file));
  }
});

async function answer(event, file) {
  if (event.request.mode !== 'navigate') {
    return fromRelease(await releaseOfPage(event.clientId), file, event.request);
  }
  const page = event.resultingClientId;
  const release = await releaseForNewPage(page);
  const response = await fromRelease(release, file, event.request);
  return release === RELEASE ? response : openUntilArrived(response, page);
}

// The release a page starting now runs: the release installed last if it waits and no page of
// this worker's release is open, else this worker's. A page started on the waiting release is
// noted.
async function releaseForNewPage(page) {
  const next = self.registration.waiting && (await lastInstalled());
  if (!next || next === RELEASE || (await releasesOfOpenPages()).includes(RELEASE)) {
    return RELEASE;
  }
  await note(pageEntry(page), next);
  return next;
}

// The release the page `page` started on. Looked up for each file, since a worker may stop
// between two and start afresh.
async function releaseOfPage(page) {
  return (page && (await noted(pageEntry(page)))) || RELEASE;
}

// The releases of the pages this worker serves, one for each; the page starting now is not
// among them.
async function releasesOfOpenPages() {
  const pages = await self.clients.matchAll({ type: 'window' });
  return Promise.all(pages.map((page) => releaseOfPage(page.id)));
}

// The release installed last: that of the newest of this page's release caches, which the
// browser lists in the order they were made, and an install keeps only whole.
async function lastInstalled() {
  const releases = (await caches.keys())
    .filter((name) => name.startsWith('kyoso-') && name.endsWith(` ${SCOPE}`) && name !== PAGES)
    .map((name) => name.slice('kyoso-'.length, -` ${SCOPE}`.length));
  return releases.at(-1);
}

async function note(entry, text) {
  await (await caches.open(PAGES)).put(entry, new Response(text));
}

async function noted(entry) {
  return (await caches.match(entry, { cacheName: PAGES }))?.text();
}

// `response` whole, but its end held back until the page `page` has arrived, at most ten seconds:
// an answer under way keeps this worker on. No page of this worker's release is open, so
// Chromium would stop it as soon as it had answered, and a page that arrives as its worker stops
// sends the rest of its requests to the network. (Firefox keeps the worker on anyway; and its
// clients.get does not wait for a page still arriving.)
async function openUntilArrived(response, page) {
  const body = await response.arrayBuffer();
  const arrived = Promise.race([self.clients.get(page), pause(10000)]);
  const stream = new ReadableStream({
    async start(controller) {
      controller.enqueue(new Uint8Array(body));
      await arrived;
      controller.close();
    },
  });
  const { status, statusText, headers } = response;
  return new Response(stream, { status, statusText, headers });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The file of the release that `request` asks for, or nothing: the page's folder and its
// index.html are one page, and a query names the same file.
function releaseFile(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || !url.href.startsWith(SCOPE)) {
    return null;
  }
  const file = url.pathname.slice(new URL(SCOPE).pathname.length) || 'index.html';
  return FILES.has(file) ? file : null;
}

// From the network only if the release's cache is gone from under its worker (the site's data
// cleared by hand): the page then loads from the network as on a first visit.
async function fromRelease(release, file, request) {
  return (await caches.match(file, { cacheName: cacheOf(release) })) ?? fetch(request);
}
