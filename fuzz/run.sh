#!/usr/bin/env bash
# Runs each fuzz harness for a set time and prints what it did.
#   fuzz/run.sh BUILD_FUZZ_DIR SECONDS HARNESS...
# Each harness starts from a copy of its seed corpus in BUILD_FUZZ_DIR/corpus
# (what it finds is kept there for the next run) and runs in an empty folder,
# so the font statements of glyphset find no font files. Findings are written
# into BUILD_FUZZ_DIR/findings. A harness's own libFuzzer flags, if any, are
# in fuzz/HARNESS.options, one "name = value" a line under [libfuzzer].
set -euo pipefail
dir=$1 seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir/corpus" "$dir/findings"
dir=$(cd "$dir" && pwd)
status=0
for harness in "$@"; do
  mkdir -p "$dir/corpus/$harness"
  cp -n "$here/corpus/$harness"/* "$dir/corpus/$harness"/ 2>/dev/null || true
  work=$(mktemp -d)
  log="$dir/$harness.log"
  flags=()
  if [ -f "$here/$harness.options" ]; then
    while IFS= read -r line; do
      flags+=("$line")
    done < <(sed -n 's/^[[:space:]]*\([a-z_]*\)[[:space:]]*=[[:space:]]*\([^[:space:]]*\).*/-\1=\2/p' \
      "$here/$harness.options")
  fi
  if (cd "$work" && env -u GLYPHSET_FONT_PATH "$dir/$harness" "${flags[@]}" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$dir/findings/$harness-" -rss_limit_mb=2048 \
        "$dir/corpus/$harness" >"$log" 2>&1); then
    result=ok
  else
    result="FOUND SOMETHING (see $log)"
    status=1
  fi
  rm -rf "$work"
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || echo 'cov: ?')
  corpus=$(ls "$dir/corpus/$harness" | wc -l)
  printf '%-26s %5ss  %10s execs  %-22s corpus %5s  %s\n' "$harness" "$seconds" "$execs" "$cov" "$corpus" "$result"
done
exit $status
