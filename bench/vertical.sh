#!/usr/bin/env bash
# The cost of vertical setting: glyphset --vertical against the same run
# without it, on zh.gb (1.5 MB), PostScript and PDF, as the CPU-time ratio
# of runs paired in turn (bench/paired_cpu.py). Called by bench/run.sh in its
# work folder (zh.gb and song16.fon there) with the glyphset to measure;
# prints a Markdown section.
#
#   bench/vertical.sh GLYPHSET
#
# Environment: BENCH_RUNS (pairs, default 5; at least 5 are run).
set -euo pipefail
export LC_ALL=C.UTF-8
glyphset=$1
pairs=${BENCH_RUNS:-5}
input=${BENCH_VERTICAL_INPUT:-zh.gb}
paired=$(dirname "${BASH_SOURCE[0]}")/paired_cpu.py

echo
echo "## Vertical setting"
echo
echo "CPU time (user + system) of $pairs or more pairs of runs on $input, output to /dev/null:" \
  "the median of the ratios of the pairs, the smallest ratio, and the median CPU seconds of each side."
echo
echo "| goal | measured | met |"
echo "|---|--:|---|"
for form in PostScript PDF; do
  flag=
  [ "$form" = PDF ] && flag=--pdf
  read -r ratio smallest vertical horizontal _ < <(python3 "$paired" "$pairs" \
    "$glyphset $flag -e32767 --vertical $input /dev/null" "$glyphset $flag -e32767 $input /dev/null")
  ok=no
  awk -v r="$ratio" 'BEGIN {exit !(r <= 1.3)}' && ok=yes
  echo "| $form: --vertical ÷ without ≤ 1.3 | $ratio (min $smallest; ${vertical} s ÷ ${horizontal} s) | $ok |"
done
