// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_page.mjs: the race on a web page. The page arrives drawn, every item at its place (the
// build lays it out in CSS from the game's layout); the game and its mid-end run in WebAssembly
// (kyoso.mjs). This module only hands every press, and the time, to the mid-end, wakes it when it
// asks, and shows what it says.

// Binds the page's buttons at once, so that from now on no press on a button that looks alive is
// lost; then, once the page is shown, loads the game, raises Load and plays until the page
// closes, a press made meanwhile taking effect once the game is ready. `options.random`, given
// the loaded module, makes the game's source of random draws; by default the clock seeds them.
// Returns the running race: { kyoso, midEnd }.
//
// The start goes in steps, each in a task of its own and short, so that the page answers at once
// all the while: the buttons bound, then shown alive; after the first frame, the game's
// WebAssembly asked for beside its module and compiled as it arrives, off the page's thread; the
// module's start, which registers the game's classes; the mid-end made, laid out, loaded, and
// each press made meanwhile.
export async function startRace(options = {}) {
  const race = new RacePage();
  await nextTask();
  race.takePresses();
  // Nothing the first frame does not need comes before it.
  await new Promise((shown) => requestAnimationFrame(() => setTimeout(shown)));
  const wasm = new URL('kyoso.wasm', import.meta.url);
  const compiled = WebAssembly.compileStreaming(fetch(wasm)).catch(async () =>
    // A host that does not serve it as application/wasm: compiled whole once it has arrived.
    WebAssembly.compile(await (await fetch(wasm)).arrayBuffer()),
  );
  const { default: createKyoso } = await import('./kyoso.mjs');
  await nextTask();
  const kyoso = await createKyoso({
    instantiateWasm(imports, started) {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports))
        .then(async (instance) => {
          await nextTask();
          started(instance);
        });
      return {};
    },
  });
  await race.start(kyoso, options.random ?? ((loaded) => new loaded.ClockSeededRandom()));
  return race;
}

// Resumes in a task of its own, after whatever the browser has waiting: a press, a frame.
const nextTask = () => new Promise((resume) => setTimeout(resume));

// Each bit set in `bits`, from the lowest, for rows 0 to `count` - 1.
function* rowsOf(bits, count) {
  for (let row = 0; row < count; ++row) {
    if (bits & (1 << row)) yield row;
  }
}

// The items of one table of the layout, by row.
const tableOf = (field, table) => [...field.querySelectorAll(`[data-table="${table}"]`)];

// Whether `button` can be pressed.
const pressable = (button) => button.getAttribute('aria-disabled') !== 'true';

// Shows `button` as one that can be pressed or not. One that cannot is not disabled, but marked so
// for assistive technology and drawn greyed: a disabled button loses the focus, and Firefox then
// puts it on the page, which a screen reader announces mid-race. It takes no press, and Tab
// passes it by.
function showPressable(button, canPress) {
  if (canPress) {
    button.removeAttribute('aria-disabled');
    button.removeAttribute('tabindex');
  } else {
    button.setAttribute('aria-disabled', 'true');
    button.tabIndex = -1;
  }
}

class RacePage {
  // The presses and picks made before the game is ready, in order, each as [kind, row].
  #waiting = [];
  // The page's one alarm, set for when the mid-end next needs waking.
  #alarm = 0;

