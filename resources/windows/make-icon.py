#!/usr/bin/env python3
"""Writes the Windows program icon from the icon's PNG drawings in ../icons.

Usage: make-icon.py [OUTPUT.ico]        (default: mainicon.ico beside this script)

The drawings of 48, 32, 24 and 16 pixels (8-bit RGBA, not interlaced, as make-artwork.sh draws
them) each become two images of their size: one of 256 colours, for displays and places that
show no alpha, and one of 32-bit colour with alpha. The 256-colour image keeps each pixel's
exact colour, so the drawing may have at most 255 of them; a pixel of less than half opacity is
transparent there. The 64-pixel drawing, for large views and for 200 % scale, becomes a 32-bit
image only; the 256-pixel one goes in as the PNG file itself, as Windows takes an icon of that
size. The output depends on the drawings alone, so the same drawings give the same bytes.
"""

import os
import struct
import sys
import zlib

# Size, and the images made of its drawing: "8" and "32" bits per pixel, or the "png" as it is.
IMAGES = ((256, ("png",)), (64, ("32",)), (48, ("8", "32")), (32, ("8", "32")), (24, ("8", "32")),
          (16, ("8", "32")))


def read_png_rgba(path):
    """The (width, height, rows) of an 8-bit RGBA PNG, rows as bytes of R, G, B, A."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"make-icon.py: {path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"make-icon.py: {path}: not 8-bit RGBA without interlacing")
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                sys.exit(f"make-icon.py: {path}: unknown row filter {kind}")
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def and_mask(width, rows, transparent):
    """The 1-bit mask, bottom row first: 1 where the pixel is transparent."""
    out = b""
    for row in reversed(rows):
        bits = bytearray((width + 7) // 8)
        for x in range(width):
            if transparent(row[4 * x + 3]):
                bits[x // 8] |= 0x80 >> (x % 8)
        out += padded(bytes(bits))
    return out


def bitmap_header(width, height, bits, image_size):
    # The height counts the colour image and the mask together.
    return struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bits, 0, image_size, 0, 0, 0, 0)


def image_32(width, height, rows):
    pixels = b"".join(
        padded(b"".join(bytes((r[4 * x + 2], r[4 * x + 1], r[4 * x], r[4 * x + 3]))
                        for x in range(width)))
        for r in reversed(rows))
    mask = and_mask(width, rows, lambda alpha: alpha == 0)
    return bitmap_header(width, height, 32, len(pixels) + len(mask)) + pixels + mask


def image_8(path, width, height, rows):
    opaque = lambda alpha: alpha >= 128
    # Transparent pixels take black, so that the mask's AND followed by the colour's XOR leaves
    # the background as it was.
    colours = {(0, 0, 0)}
    for row in rows:
        for x in range(width):
            if opaque(row[4 * x + 3]):
                colours.add(tuple(row[4 * x:4 * x + 3]))
    if len(colours) > 256:
        sys.exit(f"make-icon.py: {path}: {len(colours)} colours, more than 256")
    palette = sorted(colours)
    index = {colour: i for i, colour in enumerate(palette)}
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
    pixels = b"".join(
        padded(bytes(index[tuple(row[4 * x:4 * x + 3])] if opaque(row[4 * x + 3]) else index[(0, 0, 0)]
                     for x in range(width)))
        for row in reversed(rows))
    mask = and_mask(width, rows, lambda alpha: not opaque(alpha))
    return bitmap_header(width, height, 8, len(pixels) + len(mask)) + table + pixels + mask


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if len(sys.argv) > 2:
        sys.exit("usage: make-icon.py [OUTPUT.ico]")
    output = sys.argv[1] if len(sys.argv) == 2 else os.path.join(here, "mainicon.ico")
    images = []  # (size, bits per pixel, the image's bytes)
    for size, kinds in IMAGES:
        path = os.path.join(here, "..", "icons", f"mainicon-{size}.png")
        width, height, rows = read_png_rgba(path)
        if (width, height) != (size, size):
            sys.exit(f"make-icon.py: {path}: {width} x {height} pixels, not {size} x {size}")
        for kind in kinds:
            if kind == "png":
                with open(path, "rb") as f:
                    images.append((size, 32, f.read()))
            elif kind == "8":
                images.append((size, 8, image_8(path, width, height, rows)))
            else:
                images.append((size, 32, image_32(width, height, rows)))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, bits, image in images:
        # A directory entry writes 256 as 0.
        edge = size % 256
        directory += struct.pack("<BBBBHHII", edge, edge, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
    with open(output, "wb") as f:
        f.write(directory + b"".join(image for _, _, image in images))


main()
