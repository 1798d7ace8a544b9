# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""speech_log.py: what Orca would have said, in the order it said it, as run_orca.py logs it, and
the judging of a round of the race by it."""
import json
from dataclasses import dataclass, field

# What Orca says as a key of the race is pressed: its echo of the key, the one thing it may say
# while the race runs.
KEY = "space"


@dataclass(frozen=True)
class Entry:
    """An utterance (`said`) or an event Orca took up (`event`), at `time`."""
    time: float
    said: str = None
    cause: str = None
    stop: bool = False
    queue: str = None
    event: str = None
    detail: int = 0
    name: str = None

    def is_echo(self):
        """Orca's echo of the race's key, pressed."""
        return (self.said is not None and self.said.strip() == KEY and self.cause is not None
                and self.cause.startswith("key ") and self.cause.endswith(" pressed"))

    def shows(self, button):
        """The button `button` coming to the focus, or able to be pressed."""
        return self.event is not None and self.name == button and self.detail == 1

    def line(self):
        if self.said is not None:
            return "  %r   <- %s" % (self.said, self.cause or "a timer of Orca's")
        if self.stop:
            return "   (Orca silences its speech)"
        return "   (Orca takes up %s %d on %r)" % (self.event.split(":", 1)[1], self.detail,
                                                  self.name)


def read_stream(path, queue=False):
    """Every entry of the log at `path`, in Orca's order, its marks of its queue of events too if
    `queue`; none if there is no log yet."""
    try:
        with open(path, encoding="utf-8") as log:
            entries = [Entry(**{k: v for k, v in json.loads(line).items() if k != "role"})
                       for line in log if line.endswith("\n")]
    except FileNotFoundError:
        return []
    return [e for e in entries if queue or e.queue is None]


@dataclass
class Round:
    """One round as the player played it: each press as (time, button name) and the number of its
    first among all the presses of the run, when the race ended, the places as the result boxes
    showed them then, each as "１着 8番 シロネコ", and what was wrong once judged. A round may
    start with a runner picked to cheer for: its spoken name and when its key was pressed."""
    number: int
    presses: list = field(default_factory=list)
    first_press: int = 0
    ended: float = None  # when the bus first showed the harness the race's end
    places: list = None
    wrong: list = None
    pick: str = None
    picked_at: float = None


# The bus shows the harness and Orca the race's end at once, but each takes it up in its own time:
# Orca may speak of it a little before the harness has noted it.
END_LEEWAY = 0.25


def judge(round_, stream, go_row, again):
    """What was wrong with the round by Orca's stream: a list of sentences, empty if nothing.
    The round's presses are its first press's number onwards; the one numbered `go_row` within
    the round starts the race. The race has ended for Orca once it takes up the button `again`
    coming live or to the focus, or says anything after the harness saw the end (an utterance
    from a timer of its own, a live region's, may come before it takes up the button)."""
    echoes = [i for i, e in enumerate(stream) if e.is_echo()]
    numbers = range(round_.first_press, round_.first_press + len(round_.presses))
    if len(echoes) < numbers[-1] + 1:
        return ["Orca echoed %d presses of %s in all, not %d" % (len(echoes), KEY,
                                                                numbers[-1] + 1)]
    start = echoes[numbers[go_row]]
    end = next((i for i in range(start, len(stream)) if stream[i].shows(again)
                or stream[i].time >= round_.ended - END_LEEWAY), None)
    if end is None:
        return ["Orca never took up the race's end, %s coming live" % again]
    wrong = ["said mid-race, %.3f s after the start's echo: %r" % (e.time - stream[start].time,
                                                                     e.said)
             for e in stream[start + 1:end] if e.said is not None]
    after = [e for e in echoes if e > end]
    at_end = [e.said for e in stream[end:after[0] if after else len(stream)] if e.said]
    for place in round_.places:
        times = sum(said.count(place) for said in at_end)
        if times != 1:
            wrong.append("%r said %d times at the race's end, not once" % (place, times))
    if round_.pick is not None:
        picking = [e.said for e in stream if e.said is not None
                   and round_.picked_at <= e.time < round_.presses[0][0]]
        for when, said, cheered in (("as it was picked", picking, round_.pick + "を応援"),
                                    ("at the race's end", at_end, "応援した" + round_.pick)):
            times = sum(s.count(cheered) for s in said)
            if times != 1:
                wrong.append("%r said %d times %s, not once" % (cheered, times, when))
    return wrong


def judge_coming_up(stream, places):
    """What was wrong as the game came up, before the first press: a place's heading said more
    than once, as Orca presents the page (the window it does not read through)."""
    first = next((i for i, e in enumerate(stream) if e.is_echo()), len(stream))
    said = [e.said.strip().rstrip(".") for e in stream[:first] if e.said is not None]
    return ["%r said %d times as the game came up" % (place, said.count(place))
            for place in places if said.count(place) > 1]


def transcript(stream, marks, since, until=float("inf")):
    """Orca's stream and the harness's marks, (time, what happened), from `since` to `until`, in
    order of time, each on a line with its time from `since`."""
    lines = [(e.time, e.line()) for e in stream if since <= e.time < until]
    lines += [(t, "-- " + what) for t, what in marks if since <= t < until]
    return "\n".join("%+8.3f %s" % (t - since, text)
                     for t, text in sorted(lines, key=lambda line: line[0]))
