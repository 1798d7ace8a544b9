// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker.test.mjs: the page's timers keep the game's time through a busy or hidden page: ticks
// missed while the page could not run come as one, never as a burst, and a stopped timer
// delivers nothing, not even a tick that was already due. The clock and the timeouts are the
// test's own, so what is checked is the order of events, never how fast the machine is. The
// tick schedule is the game's, from its module for Node (KYOSO_NODE_MODULE).
import assert from 'node:assert/strict';
import { beforeEach, mock, test } from 'node:test';

import { loadKyoso } from '../../web/load_kyoso.mjs';
import { Ticker as PageTicker } from '../../web/page/ticker.mjs';

const kyoso = await loadKyoso(process.env.KYOSO_NODE_MODULE);
// The page's timer on the game's schedule, as the page makes it.
class Ticker extends PageTicker {
  constructor(onTick) {
    super(kyoso, onTick);
  }
}

const period = 100;  // ms
let now = 0;  // the page's clock, performance.now()

beforeEach(() => {
  now = 0;
  Object.defineProperty(globalThis, 'performance', {
    value: { now: () => now },
    configurable: true,
  });
  mock.timers.reset();
  mock.timers.enable({ apis: ['setTimeout'] });
});

// `ms` pass a millisecond at a time, each timeout running as it falls due.
function pass(ms) {
  for (let step = 0; step < ms; ++step) {
    now += 1;
    mock.timers.tick(1);
  }
}

// `ms` pass in which no timeout could run, the page busy or hidden and held back by the browser;
// then those that fell due meanwhile run, late, all at once.
function stall(ms) {
  now += ms;
  mock.timers.tick(ms);
}

// `ms` pass inside a handler of the page's own: nothing else runs meanwhile.
function hold(ms) {
  now += ms;
}

test('ticks missed while the page could not run come as one tick, on the period', () => {
  let ticks = 0;
  const ticker = new Ticker(() => ++ticks);
  ticker.start(period);
  stall(5.5 * period);
  assert.equal(ticks, 1, 'five and a half periods held up give one tick, not five');
  pass(0.4 * period);
  assert.equal(ticks, 1, 'the next tick keeps to the period, at six periods from the start');
  pass(0.2 * period);
  assert.equal(ticks, 2);
  ticker.stop();
});

test('a timer stopped by its own tick, or while a tick was due, delivers nothing more', () => {
  let ticks = 0;
  const stopping = new Ticker(() => {
    ++ticks;
    stopping.stop();
  });
  stopping.start(period);
  pass(4 * period);
  assert.equal(ticks, 1, 'the tick that stopped the timer was its last');

  let late = 0;
  const ticker = new Ticker(() => ++late);
  ticker.start(period);
  hold(2 * period);
  ticker.stop();
  pass(3 * period);
  assert.equal(late, 0, 'a stopped timer delivers no tick, even one already due');
});

test('started again, a timer counts its period from the new start', () => {
  let ticks = 0;
  const ticker = new Ticker(() => ++ticks);
  ticker.start(period);
  pass(0.9 * period);
  ticker.start(period);
  pass(0.5 * period);
  assert.equal(ticks, 0, 'the old period, mostly gone, no longer counts');
  pass(0.5 * period);
  assert.equal(ticks, 1);
  ticker.stop();
});
