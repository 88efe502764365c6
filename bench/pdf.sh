#!/usr/bin/env bash
# The PDF part of the benchmark: glyphset --pdf against the other ways from
# Chinese text to PDF on this machine, as ratios measured in one run. Called
# by bench/run.sh in its work folder (zh.gb, zh20.gb, zh.u8, song16.fon
# there), with the glyphset to measure; prints a Markdown section.
#
#   bench/pdf.sh GLYPHSET [DEFLATE_FLOOR]
#
# DEFLATE_FLOOR is bench/deflate_floor.cc built: with it the section gives
# the writer's CPU time against libdeflate's alone on the same streams.
#
# Environment: BENCH_RUNS (timed runs of the quick cases, default 5) and
# BENCH_PDF_SLOW_RUNS (the Ghostscript pipelines, which take a minute each,
# default 1).
set -euo pipefail
export LC_ALL=C.UTF-8
unset GLYPHSET_OPTIONS GLYPHART_OPTIONS
glyphset=$1
deflate_floor=${2:-}
runs=${BENCH_RUNS:-5}
slow_runs=${BENCH_PDF_SLOW_RUNS:-1}
texttopdf=/usr/lib/cups/filter/texttopdf
mkdir -p out/pdf

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
size_of() { stat -c %s "$1"; }
div() { awk -v a="$1" -v b="$2" -v f="${3:-%.1f}" 'BEGIN {printf f, a / b}'; }

# One timed command (hyperfine, median of n runs); the output file is made by
# a run of its own under /usr/bin/time, for its size and peak memory.
declare -A median cpu rss
measure() {  # name runs output command
  local name=$1 n=$2 output=$3
  shift 3
  /usr/bin/time -f %M -o "out/pdf/$name.rss" sh -c "$*" >"$output" 2>/dev/null
  rss[$name]=$(tail -n 1 "out/pdf/$name.rss")
  hyperfine -r "$n" --output=null --style none --export-csv out/pdf/time.csv -n "$name" "$*" \
    >/dev/null 2>out/pdf/hyperfine.err || { cat out/pdf/hyperfine.err >&2; exit 1; }
  median[$name]=$(tail -n 1 out/pdf/time.csv | cut -d, -f4)
  cpu[$name]=$(tail -n 1 out/pdf/time.csv | awk -F, '{print $5 + $6}')  # mean user + system
}

# texttopdf is the CUPS filter behind printing a text file; it takes the
# filter arguments (job, user, title, copies, options) before the file. cupsd
# gives every filter CHARSET=utf-8; without it texttopdf prints the text byte
# by byte in Courier, no hanzi at all, in a quarter of the time.
# A texttopdf drawing boxes from a fallback font would be racing another job.
fc-match -f '%{family}' ARPLUmingCN | grep -q 'AR PL UMing' || {
  echo "bench: texttopdf's Chinese font AR PL UMing CN is missing (fonts-arphic-uming)" >&2
  exit 1
}
measure glyphset-pdf-zh "$runs" out/pdf/glyphset-zh.pdf "$glyphset --pdf -e32767 zh.gb"
measure glyphset-ps-zh "$runs" out/pdf/glyphset-zh.ps "$glyphset -e32767 zh.gb"
measure texttopdf-zh "$runs" out/pdf/texttopdf-zh.pdf "CHARSET=utf-8 $texttopdf 1 bench zh 1 '' zh.u8"
measure glyphset-pdf-zh20 "$runs" out/pdf/glyphset-zh20.pdf "$glyphset --pdf -e32767 zh20.gb"
measure glyphset-ps-zh20 "$runs" out/pdf/glyphset-zh20.ps "$glyphset -e32767 zh20.gb"
measure ps2pdf-zh "$slow_runs" out/pdf/ps2pdf-zh.pdf \
  "$glyphset -e32767 zh.gb 2>/dev/null | ps2pdf -sPAPERSIZE=letter - -"
# paps | ps2pdf is only made for its size: the same route, slower still.
paps zh.u8 2>/dev/null | ps2pdf -sPAPERSIZE=letter - out/pdf/paps-zh.pdf

# What a printer or viewer pays: Ghostscript rendering the first 50 pages of
# each document at 300 dpi.
render() { echo "gs -q -dSAFER -dBATCH -dNOPAUSE -dFirstPage=1 -dLastPage=50 -sPAPERSIZE=letter -sDEVICE=pbmraw -r300 -sOutputFile=/dev/null $1"; }
measure gs300-pdf "$runs" /dev/null "$(render out/pdf/glyphset-zh.pdf)"
measure gs300-ps "$runs" /dev/null "$(render out/pdf/glyphset-zh.ps)"

