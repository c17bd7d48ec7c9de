"""Prints the popup menu that the application holding the window TITLE has open, as a screen
reader finds it among the application's children over AT-SPI.

Usage: read_menu.py TITLE

One line for the menu ("popup menu"), then one per item: menu item "NAME" enabled|disabled
[focused], separators left out. Exits 1 when no menu is open within E2E_TIMEOUT seconds.
"""

import sys
import time

import pyatspi
from atspi_common import TIMEOUT, find_window


def open_menu(app):
    for child in app:
        if child is not None and child.getRole() == pyatspi.ROLE_POPUP_MENU:
            if child.getState().contains(pyatspi.STATE_SHOWING):
                return child
    return None


def main():
    title = sys.argv[1]
    deadline = time.monotonic() + TIMEOUT
    while True:
        window = find_window(title)
        menu = open_menu(window.getApplication()) if window is not None else None
        if menu is not None:
            break
        if time.monotonic() > deadline:
            print(f'no popup menu among the children of the application of "{title}"',
                  file=sys.stderr)
            sys.exit(1)
        time.sleep(0.1)
    print("popup menu")
    for item in menu:
        if item is None or item.getRole() != pyatspi.ROLE_MENU_ITEM:
            continue
        states = item.getState()
        line = f'menu item "{item.name}" '
        line += "enabled" if states.contains(pyatspi.STATE_ENABLED) else "disabled"
        if states.contains(pyatspi.STATE_FOCUSED) or states.contains(pyatspi.STATE_SELECTED):
            line += " focused"
        print(line)


main()
