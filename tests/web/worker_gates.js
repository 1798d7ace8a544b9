// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// worker_gates.js: put before the page's worker (web/page/sw.js) in the releases the update test
// makes, and nowhere else: gates at which a worker waits for the test server (serve_test.py holds
// and opens them), so that the test sets the moments of a handover between releases.
// - A page that posts 'test-busy' keeps its worker busy: the worker waits until no page is left
//   under it, passes test-gate-alone, then waits at test-gate-busy.
// - Every answer to a navigation waits at test-gate-answer, then until the worker is busy no more:
//   the answer always goes after the worker's other work has ended.
let busy = Promise.resolve();

self.addEventListener('message', (event) => {
  if (event.data === 'test-busy') {
    busy = busyUntilOpened().catch(() => {});
    event.waitUntil(busy);
  }
});

async function busyUntilOpened() {
  while ((await self.clients.matchAll({ type: 'window' })).length > 0) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  await fetch('test-gate-alone');
  await fetch('test-gate-busy');
}

const respondWithoutGate = FetchEvent.prototype.respondWith;
FetchEvent.prototype.respondWith = function respondWith(response) {
  const gate =
    this.request.mode === 'navigate'
      ? fetch('test-gate-answer').catch(() => {}).then(() => busy)
      : null;
  return respondWithoutGate.call(this, gate ? gate.then(() => response) : response);
};
