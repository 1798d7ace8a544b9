// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker.mjs: the page's repeating timers, which keep the game's time.

// Calls `onTick` every period: each tick is due a whole period after the one before, however
// late the last one came, so the race's tenth of a second neither wobbles nor drifts. Ticks
// missed while the page was busy or hidden come as one; once stopped, or started again, it
// delivers nothing, not even a tick already due.
export class Ticker {
  #onTick;
  #period = 0;
  #due = 0;
  #timeout = 0;

  constructor(onTick) {
    this.#onTick = onTick;
  }

  // The period in milliseconds while it runs, 0 while stopped.
  get period() {
    return this.#period;
  }

  start(period) {
    this.stop();
    this.#period = period;
    this.#due = performance.now() + period;
    this.#wait();
  }

  stop() {
    clearTimeout(this.#timeout);
    this.#period = 0;
  }

  #wait() {
    this.#timeout = setTimeout(() => this.#fire(), Math.max(0, this.#due - performance.now()));
  }

  #fire() {
    const now = performance.now();
    if (now >= this.#due) {
      this.#due += this.#period * (Math.floor((now - this.#due) / this.#period) + 1);
      this.#wait();
      // Last, so that a tick which stops this timer also stops the wait just set.
      this.#onTick();
    } else {
      this.#wait();
    }
  }
}
