// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// release.mjs: makes the page's folder one release: names every file of it by one content hash
// and writes the service worker that installs the release whole, carrying that name and each
// file's SHA-256.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Writes `site`/sw.js from the worker's source at `workerSource`. The name covers the worker's
// source as well as every other file, so that a new release is always a new worker, byte for
// byte, which the browser installs afresh. Returns the release's name.
export function stampRelease(site, workerSource) {
  const worker = readFileSync(workerSource, 'utf8');
  const files = Object.fromEntries(
    readdirSync(site)
      .filter((file) => file !== 'sw.js')
      .sort()
      .map((file) => [file, sha256(readFileSync(join(site, file)))]),
  );
  const release = sha256(JSON.stringify([worker, files])).slice(0, 16);
  const filled = { RELEASE: release, FILES: JSON.stringify(files, null, 2) };
  writeFileSync(
    join(site, 'sw.js'),
    worker.replace(/@(RELEASE|FILES)@/g, (_, key) => filled[key]),
  );
  return release;
}
