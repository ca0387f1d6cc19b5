#!/usr/bin/env python3
"""Checks that a screenshot is a real picture: a PNG of the expected size, not one flat colour.

check_png.py FILE [--size 540x1200] [--min-colours 8] [--same-as OTHER.png [--tolerance 0.01]]

With --same-as, the two pictures must also agree: at most TOLERANCE of the pixels may differ by
more than a few levels in any channel (windowed and headless screenshots are drawn alike).
Exits 0 when the picture passes, 1 with a reason otherwise. Only the standard library is used.
"""
import argparse
import struct
import sys
import zlib


def fail(message):
    print("check_png: " + message, file=sys.stderr)
    sys.exit(1)


def read_png(path):
    """Returns (width, height, rows): rows of RGBA tuples, for 8-bit RGB or RGBA PNGs."""
    try:
        data = open(path, "rb").read()
    except OSError as e:
        fail("cannot read %s: %s" % (path, e))
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is not a PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        chunk = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        fail("%s has no header" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail("%s: only 8-bit RGB(A) without interlacing is read (got depth %d, type %d)"
             % (path, depth, colour))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    pixels = []
    for line in rows:
        pixels.append([tuple(line[x : x + channels]) + ((255,) if channels == 3 else ())
                       for x in range(0, stride, channels)])
    return width, height, pixels


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--size", default="540x1200")
    parser.add_argument("--min-colours", type=int, default=8)
    parser.add_argument("--same-as")
    parser.add_argument("--tolerance", type=float, default=0.01)
    args = parser.parse_args()

    width, height, pixels = read_png(args.file)
    want_w, want_h = (int(v) for v in args.size.lower().split("x"))
    if (width, height) != (want_w, want_h):
        fail("%s is %dx%d, expected %dx%d" % (args.file, width, height, want_w, want_h))
    colours = {p for row in pixels for p in row[::3]}
    if len(colours) < args.min_colours:
        fail("%s has only %d colour(s): not a drawn frame" % (args.file, len(colours)))
    if any(p[3] != 255 for row in pixels for p in row):
        fail("%s has transparent pixels: the frame was not fully drawn" % args.file)

    if args.same_as:
        other_w, other_h, other = read_png(args.same_as)
        if (other_w, other_h) != (width, height):
            fail("%s is %dx%d, %s is %dx%d" % (args.file, width, height, args.same_as,
                                               other_w, other_h))
        differing = sum(1 for a, b in zip(pixels, other) for p, q in zip(a, b)
                        if max(abs(p[i] - q[i]) for i in range(4)) > 8)
        share = differing / float(width * height)
        if share > args.tolerance:
            fail("%s and %s differ in %.2f%% of the pixels" % (args.file, args.same_as,
                                                                share * 100))
        print("check_png: %s matches %s (%.3f%% of the pixels differ)"
              % (args.file, args.same_as, share * 100))
    print("check_png: %s is a %dx%d picture with %d+ colours" % (args.file, width, height,
                                                                  len(colours)))


if __name__ == "__main__":
    main()
