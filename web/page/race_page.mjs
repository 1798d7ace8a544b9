// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_page.mjs: the race on a web page. The page arrives drawn, every item at its place (the
// build lays it out in CSS from the game's layout); the game and its mid-end run in WebAssembly
// (kyoso.mjs). This module only hands every press, and the time, to the mid-end, wakes it when it
// asks, and shows what it says.

// Binds the page's buttons, loads the game, raises Load and plays until the page closes; a press
// made while the game loads takes effect once it is ready. `options.random`, given the
// loaded module, makes the game's source of random draws; by default the clock seeds them.
// Returns the running race: { kyoso, midEnd }.
export async function startRace(options = {}) {
  const race = new RacePage();
  const { default: createKyoso } = await import('./kyoso.mjs');
  const kyoso = await createKyoso();
  race.start(kyoso, options.random ? options.random(kyoso) : new kyoso.ClockSeededRandom());
  return race;
}

// Each bit set in `bits`, from the lowest, for rows 0 to `count` - 1.
function* rowsOf(bits, count) {
  for (let row = 0; row < count; ++row) {
    if (bits & (1 << row)) yield row;
  }
}

// The items of one table of the layout, by row.
const tableOf = (field, table) => [...field.querySelectorAll(`[data-table="${table}"]`)];

class RacePage {
  // The presses made before the game is ready, by button row, in order.
  #waiting = [];
  // The page's one alarm, set for when the mid-end next needs waking.
  #alarm = 0;

  constructor() {
    this.field = document.getElementById('field');
    this.announcer = document.getElementById('announcer');
    this.buttons = tableOf(this.field, 'Buttons');
    this.results = tableOf(this.field, 'ResultBoxes');
    this.runners = [...this.field.querySelectorAll('.runner')];
    this.buttons.forEach((button, row) =>
      button.addEventListener('click', () => this.#press(row)),
    );
    // A tap or click beside the buttons leaves the focus where Space plays on.
    addEventListener('pointerup', () => this.#focusLiveButton());
    // Nor does Tab take the focus away: with one button to press, Tab has nowhere to go, and left
    // to itself it would carry the focus out of the page, where Space and Enter no longer play.
    addEventListener('keydown', (event) => {
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        this.#focusLiveButton();
      }
    });
    // The buttons take presses from now on, and show it.
    document.documentElement.classList.remove('waiting');
  }

  // Starts the game, laid out for the page's field, and plays the presses made meanwhile.
  start(kyoso, random) {
    this.kyoso = kyoso;
    this.midEnd = new kyoso.MidEnd(random);
    this.#fit();
    addEventListener('resize', () => this.#fit());
    this.#handle(kyoso.InputKind.Load, 0);
    for (const row of this.#waiting) {
      this.#handle(kyoso.InputKind.Press, row);
    }
    this.#waiting = null;
    // Once the first frame is laid out and painted.
    requestAnimationFrame(() => setTimeout(() => performance.mark('first-frame')));
  }

  #press(row) {
    if (this.#waiting) {
      this.#waiting.push(row);
    } else {
      this.#handle(this.kyoso.InputKind.Press, row);
    }
  }

  // The field's items stand where the page's style sheet puts them, which is where the mid-end
  // lays them out; the runners, which move, stand where the mid-end says.
  #fit() {
    this.midEnd.fit(this.field.clientWidth, this.field.clientHeight);
    this.#placeRunners(~0);
  }

  // Hands an input to the mid-end and shows what it changed, in an order a screen reader follows:
  // what a button will say before the focus comes to it.
  #handle(kind, row) {
    const midEnd = this.midEnd;
    const changed = midEnd.handle({ kind, row, atMs: performance.now() });
    this.#placeRunners(changed.runners);
    for (const place of rowsOf(changed.results, this.results.length)) {
      this.results[place].textContent = midEnd.result(place);
    }
    for (const i of rowsOf(changed.runnerDescriptions, this.runners.length)) {
      this.runners[i].setAttribute('aria-description', midEnd.runnerDescription(i));
    }
    for (const b of rowsOf(changed.buttonDescriptions, this.buttons.length)) {
      this.buttons[b].setAttribute('aria-description', midEnd.buttonDescription(b));
    }
    for (const b of rowsOf(changed.enabled, this.buttons.length)) {
      this.buttons[b].disabled = !midEnd.enabled(b);
    }
    if (changed.announcement) {
      this.announcer.textContent = midEnd.announcement();
    }
    if (changed.focus) {
      this.#focusLiveButton();
    }
    if (changed.wake) {
      clearTimeout(this.#alarm);
      const wakeAt = midEnd.wakeAt();
      if (wakeAt !== Infinity) {
        this.#alarm = setTimeout(
          () => this.#handle(this.kyoso.InputKind.Wake, 0),
          Math.max(0, wakeAt - performance.now()),
        );
      }
    }
  }

  #placeRunners(moved) {
    const places = this.midEnd.runnerPlaces();
    for (const i of rowsOf(moved, this.runners.length)) {
      this.runners[i].style.transform = `translate(${places[2 * i]}px, ${places[2 * i + 1]}px)`;
    }
  }

  // The focus on the button the mid-end says, if it is not there already.
  #focusLiveButton() {
    const live = this.buttons[this.midEnd?.focus() ?? this.buttons.findIndex((b) => !b.disabled)];
    if (live && document.activeElement !== live) {
      live.focus({ preventScroll: true });
    }
  }
}
