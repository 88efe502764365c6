#!/usr/bin/env bash
# Hostile files too big or too slow for the test suite, against the built
# programs: for each case the exit status, the time, the peak memory (maximum
# resident set size from /usr/bin/time -v), the size of the output and the
# last line of standard error. Nothing is asserted; the figures are printed.
#   fuzz/stress.sh [BUILD_DIR]     (default: build)
# The scratch files (a 1 GB input among them) go to a temporary folder under
# $TMPDIR that is removed at the end.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
glyphset=$build/glyphset/glyphset
glyphart=$build/glyphart/glyphart
work=$(mktemp -d "${TMPDIR:-/tmp}/glyphset-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
unset GLYPHSET_FONT_PATH GLYPHSET_OPTIONS GLYPHART_OPTIONS

# A full font with a pattern, made from bytes so no font package is needed.
head -c 261696 /dev/urandom >song16.fon

printf '%-52s %6s %8s %10s %14s  %s\n' case status seconds "peak KB" "output bytes" "last message"
# measure NAME COMMAND...: runs COMMAND with its standard output counted, not
# kept; with DISCARD set the output goes to /dev/null uncounted (glyphart
# writes 128 bytes of art for every byte of text).
measure() {
  local name=$1
  shift
  local bytes status rss secs last
  if [ -n "${DISCARD:-}" ]; then
    /usr/bin/time -v -o time.txt "$@" >/dev/null 2>err.txt
    status=$? bytes=-
  else
    bytes=$(/usr/bin/time -v -o time.txt "$@" 2>err.txt | wc -c)
    status=${PIPESTATUS[0]}
  fi
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)
  secs=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' time.txt)
  last=$(grep -v '^Command exited' err.txt | tail -c 60 | tr '\n' ' ' | cut -c1-60)
  printf '%-52s %6s %8s %10s %14s  %s\n' "$name" "$status" "$secs" "$rss" "$bytes" "$last"
}

# Inputs.
pattern='Text of a line \xb0\xa1\xb0\xa2\xc6\xf3 <OZ 12 12><FK><OG 0.5> and more \xd6\xd0\xce\xc4.\n'
printf "$pattern" >line.txt
yes "$(printf "$pattern")" 2>/dev/null | head -c 1073741824 >1g.txt
head -c 67108864 /dev/zero | tr '\0' 'x' >64m-one-line.txt
{ head -c 33554432 /dev/zero | tr '\0' 'x'; printf '\xb0\xa1%.0s' $(seq 1 1000); } >32m-no-line-feed.txt
# Every pair of byte values, one pair after another; byte 26 would end the
# text at once, so its pairs come last.
python3 -c '
import sys
pairs = [(a, b) for a in range(256) for b in range(256)]
pairs.sort(key=lambda p: 26 in p)
sys.stdout.buffer.write(bytes(x for p in pairs for x in p))
' >all-pairs.txt
{ printf '<OX '; head -c 10000 /dev/zero | tr '\0' '7'; printf '>\xb0\xa1<OZ 0.'; head -c 10000 /dev/zero | tr '\0' '0'; printf '1 1>x\n'; } >long-number.txt
digits=$(head -c 300 /dev/zero | tr '\0' '9')

measure "glyphset 1 GB input (prescan: read twice)" "$glyphset" -e32767 1g.txt
measure "glyphset 1 GB input, -c0" "$glyphset" -c0 -e32767 1g.txt
DISCARD=1 measure "glyphart 1 GB input" "$glyphart" 1g.txt
measure "glyphset 64 MB in one line" "$glyphset" -e32767 64m-one-line.txt
DISCARD=1 measure "glyphart 32 MB in one line, -c32767" "$glyphart" -c32767 32m-no-line-feed.txt
measure "glyphset every byte pair (stops at a bad statement)" "$glyphset" -c2 -e32767 all-pairs.txt
measure "glyphset every byte pair, -f -c2" "$glyphset" -f -c2 -e32767 all-pairs.txt
measure "glyphart every byte pair" "$glyphart" all-pairs.txt
measure "glyphset number of 10000 digits" "$glyphset" long-number.txt
measure "glyphset options of 300 digits" "$glyphset" "-e$digits" "-c-$digits" line.txt
measure "glyphart options of 300 digits" "$glyphart" "-c$digits" "-n-$digits" line.txt

