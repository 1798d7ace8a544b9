// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// figures.mjs: what a test of the page found, printed with its report and kept in a file of its
// own for the check's summary.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// Prints `lines` and keeps them as the figures of `name`, in the folder KYOSO_FIGURES names (the
// build's figures/, as CTest runs the test), in place of those of an earlier run.
export function keepFigures(name, lines) {
  console.log(lines.join('\n'));
  const folder = process.env.KYOSO_FIGURES;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${name}.txt`), `${lines.join('\n')}\n`);
}
