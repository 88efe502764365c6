#!/bin/sh
# Fails when an option or format statement that a program's usage text shows
# is missing from its manual page, so the pages keep up with the programs.
# Usage: options_documented_test.sh BIN_DIR MAN_DIR. Exits 77 without groff.
bin=$1
man=$2
command -v groff >/dev/null 2>&1 || { echo "groff is not installed (package groff-base)"; exit 77; }
status=0
unset GLYPHSET_OPTIONS GLYPHART_OPTIONS

# The section of a rendered page under one heading, as plain text.
section() {
  groff -man -Tascii -P-cbou "$man/$1.1" 2>/dev/null |
    awk -v h="$2" '/^[A-Z]/ { inside = ($0 == h) } inside'
}

# expect PAGE HEADING WORD...: each word begins an entry or stands in a list
# of them under HEADING.
expect() {
  page=$1
  heading=$2
  shift 2
  text=$(section "$page" "$heading")
  for word in "$@"; do
    if ! printf '%s\n' "$text" | grep -Eq -- "(^|[ ,[])$word"; then
      echo "$page.1: $word is not under $heading"
      status=1
    fi
  done
}

usage=$("$bin/glyphset/glyphset")
expect glyphset OPTIONS $(printf '%s\n' "$usage" | sed -n 's/^\(-[a-z]\).*/\1/p')
expect glyphset "FORMAT STATEMENTS" \
  $(printf '%s\n' "$usage" | sed -n '/^Format statements/,$p' | sed 's/:.*//' | grep -oE '\b[A-Z]{2}\b')

usage=$("$bin/glyphart/glyphart")
expect glyphart OPTIONS $(printf '%s\n' "$usage" | sed -n 's/^\(-[a-z]\).*/\1/p')

# Every option that --help of glyphset and glyphart lists is on the page, and
# --help lists every name their option readers compare.
for program in glyphset glyphart; do
  help=$("$bin/$program/$program" --help)
  expect $program OPTIONS $(printf '%s\n' "$help" | grep -E '^ +-' | sed 's/^ *//; s/[ =[].*//' |
    sed 's/#$//; s/^\(-[a-z]\).*/\1/')
  for name in $(grep -oE 'option\.name == "[a-z-]+"' "$man/../$program/options.cc" |
    sed 's/.*"\(.*\)"/--\1/'); do
    if ! printf '%s\n' "$help" | grep -Eq -- "^ +$name([ =[]|\$)"; then
      echo "$program --help: $name is not listed"
      status=1
    fi
  done
done
# The page options of glyphset, read in a file of their own.
page_options="$man/../glyphset/page_options.cc"
expect glyphset OPTIONS $({ grep -oE 'name == "[a-z-]+"' "$page_options"
  sed -n '/kMarkNames\[/,/};/p' "$page_options" | grep -oE '"[a-z-]+"'; } | sed 's/.*"\(.*\)"/--\1/')

usage=$("$bin/glyphfont/glyphfont" --help)
expect glyphfont OPTIONS \
  $(printf '%s\n' "$usage" | grep -E '^ +-' | sed 's/^ *//; s/  .*//' | grep -oE -- '--?[a-z][a-z-]*')
# Each form of the command that the usage text shows, by its options.
expect glyphfont SYNOPSIS \
  $(printf '%s\n' "$usage" | sed -n '1,/^$/p' | grep -oE -- '--?[a-z][a-z-]*') --help --version

exit $status
