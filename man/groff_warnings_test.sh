#!/bin/sh
# Fails when groff warns about any of the manual pages given, as `man -l`
# would show those warnings to the reader, or when mandoc's checker finds a
# fault in one (a paragraph macro that does nothing, a block left open),
# which renders without a word and misplaces the text. Exits 77 (skipped)
# without groff or mandoc.
command -v groff >/dev/null 2>&1 || { echo "groff is not installed (package groff-base)"; exit 77; }
status=0
for page in "$@"; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
done
command -v mandoc >/dev/null 2>&1 || { echo "mandoc is not installed (package mandoc)"; [ $status -eq 0 ] && exit 77; exit $status; }
for page in "$@"; do
  # The pages are dated by month alone, on purpose; mandoc wants a day.
  faults=$(mandoc -Tlint -W warning "$page" 2>&1 | grep -v 'cannot parse date, using it verbatim')
  if [ -n "$faults" ]; then
    printf '%s\n' "$faults"
    status=1
  fi
done
exit $status