mkfifo fifo.txt
{ cat 1g.txt >fifo.txt & } 2>/dev/null
measure "glyphset 1 GB FIFO (prescan spools it)" "$glyphset" -e32767 fifo.txt
{ cat 1g.txt >fifo.txt & } 2>/dev/null
DISCARD=1 measure "glyphart 1 GB FIFO" "$glyphart" fifo.txt
# The font cut to nothing a second into a run over the 1 GB input: the run
# goes on with the font as it was read when opened.
mkdir fonts-shrink
for program in glyphset glyphart; do
  cp song16.fon fonts-shrink/song16.fon
  { sleep 1; : >fonts-shrink/song16.fon; } &
  if [ "$program" = glyphset ]; then set -- "$glyphset" -c0 -e32767; else set -- "$glyphart"; fi
  (cd fonts-shrink && DISCARD=1 measure "$program 1 GB input, font emptied after 1 s" "$@" ../1g.txt)
  wait
done
# A file size limit of 1 MB: the write that passes it fails, and is said.
(ulimit -f 2048 && DISCARD=1 measure "glyphset 1 GB input, ulimit -f 1 MB, named output" \
  "$glyphset" -c0 -e32767 1g.txt limited.ps)
rm -f limited.ps
rm -f 1g.txt

# A PDF page whose text never fills it (characters of size 0): its content
# goes out in pieces, so 60 MB of text fits under a 100 MB address-space limit.
{ printf '<OZ 0 0>'; head -c 62914560 /dev/zero | tr '\0' 'a'; } >oz0.txt
(ulimit -v 100000 && measure "glyphset --pdf <OZ 0 0> + 60 MB, ulimit -v 100000" \
  "$glyphset" --pdf oz0.txt)
rm -f oz0.txt
# The most pages a PDF holds, 4,000,000 (then it stops, status 1): the
# memory for the objects of the pages, a few bytes a page.
head -c 4000001 /dev/zero | tr '\0' '\f' >4m-pages.txt
measure "glyphset --pdf --paper=1x1, 4,000,000 pages" "$glyphset" --pdf --paper=1x1 -e32767 4m-pages.txt
rm -f 4m-pages.txt

mkdir fonts-big fonts-empty fonts-dir fonts-fifo
truncate -s 5G fonts-big/song16.fon
: >fonts-empty/song16.fon
mkdir fonts-dir/song16.fon
mkfifo fonts-fifo/song16.fon
for kind in big empty dir fifo; do
  cp all-pairs.txt "fonts-$kind/in.txt"
  (cd "fonts-$kind" && measure "glyphset song16.fon $kind" "$glyphset" -f -c2 -e32767 in.txt)
  (cd "fonts-$kind" && measure "glyphart song16.fon $kind" "$glyphart" in.txt)
done

# glyphfont on hostile sources: each refused (or, for --info, described)
# with a message, in bounded memory.
glyphfont=$build/glyphfont/glyphfont
mkdir glyphfont-work
cd glyphfont-work
truncate -s 5G sparse.fon
head -c 1073741824 /dev/zero | gzip -1 >bomb.hex.gz
ln -s /dev/zero zero.hex
python3 -c '
import sys
w = sys.stdout.write
w("STARTFONT 2.1\nFONT -stress-boxes--16-160-75-75-c-160-ISO10646-1\nSIZE 16 75 75\n")
w("FONTBOUNDINGBOX 2040 256 0 0\nSTARTPROPERTIES 4\nPIXEL_SIZE 16\nFONT_ASCENT 14\n")
w("FONT_DESCENT 2\nCHARSET_REGISTRY \"ISO10646\"\nENDPROPERTIES\nCHARS 25000\n")
for i in range(25000):
    w("STARTCHAR c%d\nENCODING %d\nSWIDTH 1000 0\nDWIDTH 16 0\nBBX 2040 256 0 0\nBITMAP\nENDCHAR\n" % (i, 0x4E00 + i))
w("ENDFONT\n")
' >boxes.bdf
python3 -c '
import sys
total, cp = 0, 0
while total + 70 <= 64 * 1024 * 1024 - 100:
    line = "%04X:%s\n" % (cp, "55" * 32)
    sys.stdout.write(line)
    total += len(line)
    cp += 1
' >largest.hex
measure "glyphfont --info /dev/zero" "$glyphfont" --info /dev/zero
measure "glyphfont --info sparse 5 GB .fon" "$glyphfont" --info sparse.fon
measure "glyphfont sparse 5 GB .fon" "$glyphfont" -o out.fon sparse.fon
measure "glyphfont 1 GB gzip bomb .hex.gz" "$glyphfont" -o out.fon bomb.hex.gz
measure "glyphfont /dev/zero named .hex" "$glyphfont" -o out.fon zero.hex
measure "glyphfont BDF of 25,000 huge empty boxes" "$glyphfont" -o out.fon boxes.bdf
measure "glyphfont 64 MB .hex, the largest taken" "$glyphfont" -o out.fon largest.hex
cd ..
