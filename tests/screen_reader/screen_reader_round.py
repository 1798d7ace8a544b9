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
result boxes show them; no description may change while the focus is on its object, which a
screen reader cannot use. A screen reader reviewing the screen reads only what it can place, so
every place heading and every character of a result must lie on the screen where it is shown.
Prints the tree, what a review of the places finds and the events of the round. Times are
generous bounds, not measurements.
"""
import json
import os
import subprocess
import sys

import pyatspi

sys.dont_write_bytecode = True  # the harness's modules below leave nothing in the source tree
from accessible_tree import actions, children, describe, labelled_by, pump, states, text_of
from private_desktop import GaveUp

with open(sys.argv[2], encoding="utf-8") as layout_json:
    LAYOUT = json.load(layout_json)
CAPTION = LAYOUT["WindowCaption"]
PLACES = tuple(heading["caption"] for heading in LAYOUT["PlaceHeadings"])
RUNNERS = LAYOUT["Runners"]  # as a screen reader finds each before the race
SPOKEN = {button["name"]: button["spokenName"] for button in LAYOUT["Buttons"]}
READY, GO, AGAIN = SPOKEN["Command1"], SPOKEN["Command2"], SPOKEN["Command3"]
AGAIN_DOES = next(b["description"] for b in LAYOUT["Buttons"] if b["name"] == "Command3")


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
        self.focus = None  # the object the focus is on, as the events in order have told it
        self.described_under_focus = []
        pyatspi.Registry.registerEventListener(self.heard, *self.EVENTS)

    def heard(self, event):
        if event.type.startswith("object:state-changed:focused"):
            if not event.detail1:
                if event.source == self.focus:
                    self.focus = None
                return  # the focus leaving: nothing is said
            self.focus = event.source
        source = event.source
        try:
            entry = "%s: %s %r, %r" % (event.type, source.getRoleName(), source.name,
                                       source.description)
        except Exception as error:  # the object may be gone by now
            entry = "%s: (%s)" % (event.type, error)
        if event.type.startswith("object:text-changed"):
            entry += " text %r" % event.any_data
        if "accessible-description" in event.type and source == self.focus:
            self.described_under_focus.append(entry)
        self.log.append(entry)

    def focus_said(self):
        """What was said as the focus last arrived somewhere: name and description."""
        for entry in reversed(self.log):
            if entry.startswith("object:state-changed:focused"):
                return entry
        return ""


def extents(accessible):
    """Where `accessible` lies on the screen: x, y, width and height."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inside(inner, outer):
    """Whether the non-empty extents `inner` lie within `outer`."""
    x, y, width, height = inner
    return (width > 0 and height > 0 and x >= outer[0] and y >= outer[1]
            and x + width <= outer[0] + outer[2] and y + height <= outer[1] + outer[3])


def placed_text(accessible):
    """What a review of the screen reads of `accessible`, each piece with where it lies: its text
    character by character and as a whole, or else its name. Fails on a piece it cannot place."""
    whole = extents(accessible)
    check(whole[2] > 0 and whole[3] > 0, "%r lies nowhere: %s" % (accessible.name, whole))
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return "%r at %s" % (accessible.name, whole)
    pieces = []
    for offset in range(text.characterCount):
        character = tuple(text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))
        check(inside(character, whole), "%r of %s lies at %s, outside %s" %
              (text.getText(offset, offset + 1), accessible.name, character, whole))
        pieces.append("%r at %s" % (text.getText(offset, offset + 1), character))
    line = tuple(text.getRangeExtents(0, text.characterCount, pyatspi.DESKTOP_COORDS))
    check(inside(line, whole), "%r lies at %s, outside %s" % (text_of(accessible), line, whole))
    return "text %r at %s: %s" % (text_of(accessible), line, ", ".join(pieces))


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

    def review_places(self):
        """What a review of the screen finds of each place: its heading and its result."""
        return ["%s: heading %s; result %s" % (place, placed_text(self.headings[place]),
                                               placed_text(box))
                for place, box in zip(PLACES, self.results)]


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
        # Qt 6.4 tells no toggle role over the bus: a button whose one action toggles it.
        check(runner.getRoleName() == "push button" and actions(runner) == ["Toggle"],
              "runner %d is a toggle, not a %s offering %s"
              % (i + 1, runner.getRoleName(), actions(runner)))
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
    review = game.review_places()

    game.press(AGAIN)
    pump(30, lambda: game.live() == {READY}, READY + " to be live again")
    pump(30, lambda: game.shown_results() == [""] * len(PLACES), "the result boxes to empty")
    pump(30, lambda: game.buttons[AGAIN].description == AGAIN_DOES,
         AGAIN + " to say what it does again, not the results")
    check(not listener.described_under_focus,
          "descriptions changed under the focus: %s" % listener.described_under_focus)
    return review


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
        review = play(game, listener)
        print("\nwhat a review of the screen finds of the places at the race's end:")
        print("\n".join(review))
        print("\nevents of the round:")
        print("\n".join(listener.log))
    except (Failure, GaveUp) as failure:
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