  constructor() {
    this.field = document.getElementById('field');
    this.announcer = document.getElementById('announcer');
    this.buttons = tableOf(this.field, 'Buttons');
    this.results = tableOf(this.field, 'ResultBoxes');
    this.pickLines = tableOf(this.field, 'PickLines');
    this.runners = [...this.field.querySelectorAll('.runner')];
    // What is marked with a runner while it is picked: its picture and its lane's number.
    this.marked = [...this.field.querySelectorAll('[data-runner]')];
    this.buttons.forEach((button, row) =>
      button.addEventListener('click', () => {
        if (pressable(button)) this.#take('Press', row);
      }),
    );
    // A click or touch on a runner picks it; the keys 1 to 8, on the top row or the keypad, pick
    // one by its lane, and 0 gives the pick up.
    this.runners.forEach((runner, i) => runner.addEventListener('click', () => this.#take('Pick', i)));
    addEventListener('keydown', (event) => {
      const digit = /^(?:Digit|Numpad)([0-9])$/.exec(event.code)?.[1];
      if (digit && Number(digit) <= this.runners.length && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        this.#take('Pick', Number(digit) - 1);
      }
    });
    this.#keepTheFocus();
  }

  // The page arrives with no button to press: from now on the first scene's can be, and take
  // presses.
  takePresses() {
    for (const button of this.buttons) {
      showPressable(button, button.dataset.enabled === 'true');
      button.removeAttribute('aria-describedby');
    }
    this.#focusLiveButton();
    document.documentElement.classList.remove('waiting');
  }

  // Starts the game, laid out for the page's field, and plays the presses made meanwhile, in
  // order, each in a step of its own: those made during the start join the end of the line.
  async start(kyoso, random) {
    await nextTask();
    const midEnd = new kyoso.MidEnd(random(kyoso));
    await nextTask();
    this.kyoso = kyoso;
    this.midEnd = midEnd;
    this.#fit();
    addEventListener('resize', () => this.#fit());
    await nextTask();
    this.#handle(kyoso.InputKind.Load, 0);
    while (this.#waiting.length > 0) {
      await nextTask();
      const [kind, row] = this.#waiting.shift();
      this.#handle(kyoso.InputKind[kind], row);
    }
    this.#waiting = null;
    // Once the first frame is laid out and painted.
    requestAnimationFrame(() => setTimeout(() => performance.mark('first-frame')));
  }

  // The focus stays on the button the mid-end says, so that Space and Enter always play on: a
  // click anywhere else takes no focus (a touch's mouse events would put it on the page), Tab has
  // nowhere to go with one button to press, and the focus taken anywhere else any other way, a
  // touch on a button that cannot be pressed among them, comes back at once.
  #keepTheFocus() {
    addEventListener('mousedown', (event) => {
      const button = event.target.closest?.('button');
      if (!button || !pressable(button)) event.preventDefault();
    });
    addEventListener('keydown', (event) => {
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        this.#focusLiveButton();
      }
    });
    const comeBack = () => setTimeout(() => this.#focusLiveButton());
    this.field.addEventListener('focusin', (event) => {
      if (event.target !== this.#keptButton()) comeBack();
    });
    this.field.addEventListener('focusout', (event) => {
      if (!this.field.contains(event.relatedTarget)) comeBack();
    });
  }

  // Hands the mid-end an input of `kind` (a name of InputKind), or keeps it until it is ready.
  #take(kind, row) {
    if (this.#waiting) {
      this.#waiting.push([kind, row]);
    } else {
      this.#handle(this.kyoso.InputKind[kind], row);
    }
  }

  // The field's items stand where the page's style sheet puts them, which is where the mid-end
  // lays them out; the runners, which move, stand where the mid-end says.
  #fit() {
    this.midEnd.fit(this.field.clientWidth, this.field.clientHeight);
    this.#placeRunners(~0);
  }

  // Hands an input to the mid-end and shows what it changed.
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
    for (const b of rowsOf(changed.enabled, this.buttons.length)) {
      showPressable(this.buttons[b], midEnd.enabled(b));
    }
    for (const row of rowsOf(changed.pickLines, this.pickLines.length)) {
      this.pickLines[row].textContent = midEnd.pickLine(row);
    }
    if (changed.pick) {
      const pick = String(midEnd.pick());
      for (const element of this.marked) {
        element.classList.toggle('picked', element.dataset.runner === pick);
      }
      this.runners.forEach((runner, i) => runner.setAttribute('aria-pressed', String(i === midEnd.pick())));
    }
    // Said once, by the live region alone.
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

  // The button the mid-end keeps the focus on; before it is loaded, the first scene's.
  #keptButton() {
    return this.buttons[this.midEnd?.focus() ?? this.buttons.findIndex(pressable)];
  }

  // The focus on the kept button, if it is not there already.
  #focusLiveButton() {
    const kept = this.#keptButton();
    if (kept && document.activeElement !== kept) {
      kept.focus({ preventScroll: true });
    }
  }
}
