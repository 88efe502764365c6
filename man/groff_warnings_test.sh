#!/bin/sh
# Fails when groff warns about any of the manual pages given, as `man -l`
# would show those warnings to the reader. Exits 77 (skipped) without groff.
command -v groff >/dev/null 2>&1 || { echo "groff is not installed (package groff-base)"; exit 77; }
status=0
for page in "$@"; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
done
exit $status
