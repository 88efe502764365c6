#!/usr/bin/env python3
"""How the glyphs of a PDF that glyphset wrote could be grouped into Type 3
fonts, and what each grouping would cost: the figures behind the writer's
choice of fonts of 256 glyphs numbered in the order of first use.

    bench/font_groups.py FILE.pdf [PAGES_FOR_THE_CACHE]

Reads the page contents back (every stream that begins a text object), takes
the sequence of glyphs each page shows (Type 3 font and code; Courier text is
left out) and prints, for each grouping:

- the font selections the pages would make (each page starts with none);
- the share of glyph draws that poppler would render again rather than take
  from its Type 3 glyph cache, over the first pages (default 50). The model
  is poppler's: the 8 fonts used last each keep a cache of 8-way sets chosen
  by code modulo the number of sets, 8 sets when a glyph takes 300 dpi in
  gray, 2 at 600 dpi; a font that drops out of the 8 loses its cache.

Groupings: first use (the writer's), by frequency over the whole text (a
pass over the input before the first page), by co-occurrence (glyphs that
stand next to each other put in the same font, greedily, most frequent
first, then moved while that gains), first use in fonts of 128, and fonts
made per page from the page's own glyphs. For the last, the bytes a page
would add (its font dictionary with an /Encoding naming its glyphs in a
/CharProcs shared by all fonts, its ToUnicode map packed at zlib's level 1,
two cross-reference entries) against the bytes its packed content would
lose without the font selections.
"""
import collections
import random
import re
import sys
import zlib

STREAM = re.compile(rb"(\d+) 0 obj\n<</Length (\d+)(/Filter/FlateDecode)?>>stream\n")
SHOW = re.compile(rb"/([a-zC]+) 1 Tf|\(((?:[^()\\]|\\.)*)\)Tj", re.S)
SWITCH = re.compile(rb"\)Tj/[a-z]+ 1 Tf\(")
ESCAPES = {ord("n"): 10, ord("r"): 13, ord("t"): 9, ord("b"): 8, ord("f"): 12}


def pages_of(pdf):
    pages = []
    for m in STREAM.finditer(pdf):
        if not m.group(3):
            continue
        data = zlib.decompress(pdf[m.end() : m.end() + int(m.group(2))])
        if b"BT" in data[:40]:
            pages.append(data)
    return pages


def codes(string):
    out, i = [], 0
    while i < len(string):
        c = string[i]
        if c == 92:
            i += 1
            c = string[i]
            if 48 <= c <= 55:
                j, v = i, 0
                while j < len(string) and j < i + 3 and 48 <= string[j] <= 55:
                    v, j = v * 8 + string[j] - 48, j + 1
                c, i = v, j - 1
            else:
                c = ESCAPES.get(c, c)
        out.append(c)
        i += 1
    return out


def glyphs_of(page):
    font, seq = None, []
    for m in SHOW.finditer(page):
        if m.group(1):
            font = m.group(1)
        elif font != b"C":
            seq += [(font, c) for c in codes(m.group(2))]
    return seq


def selections(seqs, font_of):
    n = 0
    for seq in seqs:
        current = None
        for g in seq:
            if font_of[g] != current:
                n, current = n + 1, font_of[g]
    return n


def rerendered(seqs, place, sets, assoc=8, fonts_kept=8):
    fonts, misses, draws = collections.OrderedDict(), 0, 0
    for seq in seqs:
        for g in seq:
            font, code = place[g]
            draws += 1
            if font in fonts:
                fonts.move_to_end(font, last=False)
            else:
                if len(fonts) == fonts_kept:
                    fonts.popitem(last=True)
                fonts[font] = [collections.OrderedDict() for _ in range(sets)]
                fonts.move_to_end(font, last=False)
            ways = fonts[font][code & (sets - 1)]
            if code in ways:
                ways.move_to_end(code)
            else:
                misses += 1
                if len(ways) == assoc:
                    ways.popitem(last=False)
                ways[code] = True
    return misses / max(1, draws)


