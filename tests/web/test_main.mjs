// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// test_main.mjs: the page's entry for its tests, served in place of main.mjs by serve_test.py
// and nowhere else: the race as the page plays it, with the random draws the test scripts and a
// window onto the game's state.
import { startRace } from './race_page.mjs';

// Uniform draws handed out in turn, round and round; 0 (a roll that neither moves nor turns a
// runner) until a test scripts some, through kyosoTest below or, where a test has no hold on the
// page's script (a screen reader's), in the address: ?draws=0.85,0.95,...
let script = (new URLSearchParams(location.search).get('draws') ?? '')
  .split(',')
  .filter(Boolean)
  .map(Number);
let drawn = 0;

const race = await startRace({
  random: (kyoso) => {
    const Scripted = kyoso.RandomSource.extend('RandomSource', {
      ReseedFromClock() {},
      NextUniform() {
        return script.length === 0 ? 0 : script[drawn++ % script.length];
      },
    });
    return new Scripted();
  },
});
const { keepForOffline } = await import('./offline.mjs');
keepForOffline();

window.kyosoTest = {
  script(uniforms) {
    script = uniforms;
    drawn = 0;
  },
  state: () => race.midEnd.state,
  // The row of the button the mid-end keeps the focus on.
  focus: () => race.midEnd.focus(),
};
