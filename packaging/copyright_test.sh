#!/bin/sh
# Checks the package's copyright file against what the build made: the file
# is in the machine-readable format (every Files paragraph has its Copyright
# and License, every licence it names has its text), and each font file that
# the build made has a paragraph that names every source its coverage report
# says gave it glyphs. A font made from a new source fails here until the
# source's holders and licence are written down.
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
  # "  2. traditional forms of /path/to/file (what it is): 123"
  sources=$(awk '
    /^  [0-9]+\. / {
      count = $NF
      line = $0
      sub(/^  [0-9]+\. (traditional forms of )?/, "", line)
      sub(/ \(.*$/, "", line)
      if (count > 0) print line
    }
  ' "$report")
  [ -n "$sources" ] || { fail "no sources read from $report"; continue; }
  for source in $sources; do
    file=$(basename "$source")
    printf '%s\n' "$paragraph" | grep -qF "$file" ||
      fail "$name.fon has glyphs from $file, which its paragraph does not name"
  done
done
[ $fonts -gt 0 ] || { echo "the build made no fonts"; exit 77; }
[ $failures -eq 0 ] && echo "ok: the copyright file covers $fonts fonts"
exit $((failures > 0))
