# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""game_on_bus.py: the player of orca_rounds.py. It finds the game on the accessibility bus of
the private desktop, which must be in the environment as this is first imported, follows the
focus and the buttons that can be pressed through the bus's events, presses the Space bar for
real and reads the places from the result boxes."""
import subprocess
import time

import pyatspi
from gi.repository import GLib

from accessible_tree import attributes, descendants, labelled_by, pump, states, text_of
from private_desktop import GaveUp
from speech_log import Round, read_stream

# Orca has said all it will of a change once it has been quiet this long.
QUIET = 1.5

PUSH_BUTTON = "push button"
# The first round's runner to cheer for, by its lane; the second round keeps it.
PICKED_LANE = 3


class Player:
    """Plays rounds by the Space bar and notes every press, the race's start and end."""

    def __init__(self, front_end, layout, desktop, speech):
        self.front_end = front_end
        self.desktop = desktop
        self.speech = speech
        self.started = time.time()
        self.presses = []  # (time, the button pressed)
        self.marks = []  # (time, what happened), for the transcript
        self.rounds = []
        self.places = [h["caption"] for h in layout["PlaceHeadings"]]
        self.boxes = [b["name"] for b in layout["ResultBoxes"]]
        self.runners = [r["spokenName"] for r in layout["Runners"]]
        # 「ようーい」, 「ど　ん」 and 「もう一度」, by the names a screen reader knows them by.
        self.ready, self.go, self.again = (b["spokenName"] for b in layout["Buttons"])
        self.focus = None  # the name of the button that has the focus, as the bus last told
        self.live = set()  # the buttons that can be pressed, as the bus last told
        self.again_at = None  # when the bus first showed "もう一度" live or focused
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:focused",
                                               "object:state-changed:sensitive",
                                               "object:state-changed:enabled")

    def heard(self, event):
        try:
            if event.source.getRoleName() != PUSH_BUTTON:
                return
            name = event.source.name
        except Exception:  # gone by now
            return
        state = event.type.split(":")[-1]
        if state == "focused":
            if event.detail1:
                self.focus = name
            elif self.focus == name:
                self.focus = None
        elif event.detail1:
            self.live.add(name)
        if name == self.again and event.detail1 and self.again_at is None:
            self.again_at = time.time()  # live or focused: the race's end
        else:
            self.live.discard(name)

    def pump(self, seconds, condition, what):
        """Lets the bus deliver its events until `condition` holds, or fails after `seconds` or
        as soon as a program of the desktop ends."""
        pump(seconds, condition, what, self.desktop.check_running)

    def settled(self, arrived, quiet=QUIET):
        """Whether Orca has taken up the entry of its stream for which `arrived` holds, then
        every event that came, and has been quiet for `quiet` seconds since."""
        stream = read_stream(self.speech, queue=True)
        start = next((i for i, e in enumerate(stream) if arrived(e)), None)
        if start is None:
            return False
        queue = [e.queue for e in stream if e.queue] or ["empty"]
        said = [e.time for e in stream[start:] if e.said is not None] or [stream[start].time]
        return queue[-1] == "empty" and time.time() - said[-1] >= quiet

    def settle(self, arrived, what):
        """Waits until Orca is settled after `arrived`: it may take its time on a busy machine."""
        self.pump(60, lambda: self.settled(arrived), "Orca to take up " + what)

    def settle_on(self, button, since):
        """Waits for Orca to take up the focus coming to `button` after the time `since`."""
        self.settle(lambda e: e.time >= since and e.shows(button) and "focused" in e.event,
                    "the focus on " + button)

    def find_game(self):
        """The game's window or page on the bus, and its buttons."""
        desktop = pyatspi.Registry.getDesktop(0)
        looked = [0.0]

        def found():
            if time.monotonic() - looked[0] < 0.5:
                return False  # a browser's tree is large: not looked through at every event
            looked[0] = time.monotonic()
            try:
                return look()
            except GLib.GError:
                # An object went from the tree while it was looked through, as a browser builds
                # its page's tree: looked through again at the next look.
                return False

        def look():
            for application in desktop:
                if application is None or application.name != self.front_end.application:
                    continue
                for root in descendants(application, self.is_game):
                    self.root = root
                    self.buttons = {b.name: b for b in descendants(
                        root, lambda a: a.getRoleName() == PUSH_BUTTON)}
                    if self.ready in self.buttons:
                        return True
            return False

        self.pump(120, found, "the game on the accessibility bus")

    def is_game(self, accessible):
        role = accessible.getRoleName()
        wanted = "frame" if self.front_end.name == "window" else "document web"
        return role == wanted and accessible.name == self.front_end.caption

    def find_result_boxes(self):
        """Each place's result box: on the page by its id, in the window as the box that its
        place's heading labels. A browser may leave an empty box out of its tree: they are
        looked for once they show the places."""
        everything = descendants(self.root, lambda a: True)
        boxes = []
        for place, box in zip(self.places, self.boxes):
            matching = [a for a in everything if attributes(a).get("id") == box]
            if not matching:
                matching = [a for a in everything
                            if any(h.name == place for h in labelled_by(a))]
            if not matching:
                raise GaveUp("no result box for " + place)
            boxes.append(matching[0])
        return boxes

    def shown_places(self):
        """The places as the result boxes show them, each with its runner: "１着 8番 シロネコ"."""
        shown = []
        for place, box in zip(self.places, self.find_result_boxes()):
            runner = text_of(box).strip()
            if not runner.isdigit() or not 1 <= int(runner) <= len(self.runners):
                raise GaveUp("the %s box shows %r" % (place, runner))
            shown.append("%s %s" % (place, self.runners[int(runner) - 1]))
        return shown

    def press(self, button):
        """Presses the Space bar, which the focus, on `button`, takes."""
        self.pump(30, lambda: self.focus == button, "the focus on " + button)
        pressed = (time.time(), button)
        # As a keyboard does: to the window that has the keyboard, which takes it as real.
        subprocess.run(["xdotool", "key", "space"], env=self.desktop.env, check=True, timeout=30)
        self.presses.append(pressed)
        self.marks.append((pressed[0], "Space pressed on " + button))
        return pressed

    def pick(self, round_, lane):
        """Picks the runner of `lane` to cheer for in `round_`, and waits for Orca to have said
        so. In the window by the lane's key; on the page as Orca's player does, whose keys Orca
        keeps for moving about the page (3: the next heading of level 3): by the runner's own
        action, as Orca runs it on Enter."""
        runner = self.runners[lane - 1]
        round_.pick, round_.picked_at = runner, time.time()
        if self.front_end.name == "window":
            subprocess.run(["xdotool", "key", str(lane)], env=self.desktop.env, check=True,
                           timeout=30)
            self.marks.append((round_.picked_at, "key %d pressed: %s picked" % (lane, runner)))
        else:
            toggle = descendants(self.root, lambda a: a.name == runner)[0]
            toggle.queryAction().doAction(0)
            self.marks.append((round_.picked_at, "%s picked by its action" % runner))
        self.pump(30, lambda: self.settled(lambda e: e.time >= round_.picked_at and
                                           e.said is not None and runner in e.said),
                  "Orca to say that " + runner + " is picked")

    def play(self, rounds):
        self.find_game()
        self.marks.append((time.time(), "the game is on the bus"))
        # As a desktop does for the window the player opens: it has the keyboard.
        window = self.desktop.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                   self.front_end.caption]).split()[0]
        self.desktop.run(["xdotool", "windowactivate", "--sync", window])
        self.pump(30, lambda: self.focus == self.ready or self.focused(self.ready),
                  "the focus on " + self.ready)
        self.focus = self.ready
        if self.front_end.name == "window":
            self.settle_on(self.ready, 0)
        else:
            # Orca presents a page once it sees it loaded, reading it through; but a browser
            # slow to start may have loaded it before Orca looked, and Orca has only the focus.
            def loaded(e):
                return e.said is not None and e.said.startswith("Finished loading")

            def focused(e):
                return e.shows(self.ready) and "focused" in e.event

            self.pump(120, lambda: self.settled(loaded) or self.settled(focused, 4 * QUIET),
                      "Orca to present the page")
        for number in range(1, rounds + 1):
            round_ = Round(number, first_press=len(self.presses))
            self.rounds.append(round_)
            if number == 1:
                self.pick(round_, PICKED_LANE)
            for button, next_focus in ((self.ready, self.go), (self.go, self.again),
                                       (self.again, self.ready)):
                pressed = self.press(button)
                round_.presses.append(pressed)
                if button == self.go:
                    self.again_at = None
                    self.pump(120, lambda: self.again_at is not None,
                              "the race's end: " + self.again + " to be live")
                    round_.ended = self.again_at
                    self.marks.append((round_.ended, "the race has ended on the bus"))
                self.pump(30, lambda: self.focus == next_focus, "the focus on " + next_focus)
                self.settle_on(next_focus, pressed[0])
                if button == self.go:
                    round_.places = self.shown_places()
                    self.marks.append((time.time(), "the result boxes show " +
                                       ", ".join(round_.places)))
        return self.rounds

    def focused(self, name):
        button = self.buttons.get(name)
        return button is not None and "focused" in states(button)
