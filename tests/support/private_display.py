#!/usr/bin/python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""private_display.py: a virtual X display of one test's or one bench run's own. Xvfb picks a
free display number itself (-displayfd), taking the number's lock as it does, so that servers
started side by side never take one number twice; openbox manages its windows where asked.

Python imports it (`with private_display(size) as name:`); other callers run it:
  private_display.py [--size WxH] [--window-manager] run COMMAND [ARG...]
      runs COMMAND with DISPLAY naming the display, then takes the display down; ends with
      COMMAND's status
  private_display.py [--size WxH] [--window-manager] serve
      prints the display's name (":N") once it is ready, and keeps it until ended by a signal
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
from contextlib import ExitStack, contextmanager

import Xlib.display
from Xlib import Xatom


class NoDisplay(Exception):
    """The display or its window manager did not start."""


def start_server(size, log):
    """Starts Xvfb at `size` (WIDTHxHEIGHT, 24 bits a pixel), its output to the file `log`
    (opened to be read back too): the server's process and the display's name, once it is
    ready."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24",
                               "-nolisten", "tcp"], pass_fds=[write], stdin=subprocess.DEVNULL,
                              stdout=log, stderr=subprocess.STDOUT)
    os.close(write)
    with open(read) as told:
        number = told.readline().strip()  # to the end of the line: Xvfb dies if cut short
    if not number:
        server.wait()
        log.seek(0)
        raise NoDisplay("Xvfb did not start (status %d): %s" % (
            server.returncode, log.read().decode(errors="replace")))
    return server, ":" + number


def start_window_manager(env, log, seconds=30):
    """Starts openbox on the display that `env` names, its output to `log`, and waits until it
    has taken charge of the display, as the root window tells: its process."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                               stdout=log, stderr=subprocess.STDOUT)
    display = Xlib.display.Display(env["DISPLAY"])
    try:
        check = display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + seconds
        while display.screen().root.get_full_property(check, Xatom.WINDOW) is None:
            if manager.poll() is not None or time.monotonic() > deadline:
                stop(manager)
                log.seek(0)
                raise NoDisplay("openbox did not take charge of %s: %s" % (
                    env["DISPLAY"], log.read().decode(errors="replace")))
            time.sleep(0.1)
    finally:
        display.close()
    return manager


def stop(process):
    """Ends `process` and waits for it: a polite request first, then a kill."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextmanager
def private_display(size="1280x1024", window_manager=False):
    """A display of `size` for as long as the block lasts, with openbox on it if
    `window_manager`: its name, for DISPLAY."""
    with ExitStack() as started:
        server, name = start_server(size, started.enter_context(tempfile.TemporaryFile()))
        started.callback(stop, server)
        if window_manager:
            manager = start_window_manager({**os.environ, "DISPLAY": name},
                                           started.enter_context(tempfile.TemporaryFile()))
            started.callback(stop, manager)
        yield name


def main():
    parser = argparse.ArgumentParser(description="A virtual X display of a run's own.")
    parser.add_argument("--size", default="1280x1024", help="WIDTHxHEIGHT, 1280x1024 unless told")
    parser.add_argument("--window-manager", action="store_true", help="with openbox on it")
    modes = parser.add_subparsers(dest="mode", required=True)
    modes.add_parser("serve", help="print the display's name and keep it until ended")
    run = modes.add_parser("run", help="run a command on the display")
    run.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if options.mode == "run" and not options.command:
        parser.error("run: no command to run")
    # A signal ends the display and what runs on it, not this process alone.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, lambda number, _: sys.exit(128 + number))
    with private_display(options.size, options.window_manager) as name:
        if options.mode == "serve":
            print(name, flush=True)
            while True:
                signal.pause()
        command = subprocess.Popen(options.command, env={**os.environ, "DISPLAY": name})
        try:
            status = command.wait()
        finally:
            stop(command)
    return status if status >= 0 else 128 - status  # as a shell tells a command a signal ended


if __name__ == "__main__":
    sys.exit(main())
