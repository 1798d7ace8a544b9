// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// offline.mjs: keeps the page on the device, so that it plays with the network gone.

// Hands the page to its service worker (sw.js), which keeps one release of it whole after the
// first visit. Where the browser has none, or does not allow one here, the page simply plays
// online. Called once the page is shown and playing (main.mjs): installing a release fetches
// every file again, which must not hold up the page.
export function keepForOffline() {
  if ('serviceWorker' in navigator) {
    keep().catch(() => {});
  }
}

// A page its worker serves asks whether a new release is out, every time it loads: a release
// whose install failed is tried again, and one installed takes over once no page of the old
// release is open.
async function keep() {
  const registration = await navigator.serviceWorker.register('sw.js');
  if (navigator.serviceWorker.controller) {
    await registration.update();
  }
}
