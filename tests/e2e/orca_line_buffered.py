"""Runs Orca with its debug log written line by line.

Usage: orca_line_buffered.py ORCA-ARGUMENTS...

Orca opens its --debug-file with Python's default buffering, so a test that reads the log while
Orca runs would see what Orca said only in blocks, long after it said it. This opens that file
line-buffered and then runs the installed Orca as its own command line would.
"""

import builtins
import runpy
import shutil
import sys

debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
system_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode:
        kwargs["buffering"] = 1
    return system_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
orca = shutil.which("orca")
sys.argv[0] = orca
runpy.run_path(orca, run_name="__main__")