per_page() { awk -v b="$(size_of "$1")" -v p="$(pages_of "$1")" 'BEGIN {printf "%.1f", b / p / 1000}'; }
# The text back out: every Chinese character and full-width form of zh.u8
# (U+3001..U+9FFF, U+FF00..U+FFEF; the ideographic space U+3000 reads as a
# blank) that pdftotext finds in the PDF, all of them, in order. -layout keeps
# the page's reading order; without it pdftotext moves indented blocks.
text_back() {
  local keep='s/[^\x{3001}-\x{9FFF}\x{FF00}-\x{FFEF}]//g'
  if [ "$(perl -CSD -pe "$keep" <zh.u8 | md5sum)" = \
       "$(pdftotext -layout "$1" - 2>/dev/null | perl -CSD -pe "$keep" | md5sum)" ]; then
    echo 1
  else
    echo 0
  fi
}

echo
echo "## PDF"
echo
echo "Median wall time of $runs runs ($slow_runs for the ps2pdf route), to standard output" \
  "redirected to a file, and mean CPU time (user + system), which a busy machine changes" \
  "less; zh.u8 is zh.gb in UTF-8 for texttopdf (cups-filters) and paps." \
  "Pages and sizes from pdfinfo. Load average at the start $(cut -d' ' -f1 /proc/loadavg)."
echo
echo "| case | median s | CPU s | peak RSS MB | pages | KB per page |"
echo "|---|--:|--:|--:|--:|--:|"
row() {  # name file
  printf '| %s | %.3f | %.3f | %s | %s | %s |\n' "$1" "${median[$1]}" "${cpu[$1]}" \
    "$(div "${rss[$1]}" 1000)" "$(pages_of "$2")" "$(per_page "$2")"
}
row glyphset-pdf-zh out/pdf/glyphset-zh.pdf
row texttopdf-zh out/pdf/texttopdf-zh.pdf
row ps2pdf-zh out/pdf/ps2pdf-zh.pdf
row glyphset-pdf-zh20 out/pdf/glyphset-zh20.pdf
printf '| glyphset-ps-zh20 (PostScript) | %.3f | %.3f | %s | | |\n' "${median[glyphset-ps-zh20]}" \
  "${cpu[glyphset-ps-zh20]}" "$(div "${rss[glyphset-ps-zh20]}" 1000)"
printf '| paps \\| ps2pdf, zh (size only) | | | | %s | %s |\n' "$(pages_of out/pdf/paps-zh.pdf)" \
  "$(per_page out/pdf/paps-zh.pdf)"
echo
echo "| goal | measured | met |"
echo "|---|--:|---|"
goal() {  # text value test
  local ok=no
  awk -v v="${2%% *}" "BEGIN {exit !($3)}" && ok=yes
  echo "| $1 | $2 | $ok |"
}
# A paired figure: "median (min …; wall …)" of the CPU-time ratio A ÷ B,
# runs of A and B in turn.
paired() {  # pairs commandA commandB
  python3 "$(dirname "${BASH_SOURCE[0]}")/paired_cpu.py" "$1" "$2" "$3" |
    awk '{printf "%.2f (min %.2f; wall %.2f)", $1, $2, $5 / $6}'
}
# ps2pdf takes seconds a run: the least number of pairs, whatever BENCH_RUNS says.
goal "glyphset \\| ps2pdf ÷ glyphset --pdf on zh ≥ 250, CPU time" \
  "$(paired 5 "$glyphset -e32767 zh.gb | ps2pdf -sPAPERSIZE=letter - -" \
     "$glyphset --pdf -e32767 zh.gb /dev/null")" "v >= 250"
texttopdf_zh="CHARSET=utf-8 $texttopdf 1 bench zh 1 '' zh.u8"
goal "texttopdf ÷ glyphset --pdf on zh ≥ 8, CPU time" \
  "$(paired "$runs" "$texttopdf_zh" "$glyphset --pdf -e32767 zh.gb /dev/null")" "v >= 8"
goal "glyphset --pdf ÷ glyphset PostScript on zh20 ≤ 3, CPU time" \
  "$(paired "$runs" "$glyphset --pdf -e32767 zh20.gb /dev/null" "$glyphset -e32767 zh20.gb /dev/null")" \
  "v <= 3"
