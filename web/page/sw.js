// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// sw.js: the service worker that keeps one release of the page, so that it plays with the network
// gone after the first visit and never runs files of two releases together. The build fills in
// the release's name and each of its files' SHA-256 (web/release.mjs).
//
// One worker is one release, and the browser's own life cycle of workers does the rest:
// - Install takes a release whole or not at all: every file is fetched past the HTTP cache and
//   checked against its digest before any is kept. A file that fails, arrives cut short or
//   belongs to another release fails the install, which leaves the running release as it was;
//   the browser tries again when a later page asks for an update (offline.mjs).
// - A page under a worker gets every file from that worker's release, never from the network.
// - A new release waits until no page of the old one is open, since it never skips waiting: the
//   switch falls between page loads. Once active it removes the caches of the other releases.
const RELEASE = '@RELEASE@';
const FILES = new Map(Object.entries(@FILES@));

// Named by the scope too, so that two copies of the page on one host keep their own releases.
const SCOPE = self.registration.scope;
const CACHE = `kyoso-${RELEASE} ${SCOPE}`;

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

// A cache of another release of this page: this scope's, or one of 1.1.0's, whose worker named
// no scope.
function isOtherRelease(name) {
  const ofThisPage = name.endsWith(` ${SCOPE}`) || !name.includes(' ');
  return name !== CACHE && name.startsWith('kyoso-') && ofThisPage;
}

self.addEventListener('fetch', (event) => {
  const file = releaseFile(event.request);
  if (file) {
    event.respondWith(fromRelease(file, event.request));
  }
});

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
async function fromRelease(file, request) {
  return (await caches.match(file, { cacheName: CACHE })) ?? fetch(request);
}
