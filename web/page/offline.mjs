// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// offline.mjs: keeps the page on the device, so that it plays with the network gone.

// Hands the page to its service worker (sw.js), which keeps every file of it after the first
// visit. Where the browser has none, or does not allow one here, the page simply plays online.
// It starts once the page's first frame is shown: keeping the files fetches each of them
// again, which must not hold up the page.
export function keepForOffline() {
  if ('serviceWorker' in navigator) {
    requestAnimationFrame(() =>
      setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {})),
    );
  }
}
