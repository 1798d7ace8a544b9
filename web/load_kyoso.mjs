// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// load_kyoso.mjs: the game's module for Node (kyoso.cjs), loaded with its WebAssembly from beside
// it, as the build's tools, the page's tests and the bench use it.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

// The loaded module at `moduleFile`, an absolute path to kyoso.cjs.
export function loadKyoso(moduleFile) {
  const createKyoso = createRequire(import.meta.url)(moduleFile);
  return createKyoso({ wasmBinary: readFileSync(moduleFile.replace(/\.cjs$/, '.wasm')) });
}
