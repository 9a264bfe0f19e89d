"""Saves what KWin shows of a window, without its frame and the pointer, at
the output's pixels, as an RGB PNG: KWin's screenshot service (on the
session bus) writes the raw pixels into a pipe and answers their layout.
Usage: kwin_screenshot.py UUID FILE   (UUID as kwin_windows prints it)"""

import os
import struct
import sys
import threading
import zlib

import dbus

# QImage's formats of 32-bit pixels stored as B, G, R, A bytes (on a
# little-endian machine): RGB32, ARGB32, ARGB32_Premultiplied.
BGRA_FORMATS = {4, 5, 6}


def capture(uuid):
    """The window's pixels and KWin's answer of their width, height, stride, format."""
    service = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2")
    shooter = dbus.Interface(service, "org.kde.KWin.ScreenShot2")
    readable, writable = os.pipe()
    data = bytearray()

    def read_all():
        with os.fdopen(readable, "rb") as pipe:
            data.extend(pipe.read())

    # KWin writes after it has answered: the pipe is read meanwhile.
    reader = threading.Thread(target=read_all)
    reader.start()
    options = {"native-resolution": True, "include-decoration": False, "include-cursor": False}
    try:
        answer = shooter.CaptureWindow(uuid, options, dbus.types.UnixFd(writable))
    finally:
        os.close(writable)
        reader.join()
    return bytes(data), answer


def png(width, height, rows):
    """A PNG of 8-bit RGB rows."""

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: kwin_screenshot.py UUID FILE")
    uuid, path = sys.argv[1:]
    try:
        data, answer = capture(uuid)
    except dbus.DBusException as error:
        sys.exit(f"kwin_screenshot.py: KWin took no picture of window {uuid}: {error.get_dbus_message()}")
    width, height, stride, kind = (int(answer[key]) for key in ("width", "height", "stride", "format"))
    if kind not in BGRA_FORMATS:
        sys.exit(f"kwin_screenshot.py: the picture of window {uuid} has pixel format {kind}, not one of {BGRA_FORMATS}")
    if len(data) < stride * height:
        sys.exit(f"kwin_screenshot.py: {len(data)} bytes of a {width}x{height} picture (stride {stride}) came")
    rows = []
    for y in range(height):
        row = data[y * stride : y * stride + 4 * width]
        rgb = bytearray(3 * width)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        rows.append(bytes(rgb))
    with open(path, "wb") as file:
        file.write(png(width, height, rows))


if __name__ == "__main__":
    main()
