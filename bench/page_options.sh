#!/usr/bin/env bash
# The cost of the page options: glyphset --columns=2 --line-numbers against
# the same run without them, on zh.gb (1.5 MB), as CPU time (user +
# system) of paired runs, one of each in turn so that both see the same
# machine. Called by bench/run.sh in its work folder (zh.gb and
# song16.fon there) with the glyphset to measure; prints a Markdown section.
#
#   bench/page_options.sh GLYPHSET
#
# Environment: BENCH_RUNS (pairs, default 5), BENCH_PAGE_REPEAT (runs of the
# program in one timed sample, default 10, since a run on 1.5 MB takes a few
# ticks of the 10 ms clock that /usr/bin/time reads).
set -euo pipefail
export LC_ALL=C.UTF-8
glyphset=$1
pairs=${BENCH_RUNS:-5}
repeat=${BENCH_PAGE_REPEAT:-10}
input=${BENCH_PAGE_INPUT:-zh.gb}

cpu_of() {  # command... : user + system seconds of one run, output to /dev/null
  /usr/bin/time -f '%U %S' -o page-options.time \
    sh -c 'n=$1; shift; for _ in $(seq "$n"); do "$@" >/dev/null 2>&1; done' sh "$repeat" "$@"
  awk -v n="$repeat" '{printf "%.4f", ($1 + $2) / n}' page-options.time
}

ratios=()
plain_times=()
paged_times=()
for _ in $(seq "$pairs"); do
  plain=$(cpu_of "$glyphset" -e32767 "$input")
  paged=$(cpu_of "$glyphset" -e32767 --columns=2 --line-numbers "$input")
  plain_times+=("$plain")
  paged_times+=("$paged")
  ratios+=("$(awk -v a="$paged" -v b="$plain" 'BEGIN {printf "%.3f", (b > 0) ? a / b : 0}')")
done
rm -f page-options.time
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio=$(median "${ratios[@]}")
ok=no
awk -v r="$ratio" 'BEGIN {exit !(r <= 1.2)}' && ok=yes

echo
echo "## Page options"
echo
echo "CPU time (user + system) of $pairs paired samples of $repeat runs each on $input," \
  "output to /dev/null; median of each side (per run) and of the ratios of the pairs."
echo
echo "| case | median CPU s |"
echo "|---|--:|"
echo "| glyphset -e32767 | $(median "${plain_times[@]}") |"
echo "| glyphset -e32767 --columns=2 --line-numbers | $(median "${paged_times[@]}") |"
echo
echo "| goal | measured | met |"
echo "|---|--:|---|"
echo "| with ÷ without --columns=2 --line-numbers ≤ 1.2 | $ratio | $ok |"
