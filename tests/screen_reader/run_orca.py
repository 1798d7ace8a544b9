#!/usr/bin/python3
# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""run_orca.py: Orca, the screen reader, started as /usr/bin/orca starts it, on a test's private
desktop, with no speech synthesizer. Orca still makes every utterance; this writes each, in the
order Orca makes them, to a log of JSON lines (speech_log.py reads it):
  {"time": T, "said": TEXT, "cause": WHAT}   an utterance, and the event or key Orca was
                                             handling as it spoke, or null (a timer of its own)
  {"time": T, "stop": true, "cause": WHAT}   Orca silencing the synthesizer: what it was still
                                             saying is cut off
  {"time": T, "queue": "busy"|"empty"}       Orca starts taking up the events that came, or has
                                             taken up them all: it has said all it will of them
                                             but for its timers
  {"time": T, "event": TYPE, "detail": 0|1, "role": ROLE, "name": NAME}
                                             a push button's focus or sensitivity changing, as
                                             Orca takes the event up: where, in the order of its
                                             speech, it learnt of it
Times are seconds since the epoch. Orca takes up the bus's events in turn, each some time after
it came, but keys at once: the order in the log is the order of Orca's work.

Usage: run_orca.py PREFS_FOLDER SPEECH_LOG [DEBUG_LOG]

/usr/bin/orca refuses to start while any other Orca of the same user runs anywhere on the
machine (it looks for a process named orca): this runs the same start without that look, so
that the tests' Orcas, each on its own buses, run side by side and beside the user's own.
DEBUG_LOG, given, receives Orca's own debugging log: every event it met and why it spoke.
"""
import json
import logging
import os
import re
import sys
import time

import pyatspi
from orca import debug

# Orca's own line for an utterance; a voice other than the default one may follow it, and a
# key's echo is followed by its voice's settings.
SPEECH_OUTPUT = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?: \{.*\})?$", re.S)
BUTTON_STATES = ("object:state-changed:focused", "object:state-changed:sensitive",
                 "object:state-changed:enabled")


class SpeechLog(logging.Handler):
    """Writes what Orca's `speech` logger hears, and the events noted, to the log."""

    def __init__(self, path):
        super().__init__()
        self.log = open(path, "a", encoding="utf-8", buffering=1)
        self.cause = None
        self.queue = "empty"

    def write(self, entry):
        self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")

    def note_queue(self, queue):
        if queue != self.queue:
            self.queue = queue
            self.write({"time": time.time(), "queue": queue})

    def emit(self, record):
        said = SPEECH_OUTPUT.match(record.getMessage())
        if said:
            self.write({"time": record.created, "said": said.group(1), "cause": self.cause})


def describe(accessible):
    try:
        return accessible.getRoleName(), accessible.name
    except Exception:  # gone by now
        return "gone", ""


def follow(manager_class, speech, log):
    """Has Orca's event manager tell the log what it is handling, note the buttons' states and
    when it has taken up every event; and each time it silences its speech."""
    process_object_event = manager_class._processObjectEvent
    process_keyboard_event = manager_class._processKeyboardEvent
    dequeue = manager_class._dequeue

    def dequeued(manager):
        again = dequeue(manager)
        if manager._eventQueue.empty():
            log.note_queue("empty")
        return again

    def object_event(manager, event):
        log.note_queue("busy")
        role, name = describe(event.source)
        if event.type.startswith(BUTTON_STATES) and role == "push button":
            log.write({"time": time.time(), "event": event.type, "detail": event.detail1,
                       "role": role, "name": name})
        log.cause = "%s (%s) on %s %r" % (event.type, event.detail1, role, name)
        try:
            return process_object_event(manager, event)
        finally:
            log.cause = None

    def keyboard_event(manager, event):
        pressed = "pressed" if event.type == pyatspi.KEY_PRESSED_EVENT else "released"
        log.cause = "key %r %s" % (event.event_string, pressed)
        try:
            return process_keyboard_event(manager, event)
        finally:
            log.cause = None

    stop = speech.stop

    def silenced():
        log.write({"time": time.time(), "stop": True, "cause": log.cause})
        return stop()

    manager_class._processObjectEvent = object_event
    manager_class._dequeue = dequeued
    speech.stop = silenced
    manager_class._processKeyboardEvent = keyboard_event


def main():
    prefs, speech_log = sys.argv[1:3]
    if len(sys.argv) > 3:
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(sys.argv[3], "w", encoding="utf-8")
    # Orca reads its customizations from the folder of its preferences as it starts: with no
    # speech server, it still makes every utterance, and logs it.
    os.makedirs(prefs, exist_ok=True)
    with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as custom:
        custom.write("import orca.settings\norca.settings.speechServerFactory = None\n")
    log = SpeechLog(speech_log)
    logging.getLogger("speech").addHandler(log)

    # As /usr/bin/orca, only now: Orca starts talking to the buses.
    from orca import event_manager, orca, speech

    follow(event_manager.EventManager, speech, log)
    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