# The writer against its floor: libdeflate, at the writer's level, packing
# the streams the writer packs (read back from the PDF it wrote), timed by
# deflate_floor itself so that reading and inflating the file are left out.
if [ -n "$deflate_floor" ]; then
  floor_line=$("$deflate_floor" out/pdf/glyphset-zh20.pdf 5)
  goal "glyphset --pdf on zh20 ÷ libdeflate level 1 on its streams ≤ 1.3, CPU time" \
    "$(python3 "$(dirname "${BASH_SOURCE[0]}")/paired_cpu.py" --b-reports "$runs" \
       "$glyphset --pdf -e32767 zh20.gb /dev/null" "$deflate_floor out/pdf/glyphset-zh20.pdf 1" |
       awk '{printf "%.2f (min %.2f; CPU %.3f s ÷ %.3f s)", $1, $2, $3, $4}')" "v <= 1.3"
fi
# What a reader pays: poppler (pdftoppm, behind Evince, Okular and the CUPS
# raster filters) drawing the first 20 and 50 pages in black and white, gray
# and colour at printer resolutions, against texttopdf's PDF of the same text.
for pages in 20 50; do
  for mode in -mono -gray -colour; do
    flag=$mode
    [ "$mode" = -colour ] && flag=
    for dpi in 300 600; do
      draw="pdftoppm $flag -r $dpi -f 1 -l $pages"
      goal "pdftoppm $mode -r $dpi, pages 1–$pages: glyphset ÷ texttopdf ≤ 1, CPU time" \
        "$(paired "$runs" "$draw out/pdf/glyphset-zh.pdf" "$draw out/pdf/texttopdf-zh.pdf")" "v <= 1"
    done
  done
done
goal "glyphset --pdf peak RSS on zh20 ≤ 10 MB" "$(div "${rss[glyphset-pdf-zh20]}" 1000) MB" \
  "v <= 10"
goal "KB per page, glyphset --pdf ÷ glyphset \\| ps2pdf ≤ 1/3" \
  "$(awk -v a="$(per_page out/pdf/glyphset-zh.pdf)" -v b="$(per_page out/pdf/ps2pdf-zh.pdf)" \
     'BEGIN {printf "%.2f", a / b}')" "v <= 0.334"
goal "pdftotext -layout gives every Chinese character of zh back, in order (1 yes, 0 no)" \
  "$(text_back out/pdf/glyphset-zh.pdf)" "v == 1"
# The document as readers take it: qpdf's check, and what Ghostscript,
# pdftoppm and mutool say on their error output while drawing every page.
warnings() {  # file
  {
    qpdf --check "$1" >/dev/null 2>&1 || echo "qpdf --check failed"
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$1" 2>&1 >/dev/null
    pdftoppm -r 20 "$1" 2>&1 >/dev/null | sed -n '1,20p'
    # Debian's mutool says it was built without colour management on every
    # file it opens; that line is about mutool, not the document.
    mutool draw -q -r 20 -o /dev/null -F pgm "$1" 2>&1 | grep -v 'ICC support is not available'
  } | grep -c . || true
}
goal "lines of warnings and errors from qpdf --check, Ghostscript, pdftoppm and mutool on every page of zh's PDF" \
  "$(warnings out/pdf/glyphset-zh.pdf)" "v == 0"
mudraw() { echo "mutool draw -q -r 300 -c gray -o /dev/null -F pgm $1 1-50"; }
echo
echo "MuPDF (mutool draw) at 300 dpi in gray, the first 50 pages, glyphset ÷ texttopdf, CPU time:" \
  "$(paired "$runs" "$(mudraw out/pdf/glyphset-zh.pdf)" "$(mudraw out/pdf/texttopdf-zh.pdf)")."
if [ -n "$deflate_floor" ]; then
  echo "libdeflate level 1 alone on the streams of zh20's PDF (deflate_floor: streams, raw bytes, packed" \
    "bytes, median and smallest CPU s of 5 rounds): $(echo "$floor_line" |
      awk '{printf "%d, %d, %d, %.3f, %.3f", $3, $4, $5, $1, $2}')."
fi
echo "Ghostscript at 300 dpi, the first 50 pages, PDF ÷ PostScript, CPU time:" \
  "$(paired "$runs" "$(render out/pdf/glyphset-zh.pdf)" "$(render out/pdf/glyphset-zh.ps)")."
echo
echo "Ghostscript at 300 dpi, the first 50 pages: PDF $(printf %.2f "${median[gs300-pdf]}") s," \
  "PostScript $(printf %.2f "${median[gs300-ps]}") s," \
  "PDF ÷ PostScript $(div "${median[gs300-pdf]}" "${median[gs300-ps]}" %.2f)."
rm -f out/pdf/*.pdf out/pdf/*.ps
