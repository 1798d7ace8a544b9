// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// ticker.mjs: the page's repeating timers, on the game's own tick schedule.

// Calls `onTick` every period: each tick is due a whole period after the one before, however
// late the last one came, so the race's tenth of a second neither wobbles nor drifts. Ticks
// missed while the page was busy or hidden come as one; once stopped, or started again, it
// delivers nothing, not even a tick already due. When ticks fall due is the game's tick schedule
// (from `kyoso`, the loaded module); this only wakes the page at those times.
export class Ticker {
  #onTick;
  #schedule;
  #period = 0;
  #timeout = 0;

  constructor(kyoso, onTick) {
    this.#onTick = onTick;
    this.#schedule = new kyoso.TickSchedule();
  }

  // The period in milliseconds while it runs, 0 while stopped.
  get period() {
    return this.#period;
  }

  start(period) {
    this.stop();
    this.#period = period;
    this.#schedule.start(period, performance.now());
    this.#wait();
  }

  stop() {
    clearTimeout(this.#timeout);
    this.#schedule.stop();
    this.#period = 0;
  }

  #wait() {
    this.#timeout = setTimeout(() => this.#fire(), this.#schedule.wait(performance.now()));
  }

  #fire() {
    const due = this.#schedule.takeDue(performance.now());
    this.#wait();
    // Last, so that a tick which stops this timer also stops the wait just set.
    if (due) {
      this.#onTick();
    }
  }
}
