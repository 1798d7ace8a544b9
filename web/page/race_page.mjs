// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_page.mjs: the race on a web page. The game runs in WebAssembly (kyoso.mjs); this module
// only builds the page's items from the layout table, binds the page's events to the game's
// operations and, after each, shows the state the operation left.
import createKyoso from './kyoso.mjs';
import { drawCrisp } from './crisp_art.mjs';
import { Ticker } from './ticker.mjs';

// Builds the page's items, raises Load and plays until the page closes. `options.random`, given
// the loaded module, makes the game's source of random draws; by default the clock seeds them.
// Returns the running race: { kyoso, game, layout, mapping() }.
export async function startRace(options = {}) {
  const kyoso = await createKyoso();
  const random = options.random ? options.random(kyoso) : new kyoso.ClockSeededRandom();
  const race = new RacePage(kyoso, random);
  race.start();
  return race;
}

class RacePage {
  constructor(kyoso, random) {
    this.kyoso = kyoso;
    this.random = random;
    this.game = new kyoso.Game(random);
    this.layout = kyoso.layout();
    this.field = document.getElementById('field');
    this.announcer = document.getElementById('announcer');
    // The items are made apart from the page and join it once placed: the page lays out its
    // text once, at its place and size.
    this.items = document.createDocumentFragment();
    this.placed = [];  // [element, layout item] of every item placed by its box
    this.buttons = this.layout.buttons.map((item) => this.#button(item));
    for (const item of this.layout.fieldLabels.concat(this.layout.laneLabels)) {
      this.#label('div', item);
    }
    this.lines = this.layout.lines.map((item) => this.#line(item));
    this.headings = this.layout.placeHeadings.map((item) => this.#label('h2', item));
    this.results = this.layout.resultBoxes.map((item, place) => {
      const box = this.#label('div', item);
      box.setAttribute('role', 'group');
      box.setAttribute('aria-labelledby', this.headings[place].id);
      return box;
    });
    // Last, so that the runners pass in front of the labels and lines.
    this.runners = this.#runners();
    this.wander = new Ticker(() => this.#then(() => this.game.OnWanderTick()));
    this.race = new Ticker(() => this.#then(() => this.game.OnRaceTick()));
    this.shown = { places: new Int32Array(2 * this.runners.length).fill(-1 >>> 1) };
  }

  // Lays the field out for the viewport, raises Load and shows its state.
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
    this.#then(() => this.game.OnLoad());
    // Once the first frame is laid out and painted.
    requestAnimationFrame(() => setTimeout(() => performance.mark('first-frame')));
  }

  // The field mapping for the page's viewport, in CSS pixels.
  mapping() {
    const root = document.documentElement;
    return this.kyoso.FieldMapping.Fitting({ width: root.clientWidth, height: root.clientHeight });
  }

  #button(item) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = item.name;
    button.className = 'item';
    button.textContent = item.caption;
    if (item.spokenName !== item.caption) {
      button.setAttribute('aria-label', item.spokenName);
    }
    button.setAttribute('aria-description', item.description);
    button.addEventListener('click', () => this.#then(() => this.#press(item.name)));
    this.items.append(button);
    this.placed.push([button, item]);
    return button;
  }

  #press(name) {
    const operations = { Command1: 'OnReady', Command2: 'OnGo', Command3: 'OnReset' };
    this.game[operations[name]]();
  }

  #label(tag, item) {
    const label = document.createElement(tag);
    label.id = item.name;
    label.className = 'item';
    label.textContent = item.caption;
    label.style.color = item.text;
    label.style.background = item.back;
    if (item.border) {
      label.style.borderStyle = 'solid';
      label.style.borderColor = '#000';
    }
    this.items.append(label);
    this.placed.push([label, item]);
    return label;
  }

  #line(item) {
    const line = document.createElement('div');
    line.id = item.name;
    line.className = 'item';
    line.style.background = item.colour;
    line.setAttribute('aria-hidden', 'true');
    this.items.append(line);
    return line;
  }

  #runners() {
    const group = document.createElement('div');
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', this.layout.runnersSpokenName);
    this.items.append(group);
    return this.layout.runners.map((runner, i) => {
      const canvas = document.createElement('canvas');
      canvas.id = `Image1(${i})`;
      canvas.className = 'runner';
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', runner.name);
      const { width, height, rgba } = runner.art;
      const art = document.createElement('canvas');
      art.width = width;
      art.height = height;
      art.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
      group.append(canvas);
      return { canvas, art };
    });
  }

