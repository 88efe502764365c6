#!/usr/bin/env bash
# The speed benchmark: glyphset and glyphart against the tools a user would
# pick instead (paps, enscript, figlet) and against the floor, cat of each
# program's own output. Prints one table; not a test.
#
#   bench/run.sh                     install what is missing, build, measure
#   bench/run.sh --update-checksums  the same, then record the current outputs
#                                    in bench/checksums.txt
#
# Environment: BENCH_BUILD (build folder, default build-bench), BENCH_RUNS
# (timed runs per case, default 5) and BENCH_SLOW_RUNS (for paps and figlet, default 3).
#
# Everything large lives in $BENCH_BUILD/bench: the corpus stays for the next
# run, the output files are deleted at the end. The programs are timed writing
# to /dev/null, as cat is, so both sides of a floor ratio pay for making or
# moving the bytes and neither for the disk.
set -euo pipefail
export LC_ALL=C.UTF-8  # "." in every number the table prints
unset GLYPHSET_OPTIONS GLYPHART_OPTIONS  # the runs measured are the ones written

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
runs=${BENCH_RUNS:-5}
slow_runs=${BENCH_SLOW_RUNS:-3}
update_checksums=false
[ "${1:-}" = "--update-checksums" ] && update_checksums=true
checksums=$root/bench/checksums.txt

# --- tools ------------------------------------------------------------------
# paps draws Chinese only with a CJK font installed; without one it would
# skip the shaping work and look faster than it is for a real user. texttopdf
# draws U+3000..U+9FFF with the font its charset file names, AR PL UMing CN;
# without it fontconfig hands it a font with no hanzi at all.
bash "$root/scripts/install-deps.sh" fortunes-zh paps enscript figlet hyperfine valgrind time mupdf-tools python3 \
  fonts-wqy-microhei fonts-arphic-uming cups-filters poppler-utils

# --- build ------------------------------------------------------------------
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
# The five faces' .fon files of every size, for the print faces' section.
face_fonts=$(for face in song kai fang hei fan; do printf '%s16_font %s24_font %s32_font ' "$face" "$face" "$face"; done)
# shellcheck disable=SC2086
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target glyphset glyphart glyph_quality \
  song16_uni deflate_floor $face_fonts >/dev/null
glyphset=$build/glyphset/glyphset
glyphart=$build/glyphart/glyphart
[ -f "$build/fonts/song16.fon" ] || { echo "bench: $build/fonts/song16.fon was not made" >&2; exit 1; }

work=$build/bench
mkdir -p "$work/out"
cd "$work"
cp "$build/fonts/song16.fon" "$build/fonts/song16.uni" .  # glyphset and glyphart look in the current folder
cp "$build/fonts/song24.fon" "$build/fonts/song32.fon" .

# --- corpus -----------------------------------------------------------------
# zh.gb: the Chinese fortunes, colour escapes dropped, in GB 2312; each "<" is
# doubled, since glyphset reads "<" as the start of a format statement and
# "<<" as a literal "<". zh.u8 is the same text in UTF-8 for paps (from the
# GB 2312 text, so characters iconv dropped are missing from both).
fortunes=/usr/share/games/fortunes
if [ ! -s zh20.u8 ]; then
  cat "$fortunes/chinese" "$fortunes/song100" "$fortunes/tang300" |
    sed 's/\x1b\[[0-9;]*[A-Za-z]//g' | iconv -c -f UTF-8 -t GB2312 >zh.plain.gb
  iconv -f GB2312 -t UTF-8 zh.plain.gb >zh.u8
  sed 's/</<</g' zh.plain.gb >zh.gb
  rm zh.plain.gb
  for _ in $(seq 13); do cat zh.gb; done >zh20.gb
  for _ in $(seq 13); do cat zh.u8; done >zh20.u8
