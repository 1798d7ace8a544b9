// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// child_processes.mjs: the programs a test starts (its page's server, a display, browser drivers),
// which end with the test however it ends: as it exits, or at a signal that ends it, where Node
// runs no exit handler of its own.
import { spawn } from 'node:child_process';

const running = new Set();
let listening = false;
const Signals = ['SIGINT', 'SIGTERM', 'SIGHUP'];
const stopAll = () => running.forEach(stop);
// Ends every program, then this process as the signal would have, its handlers gone. They go only
// once every program is ended: without them a second signal, such as the test runner sends as it
// ends, would end this process at once, halfway through.
const stopAllAndRaise = (signal) => {
  stopAll();
  Signals.forEach((each) => process.off(each, stopAllAndRaise));
  process.kill(process.pid, signal);
};

// Starts `command` as spawn() does, in a process group of its own: it and all it starts end
// together (a Ctrl-C at the terminal reaches no such group, but its end reaches this one).
export function start(command, args, options) {
  if (!listening) {
    listening = true;
    process.on('exit', stopAll);
    Signals.forEach((signal) => process.on(signal, stopAllAndRaise));
  }
  const child = spawn(command, args, { ...options, detached: true });
  running.add(child);
  child.on('exit', () => running.delete(child));
  return child;
}

// Ends `child` and every process of its group.
export function stop(child) {
  running.delete(child);
  try {
    process.kill(-child.pid);
  } catch {
    // The group has ended already.
  }
}
