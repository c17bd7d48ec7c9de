"""Checks the window at one scale against the same window at 100 %, on either system.

Usage: check_scaled_layout.py REFERENCE SCALED FACTOR SCREENSHOT

REFERENCE and SCALED are the window's accessible places at 100 % and at the scale checked, as
read_tree.py and screen_reader.exe print them with "places"; FACTOR is how many of SCALED's
units make one of REFERENCE's (the resolution over 96 where the places are the screen's pixels,
1 where they are the layout's, as Qt's are); SCREENSHOT is the window's client area at the scale
checked, a fraction such as 144/96. Prints one line per rule that does not hold and exits 1 when any does not:

- the same objects, in the same order, with the same names;
- every object within its place at 100 % times FACTOR, one pixel of rounding either way (the
  field's frame, which does not scale, besides); all but labels also of that size, an
  auto-sized label at most that size, its caption fitted to it;
- no two objects overlap that do not overlap at 100 %;
- the caret inside the field's client area, its 2-pixel frame excepted;
- the grid's rules single lines: across the first row, one line before each cell and one after
  the last, each at most as wide as the screen's pixels per layout pixel, rounded up.
"""

import itertools
import math
import re
import subprocess
import sys
from fractions import Fraction

PLACE = re.compile(r'(-?\d+) (-?\d+) (\d+) (\d+) (\w+) "((?:[^"\\]|\\.)*)"')
CARET = re.compile(r"caret (-?\d+) (-?\d+) (\d+) (\d+)(?: in (-?\d+) (-?\d+) (\d+) (\d+))?")
# The field's frame, 2 pixels at every scale: Qt's field includes it in its place, Windows'
# gives its client area, and the caret's with it.
FIELD_FRAME = 2


def read_places(path):
    objects, caret = [], None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if m := PLACE.match(line):
                box = tuple(int(v) for v in m.groups()[:4])
                objects.append((m.group(5), m.group(6), box))
            elif m := CARET.match(line):
                caret = tuple(int(v) for v in m.groups() if v is not None)
    return objects, caret


def overlap(a, b):
    return (min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and
            min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1]))


def overlapping_pairs(objects):
    return {(i, j) for (i, a), (j, b) in itertools.combinations(enumerate(objects), 2)
            if overlap(a[2], b[2])}


class Picture:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "ppm:-"], capture_output=True,
                              check=True).stdout
        magic, width, height, _, self.pixels = data.split(maxsplit=4)
        assert magic == b"P6"
        self.width, self.height = int(width), int(height)

    def dark(self, x, y):
        i = (y * self.width + x) * 3
        return sum(self.pixels[i:i + 3]) < 200


def runs(flags):
    """(start, length) of each run of True."""
    found, start = [], None
    for k, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = k
        elif not flag and start is not None:
            found.append((start, k - start))
            start = None
    return found


def rule_runs(picture, row, scale):
    """The dark runs across a row of cells, just below its top rule."""
    first, last = row[0], row[-1]
    y = round((first[1] + 2) * scale)
    x0, x1 = round(first[0] * scale) - 3, round((last[0] + last[2]) * scale) + 3
    return runs([picture.dark(x, y) for x in range(x0, x1)])


def check(reference_path, scaled_path, factor, screenshot):
    reference, _ = read_places(reference_path)
    scaled, caret = read_places(scaled_path)
    problems = []
    if [(r, n) for r, n, _ in reference] != [(r, n) for r, n, _ in scaled]:
        return ["the objects differ from those at 100 %"]

    # The first object is the window, whose frame does not scale with the layout.
    for (role, name, was), (_, _, box) in list(zip(reference, scaled))[1:]:
        slack = 1 + (2 * FIELD_FRAME if role == "text" else 0)
        left, top = was[0] * factor, was[1] * factor
        right, bottom = (was[0] + was[2]) * factor, (was[1] + was[3]) * factor
        inside = (abs(box[0] - left) <= slack and abs(box[1] - top) <= slack and
                  box[0] + box[2] <= right + slack and box[1] + box[3] <= bottom + slack)
        sized = role == "label" or (abs(box[2] - was[2] * factor) <= slack and
                                    abs(box[3] - was[3] * factor) <= slack)
        if not (inside and sized):
            problems.append(f'{role} "{name}" is at {box}, {was} at 100 %')

    for i, j in sorted(overlapping_pairs(scaled) - overlapping_pairs(reference)):
        problems.append(f'{scaled[i][0]} "{scaled[i][1]}" {scaled[i][2]} overlaps '
                        f'{scaled[j][0]} "{scaled[j][1]}" {scaled[j][2]}')

    fields = [box for role, _, box in scaled if role == "text"]
    if caret is None or not fields:
        problems.append("no caret or no field was read")
    else:
        f = fields[0]
        client = caret[4:] or (f[0] + FIELD_FRAME, f[1] + FIELD_FRAME,
                               f[2] - 2 * FIELD_FRAME, f[3] - 2 * FIELD_FRAME)
        if not (caret[2] > 0 and caret[0] >= client[0] and caret[1] >= client[1] and
                caret[0] + caret[2] <= client[0] + client[2] and
                caret[1] + caret[3] <= client[1] + client[3]):
            problems.append(f"the caret {caret[:4]} is not inside the field's client area {client}")

    picture = Picture(screenshot)
    scale = picture.width / scaled[0][2][2]
    cells = [box for role, _, box in scaled if role == "checkbox"]
    row = [box for box in cells if box[1] == cells[0][1]]
    widest = math.ceil(scale * factor - 1e-9)
    lines = rule_runs(picture, row, scale)
    if len(lines) != len(row) + 1 or any(length > widest for _, length in lines):
        problems.append(f"the rules across the first row are {lines} (start, width), not "
                        f"{len(row) + 1} lines at most {widest} wide")
    return problems


def main():
    reference, scaled, factor, screenshot = sys.argv[1:5]
    problems = check(reference, scaled, float(Fraction(factor)), screenshot)
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


main()