fi
# en.txt: Debian's common licences, repeated to 20 MB of ASCII.
if [ ! -s en.txt ]; then
  licences=(/usr/share/common-licenses/*)
  # Through a file: head closing a pipe early would fail the pipeline.
  for _ in $(seq 200); do cat "${licences[@]}"; done | LC_ALL=C tr -cd '\011\012\040-\176' >en.long
  head -c 20000000 en.long >en.txt
  rm en.long
fi
# figlet draws about 0.4 MB a second, so it gets the first 2 MB of en.txt.
[ -s en2.txt ] || head -c 2000000 en.txt >en2.txt

# --- outputs, peak memory, checksums -----------------------------------------
# Each case runs once writing its output file, under /usr/bin/time for the peak
# resident set; the files are what cat reads and what the checksums cover.
declare -A rss out_file in_file
run_case() {  # name input output command...
  local name=$1 input=$2 output=$3
  shift 3
  /usr/bin/time -f %M -o "out/$name.rss" "$@" >"$output" 2>/dev/null
  rss[$name]=$(tail -n 1 "out/$name.rss")
  in_file[$name]=$input
  out_file[$name]=$output
}
for size in zh20 zh; do
  run_case "glyphset-c3-$size" $size.gb out/glyphset-c3-$size.ps "$glyphset" -e32767 $size.gb
  run_case "glyphset-c0-$size" $size.gb out/glyphset-c0-$size.ps "$glyphset" -e32767 -c0 $size.gb
  run_case "glyphart-$size" $size.gb out/glyphart-$size.txt "$glyphart" $size.gb
done
run_case paps-zh20 zh20.u8 out/paps-zh20.ps paps zh20.u8
run_case enscript-en en.txt out/enscript-en.ps enscript -q -p - en.txt
run_case figlet-en2 en2.txt out/figlet-en2.txt sh -c 'exec figlet <en2.txt'

ours=(glyphset-c3-zh20 glyphset-c0-zh20 glyphart-zh20 glyphset-c3-zh glyphset-c0-zh glyphart-zh)
inputs=(song16.fon zh.gb zh20.gb)
checksum_note="match bench/checksums.txt"
if $update_checksums; then
  {
    echo "# sha256 of the benchmark's inputs, then of the outputs of glyphset and glyphart."
    echo "# Made by bench/run.sh --update-checksums; compared by every run of bench/run.sh."
    for f in "${inputs[@]}"; do sha256sum "$f"; done
    for c in "${ours[@]}"; do (cd out && sha256sum "$(basename "${out_file[$c]}")"); done
  } >"$checksums"
  checksum_note="recorded in bench/checksums.txt"
elif [ ! -f "$checksums" ]; then
  checksum_note="not compared: bench/checksums.txt is missing"
else
  # Outputs are only comparable when the font (drawn from the installed
  # Unifont) and the corpus (from the installed fortunes-zh) are the same.
  same_inputs=true
  for f in "${inputs[@]}"; do
    want=$(awk -v f="$f" '$2 == f {print $1}' "$checksums")
    [ "$want" = "$(sha256sum "$f" | cut -d' ' -f1)" ] || same_inputs=false
  done
  if ! $same_inputs; then
    checksum_note="not compared: song16.fon or the corpus differ from the recorded ones (another Unifont or fortunes-zh)"
  else
    mismatches=()
    for c in "${ours[@]}"; do
      name=$(basename "${out_file[$c]}")
      want=$(awk -v f="$name" '$2 == f {print $1}' "$checksums")
      [ "$want" = "$(sha256sum "out/$name" | cut -d' ' -f1)" ] || mismatches+=("$name")
    done
    [ ${#mismatches[@]} -eq 0 ] || checksum_note="MISMATCH: ${mismatches[*]}"
  fi
fi

# --- timing -----------------------------------------------------------------
time_cases() {  # runs name command [name command ...]
  local n=$1
  shift
  local args=()
  while [ $# -gt 0 ]; do
    args+=(-n "$1" "$2")
    shift 2
  done
  # The pass above left inputs and outputs in the page cache: no warm-up run.
  hyperfine -N -r "$n" --output=null --style none --export-csv out/times.csv "${args[@]}" \
    >/dev/null 2>out/hyperfine.err || { cat out/hyperfine.err >&2; exit 1; }
  tail -n +2 out/times.csv >>out/all-times.csv
}
rm -f out/all-times.csv
# A program and the cat of its output run side by side, so a floor ratio sees
# the same load on the machine.
# The small corpus runs four times as often: its cases take tens of
# milliseconds, where one slow run moves a median of few.
for size in zh20 zh; do
  n=$runs
  [ $size = zh ] && n=$((runs * 4))
  time_cases "$n" \
    "glyphset-c3-$size" "$glyphset -e32767 $size.gb /dev/null" \
    "cat-glyphset-c3-$size" "cat ${out_file[glyphset-c3-$size]}" \
    "glyphset-c0-$size" "$glyphset -e32767 -c0 $size.gb /dev/null" \
    "cat-glyphset-c0-$size" "cat ${out_file[glyphset-c0-$size]}" \
    "glyphart-$size" "$glyphart $size.gb" \
    "cat-glyphart-$size" "cat ${out_file[glyphart-$size]}"
done
# A run on an empty file: starting a process costs milliseconds here, a tenth
# of a case on zh.gb, and that share is shown apart in the scaling goal.
: >empty.gb
time_cases $((runs * 4)) \
  glyphset-c3-empty "$glyphset -e32767 empty.gb /dev/null" \
  glyphset-c0-empty "$glyphset -e32767 -c0 empty.gb /dev/null" \
  glyphart-empty "$glyphart empty.gb"
time_cases "$slow_runs" paps-zh20 "paps zh20.u8" cat-paps-zh20 "cat ${out_file[paps-zh20]}"
time_cases "$runs" enscript-en "enscript -q -p - en.txt" cat-enscript-en "cat ${out_file[enscript-en]}"
# figlet reads standard input only, so it runs through sh (hyperfine subtracts
# the shell's start-up).
hyperfine -r "$slow_runs" --output=null --style none --export-csv out/times.csv \
  -n figlet-en2 "figlet <en2.txt" >/dev/null 2>out/hyperfine.err || { cat out/hyperfine.err >&2; exit 1; }
tail -n +2 out/times.csv >>out/all-times.csv
time_cases "$runs" cat-figlet-en2 "cat ${out_file[figlet-en2]}"

declare -A median
while IFS=, read -r name _ _ med _; do median[$name]=$med; done <out/all-times.csv

# --- instructions per Chinese character -------------------------------------
hanzi=$(( $(LC_ALL=C tr -d '\000-\177' <zh.gb | wc -c) / 2 ))
# The figure a change may not raise by more than 5 %: bench/instructions.txt.
recorded_per_hanzi=$(awk '!/^#/ {print $1; exit}' "$root/bench/instructions.txt")
instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
  "$glyphset" -e32767 zh.gb /dev/null 2>&1 >/dev/null | awk '/Collected :/ {print $NF}')

# --- the table --------------------------------------------------------------
mb() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1e6}'; }
size_of() { stat -c %s "$1"; }
div() { awk -v a="$1" -v b="$2" -v f="${3:-%.1f}" 'BEGIN {printf f, a / b}'; }
mb_per_s() { awk -v b="$1" -v t="$2" 'BEGIN {printf "%.0f", b / 1e6 / t}'; }

results=$work/RESULTS.md
{
  echo "# Benchmark results"
  echo
  echo "$(date -u +%Y-%m-%d), $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)," \
    "load average at the start $(cut -d' ' -f1 /proc/loadavg)."
  echo "Goals: the median of the CPU-time (user + system) ratios of runs paired in turn, at least 5 pairs, the smallest ratio and the wall-time ratio beside it. Table: median wall time of $runs runs ($((runs * 4)) on zh.gb, $slow_runs for paps and figlet)," \
    "output to /dev/null;" \
    "peak RSS from \`/usr/bin/time -f %M\`. Inputs: zh20.gb $(mb "$(size_of zh20.gb)") MB," \
    "zh.gb $(mb "$(size_of zh.gb)") MB ($hanzi hanzi), en.txt $(mb "$(size_of en.txt)") MB;" \
    "figlet gets the first $(mb "$(size_of en2.txt)") MB of en.txt only, being slow."
  echo
  echo "| case | input | median s | in MB/s | out MB | out MB/s | peak RSS MB | cat of own output s | × cat |"
  echo "|---|---|--:|--:|--:|--:|--:|--:|--:|"
  for c in "${ours[@]}" paps-zh20 enscript-en figlet-en2; do
    t=${median[$c]}
    tc=${median[cat-$c]}
    in_bytes=$(size_of "${in_file[$c]}")
    out_bytes=$(size_of "${out_file[$c]}")
    printf '| %s | %s | %.3f | %s | %s | %s | %s | %.3f | %s |\n' "$c" "${in_file[$c]}" "$t" \
      "$(mb_per_s "$in_bytes" "$t")" "$(mb "$out_bytes")" "$(mb_per_s "$out_bytes" "$t")" \
      "$(div "${rss[$c]}" 1000)" "$tc" "$(div "$t" "$tc")"
  done
  echo
  echo "| goal | measured | met |"
  echo "|---|--:|---|"
  goal() {  # text value test
    local ok=no
    awk -v v="${2%% *}" "BEGIN {exit !($3)}" && ok=yes  # the first number of the value
    echo "| $1 | $2 | $ok |"
  }
  # A paired figure: "median (min …; wall …)" of the CPU-time ratio A ÷ B.
  paired() {  # pairs commandA commandB
    python3 "$root/bench/paired_cpu.py" "$1" "$2" "$3" |
      awk '{printf "%.2f (min %.2f; wall %.2f)", $1, $2, $5 / $6}'
  }
  goal "paps ÷ glyphset default on zh20 ≥ 30" \
    "$(paired "$slow_runs" "paps zh20.u8" "$glyphset -e32767 zh20.gb /dev/null")" "v >= 30"
  goal "glyphset -c0 on zh20 ÷ cat of its output ≤ 8" \
    "$(paired "$runs" "$glyphset -e32767 -c0 zh20.gb /dev/null" "cat ${out_file[glyphset-c0-zh20]}")" \
    "v <= 8"
  goal "glyphart on zh20 ÷ cat of its output ≤ 4" \
    "$(paired "$runs" "$glyphart zh20.gb" "cat ${out_file[glyphart-zh20]}")" "v <= 4"
  max_rss=0
  for c in "${ours[@]}"; do [ "${rss[$c]}" -gt "$max_rss" ] && max_rss=${rss[$c]}; done
  goal "largest peak RSS of glyphset and glyphart ≤ 10 MB" "$(div "$max_rss" 1000) MB" "$max_rss <= 10000"
  declare -A scaled=([glyphset-c3]="$glyphset -e32767" [glyphset-c0]="$glyphset -e32767 -c0"
    [glyphart]="$glyphart")
  for p in glyphset-c3 glyphset-c0 glyphart; do
    goal "$p: peak RSS on zh20 ÷ on zh (same memory)" "$(div "${rss[$p-zh20]}" "${rss[$p-zh]}" %.2f)" \
      "v <= 1.05"
    out=/dev/null
    [ "$p" = glyphart ] && out=
    goal "$p: time on zh20 ÷ on zh in 12–15" \
      "$(paired "$runs" "${scaled[$p]} zh20.gb $out" "${scaled[$p]} zh.gb $out")" "v >= 12 && v <= 15"
  done
  per_hanzi=$(div "$instructions" "$hanzi" %.0f)
  goal "instructions per Chinese character, glyphset default on zh.gb (callgrind) ≤ $recorded_per_hanzi + 5 %" \
    "$per_hanzi" "v <= $recorded_per_hanzi * 1.05"
  echo
  echo "Instructions per Chinese character, glyphset default on zh.gb (callgrind):" \
    "$(div "$instructions" "$hanzi" %.0f) ($instructions instructions for $hanzi characters)."
  echo
  echo "Output checksums: $checksum_note."
} >"$results"
bash "$root/bench/pdf.sh" "$glyphset" "$build/bench/deflate_floor" >>"$results"
bash "$root/bench/page_options.sh" "$glyphset" >>"$results"
python3 "$root/bench/beyond_gb2312.py" "$glyphset" >>"$results"
bash "$root/bench/dots.sh" "$glyphset" "$build/bench/glyph_quality" "$build/fonts" >>"$results"
bash "$root/bench/vertical.sh" "$glyphset" >>"$results"
cat "$results"
echo
echo "bench: table in $results"

rm -f out/*.ps out/*.txt
case $checksum_note in MISMATCH*) exit 1 ;; esac
awk -v i="$instructions" -v h="$hanzi" -v r="$recorded_per_hanzi" 'BEGIN {exit !(i / h <= r * 1.05)}' || {
  echo "bench: $(div "$instructions" "$hanzi" %.0f) instructions per Chinese character, more than 5 % over the $recorded_per_hanzi of bench/instructions.txt" >&2
  exit 1
}
exit 0
