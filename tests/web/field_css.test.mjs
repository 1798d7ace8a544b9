// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The page lays its field out by its style sheet alone, before any script runs: the page's own
// style.css and the field mapping as CSS (web/field_css.cpp). Worked out here without a browser,
// at a table of client sizes that covers every arrangement and the edges between them, it puts
// every item, line and runner where the mid-end's look of that size puts it, in the same whole
// pixels, with the same type and borders. The cascade is worked out as far as the style sheet
// uses it: rules of ids and classes, custom properties inherited from the board, and the
// container query that picks each arrangement; the arithmetic by @csstools/css-calc.
//
//   KYOSO_NODE_MODULE=<kyoso.cjs> node --test tests/web/field_css.test.mjs
import { calc } from '@csstools/css-calc';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { before, test } from 'node:test';
import postcss from 'postcss';

import { loadKyoso } from '../../web/load_kyoso.mjs';

// Every arrangement, each side of its edges (the classic field's reference size, a pixel more
// each way and a pixel less one way or the other), the least sizes either way and those a page
// zoomed in far is laid out at, and sizes that round every way.
const sizesAround = ({ width, height }) => [
  [width, height], [width + 1, height + 1], [width - 1, height], [width, height - 1],
  [800, 600], [1366, 768], [1920, 1080], [3840, 2160], [1001, 999], [844, 390], [640, 360],
  [568, 320], [480, 320], [700, 700], [499, 498], [390, 844], [360, 640], [320, 568], [320, 480],
  [427, 480], [479, 480], [498, 499], [753, 900], [1080, 1920],
];
// Pages as wide and as high as these, zoomed in or not: the field's least height follows the
// page's width.
const Pages = [
  [320, 180], [427, 240], [479, 479], [480, 270], [1000, 200], [320, 480], [480, 320], [640, 360],
  [1366, 768],
];

let kyoso;
let rules;

before(async () => {
  kyoso = await loadKyoso(process.env.KYOSO_NODE_MODULE);
  const pageStyle = readFileSync(new URL('../../web/page/style.css', import.meta.url), 'utf8');
  rules = [...Rules(postcss.parse(pageStyle)), ...Rules(postcss.parse(kyoso.fieldCss()))];
});

// Every rule in order, each with the container query it stands under, if any: the container's
// name and its condition. Rules under a media query or a feature query, which follow the player's
// settings or the engine, place and size nothing.
function Rules(root) {
  const rules = [];
  root.walkRules((rule) => {
    const within = rule.parent.type === 'atrule' ? rule.parent : null;
    if (within && within.name !== 'container') return;
    const [, container, condition] = within ? within.params.match(/^(\w+)\s+(.*)$/) : [];
    rules.push({ rule, container, query: condition ?? null });
  });
  return rules;
}

// Whether the condition of a container query holds for a container of `width` by `height`
// pixels. The style sheet's queries compare width, height and aspect-ratio with numbers, joined
// by and/or.
function holds(query, width, height) {
  const condition = query
    .replace(/aspect-ratio/g, `(${width}/${height})`)
    .replace(/\bwidth\b/g, String(width))
    .replace(/\bheight\b/g, String(height))
    .replace(/(\d)px/g, '$1')
    .replace(/\band\b/g, '&&')
    .replace(/\bor\b/g, '||');
  assert.match(condition, /^[\d\s()<>=.&|/]+$/, `a query of the forms known here: ${query}`);
  return Function(`return ${condition}`)();
}

// An element of the page as the cascade sees it: its tag, id and classes, and its parent.
const Board = { tag: 'div', id: 'board', classes: [], parent: { tag: 'main', id: 'field', classes: [] } };
const element = (tag, id, classes) => ({ tag, id, classes, parent: Board });

