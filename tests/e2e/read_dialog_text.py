"""Prints the text of the window named TITLE as a screen reader reads it over the accessibility
bus: the name of each of its labels, one a line, in the window's order.

Usage: read_dialog_text.py TITLE

Waits up to E2E_TIMEOUT seconds for the window and for a label with text; exits 1 without one.
"""

import sys
import time

import pyatspi
from atspi_common import TIMEOUT, descendants, find_window


def label_texts(title):
    window = find_window(title)
    if window is None:
        return None
    texts = [a.name for a in descendants(window) if a.getRole() == pyatspi.ROLE_LABEL]
    return texts if any(texts) else None


def main():
    title = sys.argv[1]
    deadline = time.monotonic() + TIMEOUT
    while (texts := label_texts(title)) is None:
        if time.monotonic() > deadline:
            print(f'no window "{title}" with text on the accessibility bus', file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)
    for text in texts:
        print(text)


main()
