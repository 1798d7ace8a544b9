// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// test_recorder.js: the page's faults as its tests hear them, in every engine alike. The test
// server loads it first in the page's <head>, from a file of its own, so that a strict content
// policy allows it; it records every uncaught error, failed load, unhandled rejection, console
// error and content-policy violation. The records live in the tab's session storage, so that
// they outlast a reload; a test reads them back with `kyosoRecorded()`.
(() => {
  const key = 'kyoso-test-recorded';
  const recorded = () => JSON.parse(sessionStorage.getItem(key) || '[]');
  const record = (kind, text) => {
    sessionStorage.setItem(key, JSON.stringify([...recorded(), { kind, text: String(text) }]));
  };
  // In the capture phase, which also hears a script, style or picture that failed to load.
  addEventListener(
    'error',
    (event) => {
      if (event instanceof ErrorEvent) {
        record('error', `${event.message} (${event.filename}:${event.lineno})`);
      } else {
        const { tagName, src, href } = event.target;
        record('error', `${tagName} failed to load: ${src || href}`);
      }
    },
    true,
  );
  addEventListener('unhandledrejection', (event) => {
    record('error', `unhandled rejection: ${event.reason} ${event.reason?.stack ?? ''}`);
  });
  document.addEventListener(
    'securitypolicyviolation',
    (event) => {
      const where = `${event.sourceFile || event.documentURI}:${event.lineNumber}`;
      record('violation', `${event.effectiveDirective} blocked ${event.blockedURI} (${where})`);
    },
    true,
  );
  const consoleError = console.error;
  console.error = (...words) => {
    record('error', `console.error: ${words.join(' ')}`);
    consoleError.apply(console, words);
  };
  window.kyosoRecorded = recorded;
})();
