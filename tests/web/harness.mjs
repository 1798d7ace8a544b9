// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// harness.mjs: what the page's tests in a browser share: the tests' server (serve_test.py),
// Debian's Chromium driven by playwright-core, and the report of breaches of the page's policy.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));

// Serves `site` with the tests' entry on a free port. `control(command)` sends a request to
// /.test/ (serve_test.py) and returns its answer, a number.
export async function startServer(site) {
  const server = spawn('python3', [`${here}serve_test.py`, site], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const origin = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the page's server ended with ${code}`)));
    server.stdout.on('data', (text) => {
      const address = /http:\/\/[\d.:]+\//.exec(String(text));
      if (address) resolve(address[0]);
    });
  });
  return {
    origin,
    control: async (command) => Number(await (await fetch(`${origin}.test/${command}`)).text()),
    stop: () => server.kill(),
  };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [
      '--no-sandbox',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-gpu',
    ],
  });
}

// Every breach of the page's content security policy in `context`, reported as a console
// error from before the page's first line runs: whatever the engine itself says of a breach,
// the event names the directive and what it blocked.
export function reportPolicyBreaches(context) {
  return context.addInitScript(() =>
    document.addEventListener('securitypolicyviolation', (event) =>
      console.error(
        `Content Security Policy: ${event.effectiveDirective} blocked` +
          ` ${event.blockedURI || 'inline'} at ${event.sourceFile}:${event.lineNumber}`,
      ),
    ),
  );
}
