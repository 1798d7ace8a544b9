// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// test_server.mjs: starts the page's test server (serve_test.py) on a free port of its own, and
// cuts the network off and restores it there: the same "network gone" for every engine.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const serveTest = fileURLToPath(new URL('serve_test.py', import.meta.url));

// Serves `site`; resolves to { origin, setOffline(offline), close() }.
export async function startTestServer(site) {
  const server = spawn('python3', [serveTest, site], { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = () => server.kill();
  process.on('exit', stop);
  const origin = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the page's server ended with ${code}`)));
    server.stdout.on('data', (text) => {
      const address = /http:\/\/[\d.:]+\//.exec(String(text));
      if (address) resolve(address[0]);
    });
  });
  return {
    origin,
    // From now on every request but this switch's is cut off unanswered, or answered again.
    async setOffline(offline) {
      const answer = await fetch(`${origin}test-network/${offline ? 'offline' : 'online'}`);
      if (answer.status !== 204) throw new Error(`the network switch answered ${answer.status}`);
    },
    close() {
      stop();
      process.off('exit', stop);
    },
  };
}
