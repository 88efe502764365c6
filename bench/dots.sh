#!/usr/bin/env bash
# The print faces in the benchmark: what --dots=24 and --dots=32 cost against
# 16 dots on the same text, as ratios measured in one run, and how close each
# size comes to the faces' outlines (glyph_quality). Called by bench/run.sh in
# its work folder (zh.gb, song16.fon, song24.fon, song32.fon there); prints a
# Markdown section.
#
#   bench/dots.sh GLYPHSET GLYPH_QUALITY FONT_DIR
#
# Environment: BENCH_RUNS (timed runs, default 5).
set -euo pipefail
export LC_ALL=C.UTF-8
glyphset=$1
glyph_quality=$2
font_dir=$3
runs=${BENCH_RUNS:-5}
mkdir -p out/dots

pages_of() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
per_page() { awk -v b="$(stat -c %s "$1")" -v p="$(pages_of "$1")" 'BEGIN {printf "%.2f", b / p / 1000}'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

# Median wall time of n runs (hyperfine); the output file is made once more,
# for its size.
declare -A median
measure() {  # name output command
  local name=$1 output=$2
  shift 2
  sh -c "$*" >"$output" 2>/dev/null
  hyperfine -r "$runs" -w 1 --output=null --style none --export-csv out/dots/time.csv -n "$name" "$*" \
    >/dev/null 2>out/dots/hyperfine.err || { cat out/dots/hyperfine.err >&2; exit 1; }
  median[$name]=$(tail -n 1 out/dots/time.csv | awk -F, '{printf "%.3f", $4}')
}

for dots in 16 24 32; do
  measure "pdf$dots" "out/dots/zh$dots.pdf" "$glyphset --pdf --dots=$dots -e32767 zh.gb"
  measure "ps$dots" "out/dots/zh$dots.ps" "$glyphset --dots=$dots -e32767 zh.gb"
done

echo
echo "## Glyphs of 24 and 32 dots"
echo
echo "The 1.5 MB text zh.gb; median wall time of $runs runs; KB per page of the PDF from pdfinfo's pages."
echo
echo "| case | median s | × 16 dots | KB per page | × 16 dots |"
echo "|---|--:|--:|--:|--:|"
for f in pdf ps; do
  for dots in 16 24 32; do
    kb=""
    kb_ratio=""
    if [ "$f" = pdf ]; then
      kb=$(per_page "out/dots/zh$dots.pdf")
      kb_ratio=$(div "$kb" "$(per_page out/dots/zh16.pdf)")
    fi
    echo "| $f --dots=$dots | ${median[$f$dots]} | $(div "${median[$f$dots]}" "${median[${f}16]}") | $kb | $kb_ratio |"
  done
done
echo
echo "| goal | measured | met |"
echo "|---|--:|---|"
goal() {  # text value condition-on-v
  local met
  met=$(awk -v v="$2" "BEGIN {print ($3) ? \"yes\" : \"no\"}")
  echo "| $1 | $2 | $met |"
}
goal "--pdf --dots=32 time ÷ --pdf ≤ 1.5" "$(div "${median[pdf32]}" "${median[pdf16]}")" "v <= 1.5"
goal "--pdf --dots=32 bytes per page ÷ --pdf ≤ 3" \
  "$(div "$(per_page out/dots/zh32.pdf)" "$(per_page out/dots/zh16.pdf)")" "v <= 3"
goal "--pdf --dots=24 time ÷ --pdf ≤ 1.3" "$(div "${median[pdf24]}" "${median[pdf16]}")" "v <= 1.3"
goal "--pdf --dots=24 bytes per page ÷ --pdf ≤ 2" \
  "$(div "$(per_page out/dots/zh24.pdf)" "$(per_page out/dots/zh16.pdf)")" "v <= 2"
goal "PostScript --dots=32 time ÷ 16 dots ≤ 2" "$(div "${median[ps32]}" "${median[ps16]}")" "v <= 2"
echo
"$glyph_quality" "$font_dir"
rm -f out/dots/*.pdf out/dots/*.ps
