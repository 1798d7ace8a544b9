#!/usr/bin/python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""screen_reader_round.py: plays one whole round of the real kyoso as a blind player would,
through the accessibility bus alone, and checks what a screen reader finds and hears.

Usage: with-accessibility-bus /usr/bin/python3 screen_reader_round.py KYOSO LAYOUT.json
where LAYOUT.json is the game's layout as the build writes it: the names and captions the round
expects come from there.

It reads the game's tree of accessible objects (names, roles, states, relations), presses the
buttons by their accessible actions, and listens to the events a screen reader speaks from: the
focus moving, and names and descriptions changing. When the race ends the focus comes to
"もう一度", and what is said of it must carry the three places with their runners, as the
result boxes show them. Prints the tree and the events of the round. Times are generous bounds,
not measurements.
"""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

with open(sys.argv[2], encoding="utf-8") as layout_json:
    LAYOUT = json.load(layout_json)
CAPTION = LAYOUT["WindowCaption"]
PLACES = tuple(heading["caption"] for heading in LAYOUT["PlaceHeadings"])
RUNNERS = LAYOUT["Runners"]  # as a screen reader finds each before the race
SPOKEN = {button["name"]: button["spokenName"] for button in LAYOUT["Buttons"]}
READY, GO, AGAIN = SPOKEN["Command1"], SPOKEN["Command2"], SPOKEN["Command3"]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Listener:
    """Keeps the events a screen reader speaks from, in order, as text."""

    EVENTS = ("object:state-changed:focused", "object:property-change:accessible-description",
              "object:property-change:accessible-name", "object:text-changed")

    def __init__(self):
        self.log = []
        pyatspi.Registry.registerEventListener(self.heard, *self.EVENTS)

    def heard(self, event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return  # the focus leaving: nothing is said
        source = event.source
        try:
            entry = "%s: %s %r, %r" % (event.type, source.getRoleName(), source.name,
                                       source.description)
        except Exception as error:  # the object may be gone by now
            entry = "%s: (%s)" % (event.type, error)
        if event.type.startswith("object:text-changed"):
            entry += " text %r" % event.any_data
        self.log.append(entry)

    def focus_said(self):
        """What was said as the focus last arrived somewhere: name and description."""
        for entry in reversed(self.log):
            if entry.startswith("object:state-changed:focused"):
                return entry
        return ""


def pump(seconds, condition, what):
    """Lets the bus deliver events until `condition` holds, or fails after `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if condition():
            return
        time.sleep(0.05)
    raise Failure("gave up waiting for " + what)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def labelled_by(accessible):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def describe(accessible, depth=0):
    """The tree under `accessible`, a line an object."""
    line = "%s[%s] %r" % ("  " * depth, accessible.getRoleName(), accessible.name)
    if accessible.description:
        line += " (%s)" % accessible.description
    labels = labelled_by(accessible)
    if labels:
        line += " labelled by %r" % labels[0].name
    try:
        line += " text %r" % text_of(accessible)
    except NotImplementedError:
        pass
    shown = sorted(states(accessible) & {"sensitive", "focused", "read only"})
    if shown:
        line += " {%s}" % ", ".join(shown)
    if actions(accessible):
        line += " actions %s" % actions(accessible)
    return "\n".join([line] + [describe(c, depth + 1) for c in children(accessible)])


class Game:
    """The game as the accessibility bus shows it."""

    def __init__(self, application):
        self.application = application
        frames = [c for c in children(application) if c.getRoleName() == "frame"]
        check(len(frames) == 1, "one frame, found %d" % len(frames))
        self.frame = frames[0]
        items = children(self.frame)
        self.buttons = {b.name: b for b in items if b.getRoleName() == "push button"}
        self.headings = {h.name: h for h in items if h.name in PLACES}
        self.results = [next(b for b in items if self.headings[place] in labelled_by(b))
                        for place in PLACES]
        layers = [c for c in items if c.childCount == len(RUNNERS)]
        check(len(layers) == 1, "one layer of runners")
        self.runners = children(layers[0])

    def live(self):
        return {name for name, button in self.buttons.items()
                if "sensitive" in states(button)}

    def press(self, name):
        button = self.buttons[name]
        check(actions(button), "%s offers no action to press" % name)
        button.queryAction().doAction(0)

    def shown_results(self):
        return [text_of(box) for box in self.results]


def check_tree(game):
    check(game.application.name == CAPTION, "the game is named %r" % game.application.name)
    check(game.application.description and "/" not in game.application.description,
          "the game's description is %r" % game.application.description)
    check(game.frame.name == CAPTION, "the frame is named %r" % game.frame.name)
    check(set(game.buttons) == set(SPOKEN.values()),
          "the buttons are %s" % sorted(game.buttons))
    check(all(button.description for button in game.buttons.values()),
          "every button says what it does")
    for place, box in zip(PLACES, game.results):
        check(box.getRoleName() == "label" and "read only" in states(box),
              "the %s box is read-only text" % place)
        check(box.name == "" and text_of(box) == "",
              "the %s box has no name of its own and shows nothing yet" % place)
        check(not actions(box), "the %s box offers %s" % (place, actions(box)))
        try:
            box.queryValue()
            raise Failure("the %s box is a value" % place)
        except NotImplementedError:
            pass
    for i, (runner, due) in enumerate(zip(game.runners, RUNNERS)):
        check(runner.getRoleName() == "image", "runner %d is an image" % (i + 1))
        check(runner.name == due["spokenName"], "runner %d is named %r" % (i + 1, runner.name))
        check(runner.description == due["description"],
              "runner %d is described %r" % (i + 1, runner.description))


def check_greyed(game):
    for name, button in game.buttons.items():
        if name not in game.live():
            check(not actions(button), "greyed %s offers %s" % (name, actions(button)))


def play(game, listener):
    check(game.live() == {READY}, "at the start %s can be pressed" % sorted(game.live()))
    check_greyed(game)
    game.press(READY)
    pump(30, lambda: game.live() == {GO}, GO + " to be the one button live")
    check_greyed(game)
    game.press(GO)
    pump(30, lambda: not game.live(), "the race to start")
    check_greyed(game)
    pump(120, lambda: game.live() == {AGAIN}, "the race to end")
    check_greyed(game)

    pump(30, lambda: AGAIN in listener.focus_said(), "the focus to come to " + AGAIN)
    results = game.shown_results()
    numbers = {str(i + 1) for i in range(len(RUNNERS))}
    check(all(r in numbers for r in results) and len(set(results)) == len(PLACES),
          "the result boxes show %s" % results)
    said = listener.focus_said()
    for place, runner in zip(PLACES, results):
        name = game.runners[int(runner) - 1].name
        check("%s %s" % (place, name) in said, "%s %s is not said: %s" % (place, name, said))
        check(place in game.runners[int(runner) - 1].description,
              "runner %s is described %r" % (runner, game.runners[int(runner) - 1].description))
    check("次の競走" in said, "what %s does next is not said: %s" % (AGAIN, said))

    game.press(AGAIN)
    pump(30, lambda: game.live() == {READY}, READY + " to be live again")
    pump(30, lambda: game.shown_results() == [""] * len(PLACES), "the result boxes to empty")
    check("結果" in game.buttons[AGAIN].description,
          "%s says the results outside a finished race" % AGAIN)


def main():
    kyoso = sys.argv[1]
    env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
    game_process = subprocess.Popen([kyoso], env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        found = []

        def application():
            found[:] = [a for a in desktop if a is not None and a.name == CAPTION]
            return found and found[0].childCount > 0

        pump(30, application, "the game on the accessibility bus")
        game = Game(found[0])
        # As a desktop does for the window the player opens: give it the keyboard focus.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^%s$" % CAPTION], capture_output=True, text=True,
                                timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=30)
        listener = Listener()
        check_tree(game)
        print(describe(game.application))
        play(game, listener)
        print("\nevents of the round:")
        print("\n".join(listener.log))
    except Failure as failure:
        print(describe(found[0]) if found else "no game on the bus")
        print("\n".join(listener.log) if "listener" in locals() else "")
        sys.exit("FAIL: %s" % failure)
    finally:
        game_process.terminate()
        out, err = game_process.communicate(timeout=30)
        if err:
            sys.stderr.write(err.decode(errors="replace"))


if __name__ == "__main__":
    main()
