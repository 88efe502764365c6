#!/usr/bin/env python3
"""What a reader copies out of glyphset's PDF: the Chinese manual pages of
manpages-zh, each rendered to plain UTF-8 text (groff -Tutf8, col -bx),
typeset with `glyphset --pdf --encoding=utf-8 -f -e32767`, and read back with
pdftotext and pdftotext -layout. Prints the share of the source lines that
come back with the same non-blank characters in the same order (a line the
page wraps may come back as several lines, in order).

A character outside GB 2312 is drawn as U+25A1 and comes back as that: such
a line counts when it comes back with U+25A1 in those places, and is also
counted apart. Not a test; needs manpages-zh, groff and poppler-utils.

Usage: extraction.py BUILD_DIR [MAN_DIR] [LIMIT]
"""
import glob
import gzip
import os
import subprocess
import sys
import tempfile

BOX = "\u25a1"


def in_gb2312(ch):
    if ord(ch) < 0x80:
        return True
    try:
        ch.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def render(path):
    raw = gzip.open(path).read()
    if raw.startswith(b".so "):
        return None
    groff = subprocess.run(
        "preconv -e utf-8 | groff -Tutf8 -mandoc -P-cbou 2>/dev/null | col -bx",
        shell=True, input=raw, capture_output=True)
    return groff.stdout.decode("utf-8", "replace")


def squeeze(line):
    return "".join(ch for ch in line if not ch.isspace())


def matched_lines(source_lines, extracted_lines):
    """Source lines found in order in the extracted lines, each as one line
    or as a few consecutive lines joined."""
    got = [squeeze(l) for l in extracted_lines]
    got = [g for g in got if g]
    at = 0
    matched = []
    for s in source_lines:
        found = False
        for start in range(at, min(len(got), at + 40)):
            joined = ""
            for end in range(start, min(len(got), start + 8)):
                joined += got[end]
                if joined == s:
                    at = end + 1
                    found = True
                    break
                if not s.startswith(joined):
                    break
            if found:
                break
        matched.append(found)
    return matched


def main():
    build = sys.argv[1]
    man_dir = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man/zh_CN"
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    glyphset = os.path.join(build, "glyphset", "glyphset")
    env = dict(os.environ, GLYPHSET_FONT_PATH=os.path.join(build, "fonts"), SOURCE_DATE_EPOCH="0")
    env.pop("GLYPHSET_OPTIONS", None)
    pages = sorted(glob.glob(os.path.join(man_dir, "man*", "*.gz")))
    if limit:
        pages = pages[:limit]
    totals = {"plain": [0, 0], "layout": [0, 0]}
    outside = [0, 0, 0]  # lines with characters outside GB 2312: all, back plain, back -layout
    mixed = {"plain": [0, 0], "layout": [0, 0]}
    quotes = [0, 0]
    typeset = 0
    with tempfile.TemporaryDirectory() as tmp:
        for page in pages:
            text = render(page)
            if not text:
                continue
            src = os.path.join(tmp, "page.txt")
            pdf = os.path.join(tmp, "page.pdf")
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            run = subprocess.run([glyphset, "--pdf", "--encoding=utf-8", "-f", "-e32767", src, pdf],
                                 env=env, capture_output=True)
            if run.returncode != 0:
                print("glyphset failed on", page, run.stderr.decode()[-200:], file=sys.stderr)
                continue
            typeset += 1
            lines = []
            for line in text.split("\n"):
                s = "".join(ch if in_gb2312(ch) else BOX for ch in squeeze(line))
                s = "".join(ch for ch in s if ch == BOX or ord(ch) >= 32)
                if s:
                    lines.append((s, any(not in_gb2312(ch) for ch in squeeze(line)),
                                  any(ord(ch) > 0x7f for ch in s) and any(ch.isascii() and ch.isalnum() for ch in s)))
            sources = [l[0] for l in lines]
            for mode, args in (("plain", []), ("layout", ["-layout"])):
                out = subprocess.run(["pdftotext", "-enc", "UTF-8"] + args + [pdf, "-"],
                                     capture_output=True).stdout.decode("utf-8", "replace")
                found = matched_lines(sources, out.split("\n"))
                for (s, has_outside, is_mixed), ok in zip(lines, found):
                    totals[mode][0] += 1
                    totals[mode][1] += ok
                    if has_outside:
                        if mode == "plain":
                            outside[0] += 1
                        outside[1 if mode == "plain" else 2] += ok
                    if is_mixed:
                        mixed[mode][0] += 1
                        mixed[mode][1] += ok
                if mode == "plain":
                    for q in "'`":
                        quotes[0] += text.count(q)
                        quotes[1] += out.count(q)
    print(f"pages typeset: {typeset} of {len(pages)} in {man_dir}")
    for mode in ("plain", "layout"):
        n, ok = totals[mode]
        m, mok = mixed[mode]
        name = "pdftotext" if mode == "plain" else "pdftotext -layout"
        print(f"{name}: {ok} of {n} lines back whole, {100.0 * ok / max(n, 1):.2f} %; "
              f"mixed Latin and Chinese lines {mok} of {m}")
        o = outside[1 if mode == "plain" else 2]
        rest_n = n - outside[0]
        rest_ok = ok - o
        print(f"  lines with characters outside GB 2312: {outside[0]}, back with \u25a1: {o}; "
              f"without them: {rest_ok} of {rest_n}, {100.0 * rest_ok / max(rest_n, 1):.2f} %")
    print(f"' and ` in the sources: {quotes[0]}; back as themselves (pdftotext): {quotes[1]}")


main()
