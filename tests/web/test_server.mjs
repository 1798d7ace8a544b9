// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// test_server.mjs: starts the page's test server (serve_test.py) on a free port of its own, and
// steers it: cuts the network off and restores it there, the same "network gone" for every
// engine, and deploys and breaks releases of the page.
import { fileURLToPath } from 'node:url';

import { start, stop } from './child_processes.mjs';

const serveTest = fileURLToPath(new URL('serve_test.py', import.meta.url));

// Serves `site`; resolves to { origin, control(command), setOffline(offline), close() }.
export async function startTestServer(site) {
  const server = start('python3', [serveTest, site], { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the page's server ended with ${code}`)));
    server.stdout.on('data', (text) => {
      const address = /http:\/\/[\d.:]+\//.exec(String(text));
      if (address) resolve(address[0]);
    });
  });
  // Sends `command` to the server's /.test/ (serve_test.py); resolves to its answer, as JSON.
  const control = async (command) => {
    const answer = await fetch(`${origin}.test/${command}`);
    if (!answer.ok) throw new Error(`the test server answered ${answer.status} to ${command}`);
    return JSON.parse(await answer.text());
  };
  return {
    origin,
    control,
    // From now on every request but the server's commands is cut off unanswered, or answered
    // again.
    setOffline: (offline) => control(offline ? 'offline' : 'online'),
    close: () => stop(server),
  };
}
