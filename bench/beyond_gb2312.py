#!/usr/bin/env python3
"""The cost of the characters beyond GB 2312: glyphset --pdf --encoding=utf-8
on the benchmark text in UTF-8, and on the same text with 30 % of its
characters beyond GB 2312, each against glyphset --pdf on the text in GB 2312,
as CPU time of runs paired in turn (bench/paired_cpu.py). Prints a Markdown
section; called by bench/run.sh in its work folder (zh.gb and the fonts there).

    bench/beyond_gb2312.py GLYPHSET [PAIRS]

The 30 % text: hanzi taken in a fixed scattered order are written everywhere
as a hanzi that GB 2312 lacks, until 30 % of the non-blank characters are
beyond it. A character keeps one form throughout, as in a traditional text,
so the text has as many distinct glyphs as a real one, not the thousands a
random draw would give.
"""
import os
import subprocess
import sys
from collections import Counter

glyphset = sys.argv[1]
pairs = sys.argv[2] if len(sys.argv) > 2 else "7"
here = os.path.dirname(os.path.abspath(__file__))


def in_gb2312(c):
    try:
        c.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


gb = open("zh.gb", "rb").read()
text = gb.decode("gb2312", errors="replace")
open("zh-utf8.txt", "w", encoding="utf-8").write(text)
pool = [chr(c) for c in range(0x4E00, 0x9FA6) if not in_gb2312(chr(c))]
hanzi = Counter(c for c in text if "\u4e00" <= c <= "\u9fff")
chars = sum(1 for c in text if not c.isspace())
chosen, count = set(), 0
for c in sorted(hanzi, key=lambda c: (ord(c) * 2654435761) % 2**32):
    if count >= 0.3 * chars:
        break
    chosen.add(c)
    count += hanzi[c]
beyond = "".join(pool[(ord(c) * 7919) % len(pool)] if c in chosen else c for c in text)
open("zh30-utf8.txt", "w", encoding="utf-8").write(beyond)

base = f"{glyphset} --quiet -e32767 --pdf"


def paired(a, b):
    out = subprocess.run([sys.executable, os.path.join(here, "paired_cpu.py"), pairs, a, b],
                         capture_output=True, text=True, check=True).stdout.split()
    return float(out[0]), float(out[1]), float(out[4]) / float(out[5])


print("## Characters beyond GB 2312")
print()
print(f"30 % text: {count / chars:.1%} of its non-blank characters beyond GB 2312, "
      f"{len(chosen)} hanzi in another form.")
print()
print("| goal | measured | met |")
print("|---|--:|---|")
for name, text_file, limit in (("--pdf --encoding=utf-8 ÷ --pdf on GB 2312", "zh-utf8.txt", 1.2),
                               ("the same with 30 % beyond GB 2312", "zh30-utf8.txt", 1.5)):
    median, least, wall = paired(f"{base} --encoding=utf-8 {text_file} /dev/stdout",
                                 f"{base} zh.gb /dev/stdout")
    print(f"| {name} ≤ {limit} | {median:.2f} (min {least:.2f}; wall {wall:.2f}) | "
          f"{'yes' if median <= limit else 'no'} |")
rss = subprocess.run(["/usr/bin/time", "-f", "%M", "sh", "-c",
                      f"{base} --encoding=utf-8 zh30-utf8.txt /dev/null"],
                     capture_output=True, text=True).stderr.split()[-1]
print(f"| peak RSS, 30 % text ≤ 10 MB | {int(rss) / 1000:.1f} MB | "
      f"{'yes' if int(rss) <= 10000 else 'no'} |")
print()
