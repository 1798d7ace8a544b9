# SPDX-FileCopyrightText: The kyoso developers
# SPDX-License-Identifier: MIT
"""accessible_tree.py: the game as a screen reader finds it on the accessibility bus, for the
tests that play it so: the tree of accessible objects and what each says of itself (texts,
states, actions, relations), and a wait that lets the bus deliver its events meanwhile. The bus
must be in the environment as this is first imported: the client library finds it then."""
import time

import pyatspi
from gi.repository import GLib

from private_desktop import GaveUp


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, wanted):
    """The objects under `accessible` for which `wanted` holds, in the order of the tree."""
    found = []
    for child in children(accessible):
        if child is None:
            continue
        if wanted(child):
            found.append(child)
        found += descendants(child, wanted)
    return found


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def attributes(accessible):
    return dict(a.split(":", 1) for a in accessible.getAttributes() if ":" in a)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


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


def pump(seconds, condition, what, watch=None):
    """Lets the bus deliver its events until `condition` holds, or gives up after `seconds`.
    `watch`, given, is called at every wake-up with `what`, and may give up sooner."""
    context = GLib.MainContext.default()
    # A wake-up now and then, so that the deadline is seen while the bus is silent.
    wake = GLib.timeout_add(50, lambda: True)
    try:
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                raise GaveUp("gave up waiting for " + what)
            if watch is not None:
                watch(what)
            context.iteration(True)
            while context.pending():
                context.iteration(False)
    finally:
        GLib.source_remove(wake)
