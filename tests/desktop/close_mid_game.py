#!/usr/bin/python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""close_mid_game.py: plays the real kyoso on a bare X server up to a phase, closes its
window there as a desktop would, and expects the program to end with status 0 and nothing on
standard error.

Usage: close_mid_game.py KYOSO LAYOUT_DATA PHASE, where LAYOUT_DATA is kyoso_layout_data, which
says where the window draws the field, and PHASE is wandering, lined-up, racing, finished or
wandering-again (after a whole race and "もう一度"). The game is played with the Space bar
alone, since the focus sits on the one button that is enabled; each phase is confirmed by what
the window shows before the window is closed.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import Xlib.display
import Xlib.error
from Xlib import X
from Xlib.protocol import event

sys.dont_write_bytecode = True  # the shared helper below leaves nothing in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from private_display import private_display

WIDTH, HEIGHT = 800, 600  # a window manager would maximize; bare X needs telling


class Layout:
    """The window's caption and what it draws at WIDTH by HEIGHT, as kyoso_layout_data reads
    them off the game's own layout and field mapping: this script maps nothing itself."""

    def __init__(self, layout_data):
        layout = json.loads(subprocess.run(
            [layout_data, "--client", "%dx%d" % (WIDTH, HEIGHT)], check=True,
            capture_output=True, text=True).stdout)
        drawn = layout["AtClient"]
        self.caption = layout["WindowCaption"]
        self.colour = tuple(layout["FieldColour"]["rgb"])
        self.picture = drawn["runnerSide"]  # a runner's picture is square
        self.lane_tops = drawn["laneTops"]
        self.start_x = drawn["columns"]["StartLineX"]
        self.park_x = drawn["columns"]["ParkX"]
        # The columns of the start and goal lines, which a runner's box may overlap.
        self.line_columns = {x for line in drawn["lines"].values()
                             for x in range(line["x"], line["x"] + line["width"])}


class Screen:
    """What the window shows, read back from the X server."""

    def __init__(self, window, layout):
        self.window, self.layout = window, layout
        self.rows = b""

    def grab(self):
        try:
            image = self.window.get_image(0, 0, WIDTH, HEIGHT, X.ZPixmap, 0xFFFFFFFF)
        except Xlib.error.XError:
            # The image of a window that is being resized or unmapped fails (BadMatch): the next
            # poll tries again.
            return False
        if len(image.data) != 4 * WIDTH * HEIGHT:
            sys.exit("expected a 24-bit screen, 4 bytes a pixel; got %d bytes" % len(image.data))
        self.rows = image.data
        return True

    def pixel(self, x, y):
        at = (y * WIDTH + x) * 4
        blue, green, red = self.rows[at], self.rows[at + 1], self.rows[at + 2]
        return red, green, blue

    def runner_at(self, left, top):
        """Whether a picture covers the box at (left, top): most of a runner is not field."""
        side = self.layout.picture
        drawn = sum(self.pixel(x, y) != self.layout.colour
                    for y in range(top, top + side)
                    for x in range(left, left + side) if x not in self.layout.line_columns)
        return drawn > side * side // 7

    def lined_up(self):
        return all(self.runner_at(self.layout.start_x, top) for top in self.layout.lane_tops)

    def finished(self):
        return all(self.runner_at(self.layout.park_x, top) for top in self.layout.lane_tops)


class GaveUp(Exception):
    pass


class DisplayLost(Exception):
    """The game could not reach the display that its X server had just announced ready: with
    many servers starting and stopping side by side, a server stopping can take a new one's
    socket with it. Nothing of the game's own was tried yet."""


def waiter(game):
    """Waits for what the game should come to show, giving up if it ends first."""
    def wait_for(what, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if game.poll() is not None:
                raise GaveUp("the game ended, status %d, before %s" % (game.returncode, what))
            if condition():
                return
            time.sleep(0.05)
        raise GaveUp("gave up waiting for " + what)
    return wait_for


def main():
    kyoso, layout_data, phase = sys.argv[1:4]
    layout = Layout(layout_data)
    steps = {"wandering": 0, "lined-up": 1, "racing": 2, "finished": 2, "wandering-again": 2}[phase]
    for _ in range(3):
        try:
            sys.exit(on_a_display_of_its_own(kyoso, layout, steps, phase))
        except DisplayLost as lost:
            print("%s: once more, on a new display" % lost)
    sys.exit("three displays in a row lost")


def on_a_display_of_its_own(kyoso, layout, steps, phase):
    with tempfile.TemporaryDirectory() as runtime, private_display("1024x768") as display_name:
        os.chmod(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        # A bare X server comes with no session bus. Told of none, Qt's desktop integration
        # gives up on it at once; left to look, libdbus forks from the running program to
        # autolaunch a bus, which can hang the child and with it the start of the game.
        env.update(DISPLAY=display_name, XDG_RUNTIME_DIR=runtime,
                   DBUS_SESSION_BUS_ADDRESS="disabled:")
        return play(kyoso, layout, steps, phase, env, display_name)


def play(kyoso, layout, steps, phase, env, display_name):
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True,
                              text=True).stdout.split()

    game = subprocess.Popen([kyoso], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    wait_for = waiter(game)
    try:
        def windows():
            # By its caption: the server is ours alone, and KYOSO may be a wrapper that runs
            # the game as its child.
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                   "^%s$" % layout.caption],
                                  env=env, capture_output=True, text=True).stdout.split()

        wait_for("the window", windows, 30)
        window = int(windows()[0])
        display = Xlib.display.Display(display_name)
        screen = Screen(display.create_resource_object("window", window), layout)
        xdotool("windowsize", str(window), str(WIDTH), str(HEIGHT))
        xdotool("windowfocus", str(window))

        # Wandering: the runners move between two looks at the window.
        wait_for("the first picture", screen.grab, 30)
        first = screen.rows
        wait_for("the runners to wander", lambda: screen.grab() and screen.rows != first, 30)
        for step in range(steps):
            lined_before_go = screen.rows
            xdotool("key", "space")
            if step == 0:
                wait_for("the line-up", lambda: screen.grab() and screen.lined_up(), 30)
            else:
                wait_for("the race to run",
                         lambda: screen.grab() and screen.rows != lined_before_go, 30)
        if phase in ("finished", "wandering-again"):
            wait_for("every runner at the goal", lambda: screen.grab() and screen.finished(), 120)
        if phase == "wandering-again":
            xdotool("key", "space")
            wait_for("the runners to scatter", lambda: screen.grab() and not screen.finished(), 30)
            scattered = screen.rows
            wait_for("the runners to wander", lambda: screen.grab() and screen.rows != scattered,
                     30)

        close = event.ClientMessage(
            window=screen.window, client_type=display.intern_atom("WM_PROTOCOLS"),
            data=(32, [display.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        screen.window.send_event(close)
        display.sync()
        out, err = game.communicate(timeout=60)
    except GaveUp as reason:
        ended = game.poll() is not None
        game.kill()
        out, err = game.communicate()
        if ended and b"could not connect to display" in err:
            raise DisplayLost("the game could not reach %s" % display_name) from reason
        sys.exit("%s on %s; the game printed: %s" % (reason, display_name,
                                                     err.decode(errors="replace")))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    print("closed while %s: status %d, %d bytes on standard error" % (
        phase, game.returncode, len(err)))
    if err:
        sys.stderr.write(err.decode(errors="replace"))
    if out:
        sys.stdout.write(out.decode(errors="replace"))
    return 0 if game.returncode == 0 and not err else 1


if __name__ == "__main__":
    main()
