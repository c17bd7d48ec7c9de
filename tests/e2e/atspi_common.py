"""What the accessibility-bus readers share: the wait limit and walking a window's tree."""

import os

import pyatspi

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "10"))


def find_window(title):
    """The window named TITLE among the applications on the bus, or None."""
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name == title:
                return window
    return None


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)
