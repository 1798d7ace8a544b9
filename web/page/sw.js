// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// sw.js: the service worker that keeps the page, so that it plays with the network gone after
// the first visit. The build fills in the files it keeps and the name of their keep.
const KEEP = 'kyoso-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(KEEP)
      .then((keep) => keep.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

// Older keeps go; the page that registered this worker comes under it at once.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keeps) => Promise.all(keeps.filter((k) => k !== KEEP).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method === 'GET' && new URL(request.url).origin === self.location.origin) {
    event.respondWith(fromNetworkElseKept(request));
  }
});

// The network's answer while there is one, kept for later; the kept answer once there is none.
async function fromNetworkElseKept(request) {
  const keep = await caches.open(KEEP);
  try {
    const response = await fetch(request);
    if (response.ok) {
      await keep.put(request, response.clone());
    }
    return response;
  } catch (offline) {
    const kept = await keep.match(request, { ignoreSearch: true });
    if (kept) {
      return kept;
    }
    throw offline;
  }
}
