// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_page.mjs: the race on a web page. The game and its mid-end run in WebAssembly (kyoso.mjs);
// this module only builds the page's items from the layout (layout.mjs), hands every press and
// tick to the mid-end and shows what the mid-end says.
import createKyoso from './kyoso.mjs';
import layout from './layout.mjs';
import { drawCrisp } from './crisp_art.mjs';
import { Ticker } from './ticker.mjs';

// Builds the page's items, raises Load and plays until the page closes. `options.random`, given
// the loaded module, makes the game's source of random draws; by default the clock seeds them.
// Returns the running race: { kyoso, midEnd }.
export async function startRace(options = {}) {
  const kyoso = await createKyoso();
  const random = options.random ? options.random(kyoso) : new kyoso.ClockSeededRandom();
  const race = new RacePage(kyoso, random);
  race.start();
  return race;
}

// Each bit set in `bits`, from the lowest, for rows 0 to `count` - 1.
function* rowsOf(bits, count) {
  for (let row = 0; row < count; ++row) {
    if (bits & (1 << row)) yield row;
  }
}

const css = ([red, green, blue]) => `rgb(${red} ${green} ${blue})`;

class RacePage {
  constructor(kyoso, random) {
    this.kyoso = kyoso;
    this.random = random;
    this.midEnd = new kyoso.MidEnd(random);
    this.field = document.getElementById('field');
    this.announcer = document.getElementById('announcer');
    // The items are made apart from the page and join it once placed: the page lays out its
    // text once, at its place and size.
    this.items = document.createDocumentFragment();
    this.named = new Map();  // every button and label by its name
    this.buttons = layout.Buttons.map((item, row) => this.#button(item, row));
    for (const item of layout.FieldLabels.concat(layout.LaneLabels)) {
      this.#label('div', item);
    }
    this.lines = layout.Lines.map((item) => this.#line(item));
    const headings = layout.PlaceHeadings.map((item) => this.#label('h2', item));
    this.results = layout.ResultBoxes.map((item, place) => {
      const box = this.#label('div', item);
      box.setAttribute('role', 'group');
      box.setAttribute('aria-labelledby', headings[place].id);
      return box;
    });
    // Last, so that the runners pass in front of the labels and lines.
    this.runners = this.#runners();
    this.timers = layout.Timers.map(
      (_, row) => new Ticker(kyoso, () => this.#handle(kyoso.InputKind.Tick, row)),
    );
  }

  // Lays the field out for the viewport, raises Load and shows what the mid-end says.
  start() {
    this.#fit();
    this.field.append(this.items);
    addEventListener('resize', () => this.#fit());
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
    this.#handle(this.kyoso.InputKind.Load, 0);
    // Once the first frame is laid out and painted.
    requestAnimationFrame(() => setTimeout(() => performance.mark('first-frame')));
  }

  #button(item, row) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = item.name;
    button.className = 'item';
    button.textContent = item.caption;
    if (item.spokenName !== item.caption) {
      button.setAttribute('aria-label', item.spokenName);
    }
    button.addEventListener('click', () => this.#handle(this.kyoso.InputKind.Press, row));
    this.items.append(button);
    this.named.set(item.name, button);
    return button;
  }

  #label(tag, item) {
    const label = document.createElement(tag);
    label.id = item.name;
    label.className = 'item';
    label.textContent = item.caption;
    label.style.color = css(item.drawn.text);
    if (item.back.source !== 'None') {
      label.style.background = css(item.drawn.back);
    }
    if (item.border) {
      label.style.borderStyle = 'solid';
      label.style.borderColor = '#000';
    }
    this.items.append(label);
    this.named.set(item.name, label);
    return label;
  }

  #line(item) {
    const line = document.createElement('div');
    line.id = item.name;
    line.className = 'item';
    line.style.background = css(item.colour.rgb);
    line.setAttribute('aria-hidden', 'true');
    this.items.append(line);
    return line;
  }

  #runners() {
    const group = document.createElement('div');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', layout.RunnersSpokenName);
    this.items.append(group);
    return layout.Runners.map((runner, i) => {
      const canvas = document.createElement('canvas');
      canvas.id = `Image1(${i})`;
      canvas.className = 'runner';
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', runner.spokenName);
      const { width, height, rgba } = this.kyoso.runnerArt(i);
      const art = document.createElement('canvas');
      art.width = width;
      art.height = height;
      art.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
      group.append(canvas);
      return { canvas, art };
    });
  }

  // Has the mid-end lay the field out for the viewport, in CSS pixels, and places and sizes every
  // item as it says; the runners are drawn afresh at their new size.
  #fit() {
    const midEnd = this.midEnd;
    const root = document.documentElement;
    midEnd.fit(root.clientWidth, root.clientHeight);
    for (let i = 0; i < midEnd.itemCount(); ++i) {
      const element = this.named.get(midEnd.itemName(i));
      place(element.style, midEnd.itemBox(i));
      const { points, bold } = midEnd.itemFace(i);
      element.style.fontSize = `${points}pt`;
      element.classList.toggle('bold', bold);
      const border = midEnd.itemBorder(i);
      if (border > 0) {
        element.style.borderWidth = `${border}px`;
      }
    }
    this.lines.forEach((line, l) => place(line.style, midEnd.line(l)));
    const side = midEnd.runnerSide();
    const devicePixels = Math.round(side * devicePixelRatio);
    for (const { canvas, art } of this.runners) {
      canvas.style.width = canvas.style.height = `${side}px`;
      canvas.width = canvas.height = devicePixels;
      drawCrisp(canvas, art);
    }
    this.#placeRunners(~0);
  }

  // Hands an input to the mid-end and shows what it changed, in an order a screen reader follows:
  // what a button will say before the focus comes to it.
  #handle(kind, row) {
    const midEnd = this.midEnd;
    const changed = midEnd.handle({ kind, row });
    this.#placeRunners(changed.runners);
    for (const place of rowsOf(changed.results, this.results.length)) {
      this.results[place].textContent = midEnd.result(place);
    }
    for (const i of rowsOf(changed.runnerDescriptions, this.runners.length)) {
      this.runners[i].canvas.setAttribute('aria-description', midEnd.runnerDescription(i));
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
    for (const t of rowsOf(changed.periods, this.timers.length)) {
      const period = midEnd.period(t);
      if (period > 0) {
        this.timers[t].start(period);
      } else {
        this.timers[t].stop();
      }
    }
  }

  #placeRunners(moved) {
    const places = this.midEnd.runnerPlaces();
    for (const i of rowsOf(moved, this.runners.length)) {
      this.runners[i].canvas.style.transform = `translate(${places[2 * i]}px, ${places[2 * i + 1]}px)`;
    }
  }

  // The focus on the button the mid-end says, if it is not there already.
  #focusLiveButton() {
    const row = this.midEnd.focus();
    const live = this.buttons[row];
    if (live && document.activeElement !== live) {
      live.focus({ preventScroll: true });
    }
  }
}

// Sets an element's place and size from a box of the mid-end's, in CSS pixels.
function place(style, box) {
  Object.assign(style, {
    left: `${box.x}px`,
    top: `${box.y}px`,
    width: `${box.width}px`,
    height: `${box.height}px`,
  });
}
