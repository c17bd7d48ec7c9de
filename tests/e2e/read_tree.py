"""Prints the accessible tree of a window as a screen reader meets it over AT-SPI.

Usage: read_tree.py TITLE

Waits for the window named TITLE on the accessibility bus and prints, first, the name of the
application that holds it ("application NAME"), then the window and everything in it, one
object a line, indented two spaces a level, in the form that tests/e2e-windows/screen_reader.cpp
prints Active Accessibility's tree: ROLE "NAME" [= "VALUE"] [checked] [focused]
[described "DESCRIPTION"], ROLE one of window, client, label, graphic, checkbox, text; then, which
Active Accessibility has not, [label-for "NAME"] [labelled-by "NAME"] with the name of each
relation's target. Exits 1 when the window does not turn up within E2E_TIMEOUT seconds.
"""

import sys
import time

import pyatspi
from atspi_common import TIMEOUT, find_window

ROLES = {
    pyatspi.ROLE_FRAME: "window",
    pyatspi.ROLE_FILLER: "client",
    pyatspi.ROLE_PANEL: "client",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_STATIC: "label",
    pyatspi.ROLE_IMAGE: "graphic",
    pyatspi.ROLE_CHECK_BOX: "checkbox",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_ENTRY: "text",
}

RELATIONS = {
    pyatspi.RELATION_LABEL_FOR: "label-for",
    pyatspi.RELATION_LABELLED_BY: "labelled-by",
}


def describe(accessible):
    role = ROLES.get(accessible.getRole(), accessible.getRoleName())
    line = f'{role} "{accessible.name}"'
    if role == "text":
        text = accessible.queryText()
        line += f' = "{text.getText(0, text.characterCount)}"'
    states = accessible.getState()
    for state, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_FOCUSED, "focused")):
        if states.contains(state):
            line += " " + word
    if accessible.description:
        line += f' described "{accessible.description}"'
    for relation in accessible.getRelationSet():
        kind = RELATIONS.get(relation.getRelationType())
        if kind is None:
            continue
        for i in range(relation.getNTargets()):
            line += f' {kind} "{relation.getTarget(i).name}"'
    return line


def show(accessible, depth):
    print("  " * depth + describe(accessible))
    for child in accessible:
        if child is not None:
            show(child, depth + 1)


def main():
    title = sys.argv[1]
    deadline = time.monotonic() + TIMEOUT
    window = find_window(title)
    while window is None:
        if time.monotonic() > deadline:
            print(f'no window "{title}" on the accessibility bus', file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)
        window = find_window(title)
    print(f'application "{window.getApplication().name}"')
    show(window, 0)


main()
