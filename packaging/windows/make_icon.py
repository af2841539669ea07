#!/usr/bin/env python3
"""The program's Windows icon from the studio's desktop icons.

    make_icon.py OUT.ico PNG...

Each PNG (8-bit RGBA, unfiltered, as the studio writes them) becomes one
image of the icon, stored as a 32-bit bitmap with its alpha, the form every
Windows and NSIS read.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    at, packed, width, height = 8, b'', 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', chunk[:10])
            if (depth, colour) != (8, 6):
                sys.exit(f'{path}: not 8-bit RGBA')
        elif kind == b'IDAT':
            packed += chunk
        at += 12 + length
    raw = zlib.decompress(packed)
    stride = 1 + 4 * width
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            sys.exit(f'{path}: a filtered row')
        rows.append(row[1:])
    return width, height, rows


def bitmap(width, height, rows):
    header = struct.pack('<IiiHHIIiiII', 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes(b for x in range(width) for b in
                            (row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]))
                      for row in reversed(rows))
    mask = bytes(((width + 31) // 32) * 4 * height)  # transparency comes from the alpha
    return header + pixels + mask


def main():
    out, pngs = sys.argv[1], sys.argv[2:]
    images = [(w, h, bitmap(w, h, rows)) for w, h, rows in map(read_png, pngs)]
    offset = 6 + 16 * len(images)
    directory = b''
    for w, h, image in images:
        directory += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(out, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(images)) + directory +
                b''.join(image for _, _, image in images))


main()
