#!/bin/sh
# Checks the package's copyright file against what the build made: the file
# is in the machine-readable format (every Files paragraph has its Copyright
# and License, every licence it names has its text), and each font file that
# the build made has a paragraph that names every source its coverage report
# says gave it glyphs, following glyphs taken from another font of the build
# back to that font's own sources. A font made from a new source fails here
# until the source's holders and licence are written down.
# Usage: copyright_test.sh COPYRIGHT BUILD_DIR. Exits 77 (skipped) when the
# build made no fonts.
copyright=$1
build=$2
[ -f "$copyright" ] || { echo "FAIL: $copyright is missing"; exit 1; }

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Paragraph by paragraph: the Files paragraphs lacking a field, the licence
# names they use (split at "and", "or" and parentheses) and the names that
# have a standalone License paragraph.
problems=$(awk '
  function end_paragraph() {
    if (files != "" && (copyright == "" || license == ""))
      print "the paragraph of " files " lacks Copyright or License"
    if (files != "") {
      expression = license
      gsub(/[()]/, " ", expression)
      n = split(expression, words, / +(and|or) +/)
      for (i = 1; i <= n; i++) {
        name = words[i]
        gsub(/^ +| +$/, "", name)
        if (name != "") used[name] = files
      }
    } else if (license != "" && has_text) {
      defined[license] = 1
    }
    files = copyright = license = ""; has_text = 0; field = ""
  }
  /^$/ { end_paragraph(); next }
  /^[A-Za-z-]+:/ {
    field = $1
    value = substr($0, length($1) + 2)
    gsub(/^ +| +$/, "", value)
    if (field == "Files:") files = value
    if (field == "Copyright:") copyright = value
    if (field == "License:") license = value
    next
  }
  /^ / && field == "License:" { has_text = 1 }
  END {
    end_paragraph()
    for (name in used)
      if (!(name in defined)) print "licence \"" name "\" of " used[name] " has no text"
  }
' "$copyright")
if [ -n "$problems" ]; then
  printf '%s\n' "$problems" | while IFS= read -r line; do echo "FAIL: $line"; done
  failures=$((failures + 1))
fi

# The sources of a coverage report that gave glyphs, one path a line:
# "  2. traditional forms of /path/to/file (what it is): 123".
sources_of() {
  awk '
    /^  [0-9]+\. / {
      count = $NF
      line = $0
      sub(/^  [0-9]+\. (traditional forms of )?/, "", line)
      sub(/ \(.*$/, "", line)
      if (count > 0) print line
    }
  ' "$1"
}

# "CODE PATH" for each character a report lists under "From PATH: N" (every
# source after the first); a code it does not list came from the first.
codes_of() {
  awk '
    /^From / {
      source = $0
      sub(/^From (traditional forms of )?/, "", source)
      sub(/: [0-9]+$/, "", source)
      next
    }
    /^$/ { source = "" }
    source != "" {
      for (i = 1; i <= NF; i++)
        if ($i ~ /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]$/) print $i, source
    }
  ' "$1"
}

# The sources of the glyphs that the font with report $1 took from the font
# file $2, which the build made with report $3.
sources_through() {
  codes_of "$3" >"$scratch/codes"
  first=$(sources_of "$3" | head -n 1)
  codes_of "$1" | awk -v from="$2" -v first="$first" '
    FILENAME == ARGV[1] { source[$1] = $2; next }
    $2 == from { print ($1 in source) ? source[$1] : first }
  ' "$scratch/codes" - | sort -u
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fonts=0
for font in "$build"/fonts/*.fon; do
  [ -f "$font" ] || continue
  fonts=$((fonts + 1))
  name=$(basename "$font" .fon)
  report=$build/font-reports/$name.txt
  [ -f "$report" ] || { fail "$report is missing"; continue; }
  paragraph=$(awk -v want="/$name.fon" '
    /^Files:/ { inside = (substr($0, length($0) - length(want) + 1) == want) }
    /^$/ { inside = 0 }
    inside { print }
  ' "$copyright")
  [ -n "$paragraph" ] || { fail "no paragraph for $name.fon"; continue; }
  sources=$(sources_of "$report")
  [ -n "$sources" ] || { fail "no sources read from $report"; continue; }
  for source in $sources; do
    through=""
    inner=$build/font-reports/$(basename "$source" .fon).txt
    case $source in
    "$build"/fonts/*.fon) [ -f "$inner" ] && through=$(sources_through "$report" "$source" "$inner") ;;
    esac
    for file in "$source" $through; do
      file=$(basename "$file")
      printf '%s\n' "$paragraph" | grep -qF "$file" ||
        fail "$name.fon has glyphs from $file, which its paragraph does not name"
    done
  done
done
[ $fonts -gt 0 ] || { echo "the build made no fonts"; exit 77; }
[ $failures -eq 0 ] && echo "ok: the copyright file covers $fonts fonts"
exit $((failures > 0))
