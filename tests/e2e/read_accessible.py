"""Reads the decoder window through the accessibility bus, as a screen reader does.

Usage: read_accessible.py TITLE TABLE CODE...

Finds the window named TITLE among the applications on the bus, checks the names and roles of
its labels, entry field and cells against the error table TABLE, then types each CODE (eight hex
digits) with xdotool from the start of the field and waits until the field's text and the cells'
checked states follow it, and until the events that announce those changes have come: a
text-changed event of the field and a state-changed event of each cell whose bit flipped. Prints one "ok - ..." line per check; exits 1 at the first failure.
Every wait gives up after E2E_TIMEOUT seconds.
"""

import subprocess
import sys
import time

import pyatspi
from atspi_common import TIMEOUT, descendants, find_window
from gi.repository import GLib


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def ok(message):
    print("ok - " + message, flush=True)


def wait_for(what, probe):
    """Calls probe() until it returns something other than None, handling the bus's events in
    between; fails after TIMEOUT."""
    deadline = time.monotonic() + TIMEOUT
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        found = probe()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(0.1)


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def checked_bits(cells):
    # Cell 32 first, as the code reads.
    return "".join(
        "1" if cell.getState().contains(pyatspi.STATE_CHECKED) else "0" for cell in reversed(cells)
    )


def main():
    title, table_path = sys.argv[1], sys.argv[2]
    codes = sys.argv[3:]
    with open(table_path, "rb") as table:
        lines = table.read().decode("cp1252").split("\r\n")[:32]
    captions = [line.replace("&&", "&") for line in lines]

    window = wait_for(f'no window "{title}" on the accessibility bus', lambda: find_window(title))
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window's role is {window.getRoleName()}")
    ok(f'the window "{title}" is a frame')

    everything = list(descendants(window))
    labels = [a.name for a in everything if a.getRole() == pyatspi.ROLE_LABEL]
    for name in ["Error Code:", "Enter Error code that apears on ULVOX screen", "Error table"]:
        if name not in labels:
            fail(f'no label "{name}" among {labels}')
    # A cell's caption is heard once, as the name of its check box.
    if any(n in captions for n in labels):
        fail(f"captions of cells are labels of their own too: {labels}")
    ok("every label is named by its text; no cell caption is a label of its own")

    fields = [a for a in everything if a.getRole() == pyatspi.ROLE_TEXT]
    if len(fields) != 1 or fields[0].name != "Error Code:":
        fail(f"entry fields: {[(f.name, f.getRoleName()) for f in fields]}")
    field = fields[0]
    if not field.getState().contains(pyatspi.STATE_EDITABLE):
        fail("the entry field is not editable")
    if field_text(field) != "00000000":
        fail(f'the entry field reads "{field_text(field)}"')
    ok('the entry field "Error Code:" is editable and reads 00000000')

    # A reader asks for the text by unit, up to the end, and finds each character's box.
    text = field.queryText()
    units = {
        "character at 0": text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_CHAR),
        "character at the end": text.getTextAtOffset(8, pyatspi.TEXT_BOUNDARY_CHAR),
        "word at the end": text.getTextAtOffset(8, pyatspi.TEXT_BOUNDARY_WORD_START),
        "line at the end": text.getTextAtOffset(8, pyatspi.TEXT_BOUNDARY_LINE_START),
    }
    want = {
        "character at 0": ("0", 0, 1),
        "character at the end": ("", 0, 0),
        "word at the end": ("00000000", 0, 8),
        "line at the end": ("00000000", 0, 8),
    }
    if units != want:
        fail(f"the field's text by unit: {units}, expected {want}")
    x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    boxes = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(8)]
    inside = all(
        w > 0 and h > 0 and x <= bx and bx + w <= x + width and y <= by and by + h <= y + height
        for bx, by, w, h in boxes
    )
    ordered = all(boxes[i][0] < boxes[i + 1][0] for i in range(7))
    at_points = [text.getOffsetAtPoint(bx + w // 2, by + h // 2, pyatspi.DESKTOP_COORDS)
                 for bx, by, w, h in boxes]
    if not inside or not ordered or at_points != list(range(8)):
        fail(f"the field's character boxes {boxes} in {(x, y, width, height)}, offsets {at_points}")
    ok("the field answers by character, word and line up to its end, and with each character's box")

    by_name = {a.name: a for a in everything if a.getRole() == pyatspi.ROLE_CHECK_BOX}
    missing = [c for c in captions if c not in by_name]
    if missing or len(by_name) != 32:
        fail(f"cells named {sorted(by_name)}, missing {missing}")
    cells = [by_name[c] for c in captions]
    if checked_bits(cells) != "0" * 32:
        fail(f"cells checked at start: {checked_bits(cells)}")
    ok("32 cells named by their captions, none checked")

    announced = []  # (name, checked) of each cell's state-changed event; None for the field

    def on_checked(event):
        announced.append((event.source.name, bool(event.detail1)))

    def on_text(event):
        if event.source.getRole() == pyatspi.ROLE_TEXT:
            announced.append(None)

    pyatspi.Registry.registerEventListener(on_checked, "object:state-changed:checked")
    pyatspi.Registry.registerEventListener(on_text, "object:text-changed")

    before = "0" * 32
    for code in codes:
        announced.clear()
        subprocess.run(["xdotool", "key", "Home"], check=True, timeout=TIMEOUT)
        subprocess.run(["xdotool", "type", "--delay", "30", code], check=True, timeout=TIMEOUT)
        want = format(int(code, 16), "032b")

        def shown():
            return True if field_text(field) == code and checked_bits(cells) == want else None

        wait_for(
            f"typed {code}: the field reads {field_text(field)}, cells {checked_bits(cells)}",
            shown,
        )
        ok(f"typed {code}: the field reads it and exactly its bits' cells are checked")

        flipped = {
            (captions[31 - i], want[i] == "1") for i in range(32) if want[i] != before[i]
        }
        before = want

        def all_announced():
            cells_announced = {a for a in announced if a is not None}
            return True if None in announced and cells_announced == flipped else None

        wait_for(
            f"typed {code}: the field's change {'was' if None in announced else 'was not'} "
            f"announced; cells announced {sorted(a for a in announced if a)}, "
            f"expected {sorted(flipped)}",
            all_announced,
        )
        ok(f"typed {code}: the field's change and {len(flipped)} cells' changes were announced")


main()