// The specificity of a compound selector that `element` matches, or null. Selectors with
// combinators or pseudo-classes style nothing this test works out.
function specificity(selector, element) {
  const parts = selector.replace(/\\\(/g, '(').replace(/\\\)/g, ')').match(/^([a-z]\w*)?((?:[#.][^#.\s:>+~[]+)*)$/);
  if (!parts) return null;
  const [, tag, rest] = parts;
  if (tag && tag !== element.tag) return null;
  let ids = 0;
  let classes = 0;
  for (const [, kind, name] of rest.matchAll(/([#.])([^#.]+)/g)) {
    if (kind === '#' ? name !== element.id : !element.classes.includes(name)) return null;
    kind === '#' ? ++ids : ++classes;
  }
  return ids * 10000 + classes * 100 + (tag ? 1 : 0);
}

// The declared values of `element` in a container of the client's size, custom properties
// inherited from its parents.
function declared(element, width, height, container = 'field') {
  const inherited = element.parent ? declared(element.parent, width, height, container) : new Map();
  const custom = new Map([...inherited].filter(([name]) => name.startsWith('--')));
  const matched = [];
  rules.forEach(({ rule, container: name, query }, order) => {
    if (query && (name !== container || !holds(query, width, height))) return;
    const specificities = rule.selectors.map((s) => specificity(s, element)).filter((s) => s !== null);
    if (specificities.length > 0) matched.push({ rule, weight: Math.max(...specificities), order });
  });
  matched.sort((a, b) => a.weight - b.weight || a.order - b.order);
  for (const { rule } of matched) {
    rule.walkDecls((declaration) => custom.set(declaration.prop, declaration.value));
  }
  return custom;
}

// A property's value in pixels, its custom properties and the container's size put in.
function pixels(values, property, width, height) {
  const substitute = (text) =>
    text.replace(/var\((--[\w-]+)\)/g, (_, name) => {
      assert.ok(values.has(name), `${name} is declared`);
      return substitute(values.get(name));
    });
  const expression = substitute(values.get(property))
    .replace(/(\d*\.?\d+)cqw/g, (_, n) => `${(n * width) / 100}px`)
    .replace(/(\d*\.?\d+)cqh/g, (_, n) => `${(n * height) / 100}px`);
  const result = calc(expression.startsWith('calc(') ? expression : `calc(${expression})`);
  assert.match(result, /^-?[\d.e+-]+px$/, `${property}: ${expression} worked out as ${result}`);
  return parseFloat(result) + 0;  // -0 is the pixel 0
}

// The two lengths of a `translate(x, y)`.
function translation(values, width, height) {
  const inner = values.get('transform').match(/^translate\((.*)\)$/)[1];
  let depth = 0;
  const comma = [...inner].findIndex((c) => (depth += c === '(' ? 1 : c === ')' ? -1 : 0) === 0 && c === ',');
  const at = (text) => pixels(new Map([...values, ['--at', text]]), '--at', width, height);
  return { x: at(inner.slice(0, comma)), y: at(inner.slice(comma + 1)) };
}

test('the style sheet lays every item, line, runner and the note out as the mid-end does, at every size', () => {
  const midEnd = new kyoso.MidEnd(new kyoso.ClockSeededRandom());
  const layout = JSON.parse(kyoso.layoutJson());
  try {
    for (const [width, height] of sizesAround(layout.ReferenceSize)) {
      const at = `${width}×${height}`;
      midEnd.fit(width, height);
      const look = kyoso.lookOf(midEnd);
      const boxOf = (values) =>
        Object.fromEntries(
          [['x', 'left'], ['y', 'top'], ['width', 'width'], ['height', 'height']].map(
            ([key, property]) => [key, pixels(values, property, width, height)],
          ),
        );
      for (const item of look.items) {
        const tag = { label: 'div', heading: 'h2', button: 'button' }[item.kind];
        const values = declared(element(tag, item.name, ['item']), width, height);
        assert.deepEqual(boxOf(values), item.box, `${item.name} at ${at}`);
        assert.ok(
          Math.abs(pixels(values, 'font-size', width, height) - (item.font.points * 4) / 3) < 1e-6,
          `${item.name}'s type at ${at}`,
        );
        if (item.borderWidth > 0) {
          assert.equal(pixels(values, 'border-width', width, height), item.borderWidth, `${item.name}'s border at ${at}`);
        }
      }
      for (const line of look.lines) {
        const values = declared(element('div', line.name, ['line']), width, height);
        const box = Object.fromEntries(
          ['left', 'top', 'width', 'height'].map((p, i) => [['x', 'y', 'width', 'height'][i], pixels(values, p, width, height)]),
        );
        assert.deepEqual(box, line.box, `${line.name} at ${at}`);
      }
      const note = declared(element('p', 'NeedsScript', ['note']), width, height);
      assert.deepEqual(boxOf(note), look.note.box, `the note at ${at}`);
      const board = declared(Board, width, height);
      assert.equal(pixels(board, '--mark-width', width, height), look.markWidth, `the mark at ${at}`);
      const places = midEnd.runnerPlaces();
      layout.DesignPositions.forEach((_, i) => {
        const values = declared(element('div', `Image1(${i})`, ['runner']), width, height);
        assert.equal(pixels(values, 'width', width, height), look.runnerSide, `runner ${i + 1}'s size at ${at}`);
        assert.deepEqual(translation(values, width, height), { x: places[2 * i], y: places[2 * i + 1] }, `runner ${i + 1} at ${at}`);
      });
    }
  } finally {
    midEnd.delete();
  }
});

// The field is as wide as the page (less the notch and round corners at its sides, the width of
// the container `page`) and as high, but never lower than its least height for that width, as
// FieldMapping::LaidOutSize says: where the page is lower, zoomed in far, it scrolls up and down.
test('the field is laid out as tall as the mapping says on a page of any size', () => {
  for (const [width, height] of Pages) {
    const values = declared(Board.parent, width, height, 'page');
    const least = pixels(values, 'min-height', width, height);
    assert.deepEqual(
      { width, height: Math.max(height, least) },
      kyoso.FieldMapping.LaidOutSize({ width, height }),
      `the field on a page of ${width}×${height}`,
    );
  }
});
