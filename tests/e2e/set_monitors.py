"""Divides the X server's one screen into monitors, as a desktop with two displays has them.

Usage: set_monitors.py NAME=WIDTHxHEIGHT+X+Y ...

Speaks the X protocol itself, on DISPLAY's local socket, with no library beyond Python's: it
asks for RandR 1.5 and sets one monitor per argument (RRSetMonitor), the first on the screen's
output, so that the server's own monitor of that output gives way to it, the others without one.
Exits 1 with the X error when the server refuses.
"""

import os
import re
import socket
import struct
import sys


def padded(data):
    return data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self, display):
        number = re.fullmatch(r":(\d+)(?:\.\d+)?", display)
        if not number:
            sys.exit(f"set_monitors.py: DISPLAY {display!r} is no local display")
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number.group(1)}")
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self.read(8)
        if head[0] != 1:
            sys.exit("set_monitors.py: the X server refused the connection")
        setup = self.read(struct.unpack_from("<H", head, 6)[0] * 4)
        vendor_length, = struct.unpack_from("<H", setup, 16)
        formats = setup[21]
        screen = 32 + len(padded(b"\0" * vendor_length)) + 8 * formats
        self.root, = struct.unpack_from("<I", setup, screen)

    def read(self, size):
        data = b""
        while len(data) < size:
            chunk = self.sock.recv(size - len(data))
            if not chunk:
                sys.exit("set_monitors.py: the X server closed the connection")
            data += chunk
        return data

    def request(self, opcode, detail, body, reply=True):
        data = padded(body)
        self.sock.sendall(struct.pack("<BBH", opcode, detail, 1 + len(data) // 4) + data)
        if not reply:
            # A request that answers nothing: the next one's reply shows it was taken.
            self.request(43, 0, b"")  # GetInputFocus
            return None
        answer = self.read(32)
        if answer[0] == 0:
            sys.exit(f"set_monitors.py: X error {answer[1]} for request {opcode}.{detail}")
        return answer + self.read(struct.unpack_from("<I", answer, 4)[0] * 4)

    def atom(self, name):
        encoded = name.encode()
        reply = self.request(16, 0, struct.pack("<Hxx", len(encoded)) + encoded)
        return struct.unpack_from("<I", reply, 8)[0]


def main():
    monitors = []
    for argument in sys.argv[1:]:
        m = re.fullmatch(r"(\w+)=(\d+)x(\d+)\+(\d+)\+(\d+)", argument)
        if not m:
            sys.exit(f"set_monitors.py: {argument!r} is not NAME=WIDTHxHEIGHT+X+Y")
        monitors.append((m.group(1), *(int(v) for v in m.groups()[1:])))
    x = Connection(os.environ.get("DISPLAY", ""))
    name = b"RANDR"
    reply = x.request(98, 0, struct.pack("<Hxx", len(name)) + name)
    if not reply[8]:
        sys.exit("set_monitors.py: the X server has no RandR")
    randr = reply[9]
    x.request(randr, 0, struct.pack("<II", 1, 5))  # QueryVersion
    resources = x.request(randr, 8, struct.pack("<I", x.root))  # GetScreenResources
    crtcs, outputs = struct.unpack_from("<HH", resources, 16)
    screen_output = struct.unpack_from("<I", resources, 32 + 4 * crtcs)[0] if outputs else None
    for i, (monitor, width, height, left, top) in enumerate(monitors):
        own = [screen_output] if i == 0 and screen_output is not None else []
        # Millimetres of 96 dots per inch: the scale comes from the program's settings.
        info = struct.pack("<IBBHhhHHII", x.atom(monitor), i == 0, 0, len(own), left, top, width,
                           height, width * 254 // 960, height * 254 // 960)
        x.request(randr, 43, struct.pack("<I", x.root) + info +
                  b"".join(struct.pack("<I", o) for o in own), reply=False)  # SetMonitor


main()
