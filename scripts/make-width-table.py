#!/usr/bin/env python3
"""Writes platform/char_width_table.inc from the Unicode character database
(Debian's unicode-data package): the code point ranges a terminal sets two
columns wide (East Asian Width W and F) and the Ambiguous ones (A), then,
after a line "// marks", the combining marks (general category Mn and Me),
which are drawn over the character before them. Run by hand when Unicode moves
on; the table is kept in the sources so that widths do not change with the
machine."""
import os
import sys

ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
    os.path.dirname(__file__), "..", "platform", "char_width_table.inc")

kind = {}
with open(os.path.join(ucd, "EastAsianWidth.txt")) as f:
    for line in f:
        line = line.split("#")[0].strip()
        if not line:
            continue
        cps, width = [s.strip() for s in line.split(";")]
        if width not in ("W", "F", "A"):
            continue
        first, _, last = cps.partition("..")
        for cp in range(int(first, 16), int(last or first, 16) + 1):
            kind[cp] = "kAmbiguous" if width == "A" else "kWide"
marks = {}
with open(os.path.join(ucd, "UnicodeData.txt")) as f:
    for line in f:
        fields = line.split(";")
        if fields[2] in ("Mn", "Me"):
            marks[int(fields[0], 16)] = "kMark"


def ranges_of(table):
    ranges = []
    for cp in sorted(table):
        if ranges and ranges[-1][2] == table[cp] and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp, table[cp]])
    return ranges


with open(out, "w") as f:
    f.write("// Made by scripts/make-width-table.py from the Unicode character database; do not edit.\n")
    f.write("// Included twice: with WIDTH_RANGES and with MARK_RANGES defined.\n")
    f.write("#ifdef WIDTH_RANGES\n")
    for first, last, k in ranges_of(kind):
        f.write("{0x%04X, 0x%04X, %s},\n" % (first, last, k))
    f.write("#endif\n#ifdef MARK_RANGES\n")
    for first, last, k in ranges_of(marks):
        f.write("{0x%04X, 0x%04X, %s},\n" % (first, last, k))
    f.write("#endif\n")
print(out)
