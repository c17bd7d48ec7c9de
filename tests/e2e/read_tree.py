"""Prints the accessible tree of a window as a screen reader meets it over AT-SPI.

Usage: read_tree.py TITLE [places]

Waits for the window named TITLE on the accessibility bus and prints, first, the name of the
application that holds it ("application NAME"), then the window and everything in it, one
object a line, indented two spaces a level, in the form that tests/e2e-windows/screen_reader.cpp
prints Active Accessibility's tree: ROLE "NAME" [= "VALUE"] [checked] [focused]
[described "DESCRIPTION"], ROLE one of window, client, label, graphic, checkbox, text; then, which
Active Accessibility has not, [label-for "NAME"] [labelled-by "NAME"] with the name of each
relation's target. Exits 1 when the window does not turn up within E2E_TIMEOUT seconds.

With "places", each object's line begins with its rectangle in the window, X Y WIDTH HEIGHT,
as screen_reader.cpp's places prints it, unindented; the text field's line is followed by
"caret X Y WIDTH HEIGHT", the extents of the character at its caret, as a magnifier reads them.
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


# Rectangles are asked for in screen coordinates and made the window's here: Qt's window
# coordinates move the rectangle's far corner by the window's place as well.
def place(x, y, width, height, origin):
    return f"{x - origin[0]} {y - origin[1]} {width} {height}"


def show(accessible, depth, origin):
    line = "  " * depth + describe(accessible)
    if origin is not None:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line = place(box.x, box.y, box.width, box.height, origin) + " " + describe(accessible)
    print(line)
    if origin is not None and accessible.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        text = accessible.queryText()
        extents = text.getCharacterExtents(text.caretOffset, pyatspi.DESKTOP_COORDS)
        print("caret " + place(*extents, origin))
    for child in accessible:
        if child is not None:
            show(child, depth + 1, origin)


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
    origin = None
    if sys.argv[2:] == ["places"]:
        box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        origin = (box.x, box.y)
    show(window, 0, origin)


main()