def numbered(order, size):
    return {g: (i // size, i % size) for i, g in enumerate(order)}


def co_occurrence(seqs, by_frequency):
    near = collections.defaultdict(collections.Counter)
    for seq in seqs:
        for a, b in zip(seq, seq[1:]):
            if a != b:
                near[a][b] += 1
                near[b][a] += 1
    k = (len(by_frequency) + 255) // 256
    font, size = {}, [0] * k
    for g in by_frequency:
        score = [0] * k
        for h, w in near[g].items():
            if h in font:
                score[font[h]] += w
        best = max((f for f in range(k) if size[f] < 256), key=lambda f: (score[f], -size[f]))
        font[g], size[best] = best, size[best] + 1
    for _ in range(3):
        for g in by_frequency:
            score = [0] * k
            for h, w in near[g].items():
                score[font[h]] += w
            here = font[g]
            best = max(range(k), key=lambda f: score[f] if size[f] < 256 or f == here else -1)
            if best != here and score[best] > score[here]:
                size[here], size[best], font[g] = size[here] - 1, size[best] + 1, best
    codes_used = collections.Counter()
    place = {}
    for g in by_frequency:
        place[g] = (font[g], codes_used[font[g]])
        codes_used[font[g]] += 1
    return place


def per_page_cost(pages, seqs):
    rng = random.Random(1)
    code_point = collections.defaultdict(lambda: rng.randint(0x4E00, 0x9FA5))
    added = lost = 0
    for page, seq in zip(pages, seqs):
        distinct = list(dict.fromkeys(seq))
        for first in range(0, len(distinct), 256):
            part = distinct[first : first + 256]
            names = "".join("/%02x" % (i % 256) + "x" for i in range(len(part)))
            font = (
                "12345 0 obj\n<</Type/Font/Subtype/Type3/FontBBox[0 -0.25 1 0.75]"
                "/FontMatrix[1 0 0 1 0 0]/Resources<<>>/FirstChar 0/LastChar 255/Widths 9 0 R"
                "/CharProcs 8 0 R/Encoding<</Differences[0" + names + "]>>/ToUnicode 12346 0 R>>"
                "\nendobj\n"
            )
            cmap = b"".join(b"<%02X> <%04X>\n" % (i, code_point[g]) for i, g in enumerate(part))
            # 300: the map's fixed lines packed and the object around it;
            # 40: the two cross-reference entries.
            added += len(font) + len(zlib.compress(cmap, 1)) + 300 + 40
        lost += len(zlib.compress(page, 1)) - len(zlib.compress(SWITCH.sub(b"", page), 1))
    return added / len(pages), lost / len(pages)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    pdf = open(sys.argv[1], "rb").read()
    first = int(sys.argv[2]) if len(sys.argv) == 3 else 50
    pages = pages_of(pdf)
    seqs = [glyphs_of(p) for p in pages]
    every = [g for seq in seqs for g in seq]
    by_first_use = list(dict.fromkeys(every))
    by_frequency = [g for g, _ in collections.Counter(every).most_common()]
    print(f"{len(pages)} pages, {len(every)} glyph draws, {len(by_first_use)} glyphs")
    groupings = [
        ("first use, fonts of 256", numbered(by_first_use, 256)),
        ("frequency, fonts of 256", numbered(by_frequency, 256)),
        ("co-occurrence, fonts of 256", co_occurrence(seqs, by_frequency)),
        ("first use, fonts of 128", numbered(by_first_use, 128)),
    ]
    head = seqs[:first]
    print(f"| grouping | font selections | re-rendered, pages 1–{first}, 300 dpi gray | 600 dpi gray |")
    print("|---|--:|--:|--:|")
    for name, place in groupings:
        font_of = {g: f for g, (f, _) in place.items()}
        print(
            f"| {name} | {selections(seqs, font_of)} | {rerendered(head, place, 8):.3f} "
            f"| {rerendered(head, place, 2):.3f} |"
        )
    per_page = {}
    for p, seq in enumerate(seqs):
        for i, g in enumerate(dict.fromkeys(seq)):
            per_page[g + (p,)] = (p * 4 + i // 256, i % 256)
    paged = [[g + (p,) for g in seq] for p, seq in enumerate(seqs)]
    font_of = {g: f for g, (f, _) in per_page.items()}
    print(
        f"| fonts of each page's own glyphs | {selections(paged, font_of)} "
        f"| {rerendered(paged[:first], per_page, 8):.3f} | {rerendered(paged[:first], per_page, 2):.3f} |"
    )
    added, lost = per_page_cost(pages, seqs)
    print(
        f"\nFonts of each page's own glyphs: {added:.0f} bytes added a page, {lost:.0f} bytes of "
        f"packed content saved, {(added - lost) / (len(pdf) / len(pages)) * 100:+.1f} % of the "
        f"{len(pdf) / len(pages):.0f} bytes a page has today."
    )


if __name__ == "__main__":
    main()