  // Places and sizes every item for the viewport, and redraws the runners at their new size.
  #fit() {
    const mapping = this.mapping();
    this.currentMapping?.delete();
    this.currentMapping = mapping;
    const face = (reference) => mapping.face(reference.points > 0 ? reference : this.layout.windowFace);
    for (const [element, item] of this.placed) {
      const box = mapping.rect(item.place);
      Object.assign(element.style, {
        left: `${box.x}px`,
        top: `${box.y}px`,
        width: `${box.width}px`,
        height: `${box.height}px`,
      });
      const { points, bold } = face(item.face);
      element.style.fontSize = `${points}pt`;
      element.classList.toggle('bold', bold);
      if (item.border) {
        element.style.borderWidth = `${mapping.stroke(1)}px`;
      }
    }
    const stroke = mapping.stroke(this.layout.linePixels);
    this.layout.lines.forEach((item, l) => {
      const top = mapping.point(item.x, item.top);
      const bottom = mapping.point(item.x, item.bottom);
      Object.assign(this.lines[l].style, {
        left: `${top.x - Math.trunc(stroke / 2)}px`,
        top: `${top.y}px`,
        width: `${stroke}px`,
        height: `${bottom.y - top.y}px`,
      });
    });
    const side = mapping.size(this.layout.runnerTwips, this.layout.runnerTwips).width;
    const devicePixels = Math.round(side * devicePixelRatio);
    for (const { canvas, art } of this.runners) {
      canvas.style.width = canvas.style.height = `${side}px`;
      canvas.width = canvas.height = devicePixels;
      drawCrisp(canvas, art);
    }
    this.shown.places.fill(-1 >>> 1);
    this.#showRunners();
  }

  // Runs one of the game's operations, then shows the state it left.
  #then(operation) {
    operation();
    this.#present();
  }

  #showRunners() {
    const places = this.game.runnerPlaces(this.currentMapping);
    const shown = this.shown.places;
    for (let i = 0; i < this.runners.length; ++i) {
      const x = places[2 * i];
      const y = places[2 * i + 1];
      if (x !== shown[2 * i] || y !== shown[2 * i + 1]) {
        shown[2 * i] = x;
        shown[2 * i + 1] = y;
        this.runners[i].canvas.style.transform = `translate(${x}px, ${y}px)`;
      }
    }
  }

  #present() {
    const game = this.game;
    this.#showRunners();
    const enabled = game.enabledButtons();
    const finished = game.finishCount();
    if (enabled !== this.shown.enabled || finished !== this.shown.finished) {
      this.results.forEach((box, place) => {
        box.textContent = game.resultCaption(place);
      });
      this.runners.forEach(({ canvas }, i) => {
        canvas.setAttribute('aria-description', game.runnerDescription(i));
      });
    }
    if (enabled !== this.shown.enabled) {
      this.buttons.forEach((button, b) => {
        button.disabled = !(enabled & (1 << b));
      });
      // The race has ended when "もう一度" comes alive: its places are announced, and the
      // button tells them while it can be pressed. Pressing it clears them.
      const again = this.buttons[2];
      const spoken = again.disabled ? '' : game.resultsSpoken();
      this.announcer.textContent = spoken;
      again.setAttribute('aria-description', spoken || this.layout.buttons[2].description);
      this.shown.enabled = enabled;
    }
    this.shown.finished = finished;
    this.#focusLiveButton();
    follow(this.wander, game.wanderInterval());
    follow(this.race, game.raceInterval());
  }

  // The keyboard follows the game: the focus sits on the button that can be pressed, so that
  // Space alone plays round after round.
  #focusLiveButton() {
    const live = this.buttons.find((button) => !button.disabled);
    if (live && document.activeElement !== live) {
      live.focus({ preventScroll: true });
    }
  }
}

// Runs `ticker` at the game's period for it, 0 for stopped. A running timer at its period is
// left alone, so that its ticks stay on time.
function follow(ticker, period) {
  if (period === 0) {
    ticker.stop();
  } else if (ticker.period !== period) {
    ticker.start(period);
  }
}
