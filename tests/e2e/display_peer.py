"""Display servers that misbehave, and clients that fill an X server, for the start-up tests.

  display_peer.py wayland MODE PATH      listens on the Unix socket PATH as a Wayland compositor
  display_peer.py x11 MODE READY         listens as an X server on a display of its own, the
                                         first free one from 32100 (an abstract socket, as the
                                         client library connects first), its number in READY
  display_peer.py hand MODE COMMAND...   runs COMMAND with WAYLAND_SOCKET=9, a connection
                                         served in MODE, and ends with COMMAND's status
  display_peer.py fill DISPLAY READY     connects to the X server of DISPLAY (":N") until it
                                         refuses, lets the last connection go, so that one
                                         place is left, and writes "full" to READY, then
                                         "mapped" once a window is mapped on the screen

Each listening mode serves one connection after the other until it is ended.
Modes: close (at once), close-soon (0.3 s in; 50 ms on a handed-down connection), garbage
(text that is no display protocol), error (a Wayland error event), silent (never answers),
random (bytes from a fixed seed), refuse (an X server's refusal with an escape and a NUL in
its reason).
"""

import os
import random
import socket
import struct
import subprocess
import sys
import time

GARBAGE = b"HTTP/1.1 400 Bad Request\r\n\r\n"


def wayland_error():
    # wl_display.error(object 1, code 1, message), the message with an escape sequence in it.
    message = b"invalid object 2 \x1b[31mfrom the test\0"
    message += b"\0" * (-len(message) % 4)
    body = struct.pack("=III", 1, 1, len(message.rstrip(b"\0")) + 1) + message
    return struct.pack("=II", 1, (8 + len(body)) << 16 | 0) + body


def x11_refusal():
    reason = b"no\x1b[2J\0entry for you\n"
    padded = reason + b"\0" * (-len(reason) % 4)
    return struct.pack("<BBHHH", 0, len(reason), 11, 0, len(padded) // 4) + padded


def answer(mode, handed_down):
    return {
        "garbage": GARBAGE,
        "error": wayland_error(),
        "refuse": x11_refusal(),
        "random": random.Random(28).randbytes(64),
    }.get(mode)


def serve(connection, mode, handed_down=False):
    """Serves one connection in MODE until the other side closes it."""
    with connection:
        if mode == "close":
            return
        if mode == "close-soon":
            time.sleep(0.05 if handed_down else 0.3)
            return
        try:
            connection.recv(4096)
            reply = answer(mode, handed_down)
            if reply:
                connection.sendall(reply)
            while connection.recv(4096):
                pass
        except OSError:
            pass


def listen_wayland(mode, path):
    server = socket.socket(socket.AF_UNIX)
    server.bind(path)
    server.listen(8)
    while True:
        serve(server.accept()[0], mode)


def listen_x11(mode, ready):
    server = socket.socket(socket.AF_UNIX)
    for number in range(32100, 32400):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        try:
            server.bind(f"\0/tmp/.X11-unix/X{number}")
            break
        except OSError:
            continue
    server.listen(8)
    with open(ready, "w") as out:
        out.write(f"{number}\n")
    while True:
        serve(server.accept()[0], mode)


def hand(mode, command):
    ours, theirs = socket.socketpair()
    os.dup2(theirs.fileno(), 9)
    theirs.close()
    child = subprocess.Popen(command, pass_fds=(9,), env=dict(os.environ, WAYLAND_SOCKET="9"))
    os.close(9)
    serve(ours, mode, handed_down=True)
    sys.exit(child.wait())


def x11_setup(path):
    client = socket.socket(socket.AF_UNIX)
    client.connect(path)
    client.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
    head = client.recv(8, socket.MSG_WAITALL)
    rest = b""
    if len(head) == 8:
        rest = client.recv(struct.unpack("<H", head[6:8])[0] * 4, socket.MSG_WAITALL)
    return client, head[:1] == b"\1", rest


def fill(display, ready):
    path = f"/tmp/.X11-unix/X{display.lstrip(':')}"
    clients = []
    while True:
        client, accepted, setup = x11_setup(path)
        if not accepted:
            client.close()
            break
        clients.append((client, setup))
    clients.pop()[0].close()
    # The first client watches the root window for a window being mapped.
    watcher, setup = clients[0]
    vendor, formats = struct.unpack("<H", setup[16:18])[0], setup[21]
    root = struct.unpack("<I", setup[32 + vendor + (-vendor % 4) + 8 * formats:][:4])[0]
    substructure_notify, event_mask = 1 << 19, 1 << 11
    watcher.sendall(struct.pack("<BxHIII", 2, 4, root, event_mask, substructure_notify))
    with open(ready, "w") as out:
        out.write("full\n")
    map_notify = 19
    while True:
        event = watcher.recv(32, socket.MSG_WAITALL)
        if len(event) < 32:
            return
        if event[0] & 0x7F == map_notify:
            with open(ready, "a") as out:
                out.write("mapped\n")
            while watcher.recv(4096):
                pass
            return


def main():
    role = sys.argv[1]
    if role == "wayland":
        listen_wayland(sys.argv[2], sys.argv[3])
    elif role == "x11":
        listen_x11(sys.argv[2], sys.argv[3])
    elif role == "hand":
        hand(sys.argv[2], sys.argv[3:])
    elif role == "fill":
        fill(sys.argv[2], sys.argv[3])
    else:
        sys.exit(f"unknown role {role}")


if __name__ == "__main__":
    main()
