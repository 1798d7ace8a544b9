// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// webkit.mjs: WebKitGTK's MiniBrowser on a virtual X display of its own (Xvfb), driven by
// WebKitWebDriver through selenium-webdriver: each page in a new session, which starts with no
// cache and no service worker. MiniBrowser runs full screen, so that its viewport is its window;
// a device pixel ratio of 3 comes from a second driver started with GDK_SCALE=3. WebKitGTK's
// driver has no touch (a touch action arrives as a mouse), so every tap is a click; and it has
// no log, so the page's faults come from the recorder alone. See engines.mjs.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import { Builder, Key } from 'selenium-webdriver';

import { start, stop } from '../child_processes.mjs';

const privateDisplay = fileURLToPath(new URL('../../support/private_display.py', import.meta.url));
const MiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// Room for a large screen at a scale of 1 and a phone at a scale of 3.
const Screen = '2048x2560';

const keys = {
  Space: (actions) => actions.sendKeys(' '),
  Enter: (actions) => actions.sendKeys(Key.ENTER),
  Escape: (actions) => actions.sendKeys(Key.ESCAPE),
  Tab: (actions) => actions.sendKeys(Key.TAB),
  'Shift+Tab': (actions) => actions.keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT),
};

export const touches = false;
// MiniBrowser's window is never narrower than this, at any scale.
export const narrowest = 334;

export async function launch() {
  // Whatever happens to the test, the display and the drivers end with it, each with the
  // browsers it started.
  const started = [];
  const startOwn = (command, args, options) => {
    const child = start(command, args, options);
    started.push(child);
    return child;
  };
  const stopAll = () => started.splice(0).forEach(stop);
  try {
    const display = await startDisplay(startOwn);
    const drivers = new Map();  // scale -> the address of its driver
    const driverFor = (scale) => {
      if (!drivers.has(scale)) drivers.set(scale, startDriver(startOwn, display, scale));
      return drivers.get(scale);
    };
    // A browser at `viewport`, with the keyboard's focus. On a busy machine a new browser now and
    // then never answers, or its window never shows; a second one is asked for before the page
    // fails (the driver replaces a session that never answered).
    const openBrowser = async (viewport, scale) => {
      for (let attempt = 1; ; ++attempt) {
        let driver;
        try {
          driver = await within(
            new Builder()
              .usingServer(await driverFor(scale))
              .withCapabilities({
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation', '--full-screen'] },
              })
              .build(),
            'a new session',
          );
          await within(driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 }), 'timeouts');
          await within(driver.manage().window().setRect(viewport), 'the window\'s size');
          // With no window manager to give it, the window gets the keyboard's focus from here:
          // the active window, as a user's is, which shows its focus.
          await run('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'MiniBrowser',
            'windowfocus', '--sync', '%@'], display);
          return driver;
        } catch (error) {
          if (driver) await within(driver.quit(), 'quitting').catch(() => {});
          if (attempt === 2) throw error;
        }
      }
    };
    return {
      async open(viewport, { scale }) {
        const driver = await openBrowser(viewport, scale);
        return {
          touch: false,  // a touch action arrives as a mouse's
          scale,
          logged: [],
          goto: (url) => driver.get(url),
          reload: () => driver.navigate().refresh(),
          evaluate: (fn, arg) => driver.executeScript(fn, arg),
          press: (key) => keys[key](driver.actions()).perform(),
          pressDigit: (key) =>
            driver.actions().sendKeys(key.startsWith('Numpad') ? Key[`NUMPAD${key.slice(6)}`] : key).perform(),
          tap: async (id) => (await driver.findElement({ id })).click(),
          tapAt: (x, y) =>
            driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).click().perform(),
          screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
          close: () => within(driver.quit(), 'quitting'),
        };
      },
      close: async () => stopAll(),
    };
  } catch (error) {
    stopAll();
    throw error;
  }
}

// `promise`, or an error naming `what` if it has not settled within a minute: a browser that
// stops answering fails the test rather than hanging it.
function within(promise, what, ms = 60000) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`WebKit: no answer to ${what} in ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Starts a virtual X display of the test's own (private_display.py); resolves to its name once it
// is ready.
async function startDisplay(start) {
  const display = start(privateDisplay, ['--size', Screen, 'serve'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    display.on('exit', (code) => reject(new Error(`the display ended with ${code}`)));
    let named = '';
    display.stdout.on('data', (text) => {
      named += text;
      if (named.endsWith('\n')) resolve(named.trim());
    });
  });
}

// Runs `command` on `display` to its end, which must come within ten seconds: what waits for a
// window that never comes must fail the test rather than hang it.
function run(command, args, display) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, {
      env: { ...process.env, DISPLAY: display },
      stdio: 'ignore',
      timeout: 10000,
    });
    child.on('error', reject);
    child.on('exit', (code, signal) =>
      code === 0 ? resolve() : reject(new Error(`${command} ${args.join(' ')} ended with ${code ?? signal}`)),
    );
  });
}

// Starts a WebKitWebDriver on a free port, drawing on `display` at `scale`; resolves to its
// address once it answers.
async function startDriver(start, display, scale) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    const driver = start('WebKitWebDriver', [`--port=${port}`, '--replace-on-new-session'], {
      env: { ...process.env, DISPLAY: display, GDK_SCALE: String(scale) },
      stdio: 'ignore',
    });
    const address = `http://127.0.0.1:${port}`;
    for (let wait = 0; wait < 100 && driver.exitCode === null; ++wait) {
      try {
        if ((await fetch(`${address}/status`)).ok) return address;
      } catch {
        // Not listening yet.
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    stop(driver);  // its port was taken meanwhile, or it never answered: another port
  }
  throw new Error('WebKitWebDriver did not start');
}

// A port that nothing listens on now.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}
