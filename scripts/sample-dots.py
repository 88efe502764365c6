#!/usr/bin/env python3
"""Puts gray PGM images side by side, 48 white pixels apart, as one gray PNG.

   sample-dots.py OUT.png IN.pgm...

For the README's picture of one line of the sample in 16, 24 and 32 dots
(make sample-dots); standard library only.
"""
import struct
import sys
import zlib


def read_pgm(path):
    data = open(path, 'rb').read()
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b'#':
            i = data.index(b'\n', i) + 1
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i + 1:i + 1 + width * height]
    return width, height, [pixels[r * width:(r + 1) * width] for r in range(height)]


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


def main():
    out, images = sys.argv[1], [read_pgm(p) for p in sys.argv[2:]]
    gap = 48
    height = max(h for _, h, _ in images)
    width = sum(w for w, _, _ in images) + gap * (len(images) - 1)
    rows = []
    for r in range(height):
        row = b''
        for k, (w, h, pixels) in enumerate(images):
            if k:
                row += b'\xff' * gap
            row += pixels[r] if r < h else b'\xff' * w
        rows.append(b'\0' + row)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    open(out, 'wb').write(png)


main()
