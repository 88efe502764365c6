#!/bin/sh
# Writes the copyright file of the Debian package: HEAD (the programs), then a
# paragraph for each font file that the build made, with the holders and the
# licence of every source that gave it glyphs, as the font's coverage report
# counts them (glyphs taken from another font of the build are followed to
# that font's own sources), then the text of each licence named.
# Usage: make_copyright.sh HEAD SOURCES LICENCES BUILD_DIR FONT_DIR OUT
# SOURCES holds a record for each font file drawn on (see font-sources);
# FONT_DIR is where the package installs the fonts, without the leading "/".
set -e
head=$1
records=$2
licences=$3
build=$4
font_dir=$5
out=$6
tab=$(printf '\t')
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# "COUNT<TAB>LABEL" for each source of a report that gave glyphs, LABEL being
# "PATH" or "traditional forms of PATH", from lines like
# "  2. traditional forms of /path/to/file (what it is): 123".
counts_of() {
  awk '
    /^  [0-9]+\. / {
      label = $0
      sub(/^  [0-9]+\. /, "", label)
      sub(/ \(.*$/, "", label)
      if ($NF > 0) printf "%d\t%s\n", $NF, label
    }
  ' "$1"
}

# The label of the first source a report asked, which gave every character
# that the report does not list under another source.
first_of() {
  awk '/^  1\. / { sub(/^  1\. /, ""); sub(/ \(.*$/, ""); print; exit }' "$1"
}

# "CODE<TAB>LABEL" for each character listed under "From LABEL: N".
codes_of() {
  awk '
    /^From / { label = $0; sub(/^From /, "", label); sub(/: [0-9]+$/, "", label); next }
    /^$/ { label = "" }
    label != "" {
      for (i = 1; i <= NF; i++)
        if ($i ~ /^[0-9A-F][0-9A-F][0-9A-F][0-9A-F]$/) printf "%s\t%s\n", $i, label
    }
  ' "$1"
}

# "COUNT<TAB>LABEL<TAB>VIA" for each source that gave glyphs to the font of
# report $1; VIA names the font of the build they came through, if any.
attribution() {
  counts_of "$1" | while IFS=$tab read -r count label; do
    path=${label#traditional forms of }
    case $path in
    *.uni) inner=$build/font-reports/$(basename "$path").txt ;;
    *) inner=$build/font-reports/$(basename "$path" .fon).txt ;;
    esac
    case $path in
    "$build"/fonts/*.fon | "$build"/fonts/*.uni)
      if [ ! -f "$inner" ]; then
        printf '%s\t%s\t\n' "$count" "$label"
      elif [ "$label" = "$(first_of "$1")" ]; then
        counts_of "$inner" | sed "s|\$|$tab$(basename "$path")|"
      else
        codes_of "$inner" >"$scratch/inner"
        codes_of "$1" | awk -F "$tab" -v from="$label" -v first="$(first_of "$inner")" \
          -v via="$(basename "$path")" '
          FILENAME == ARGV[1] { source[$1] = $2; next }
          $2 == from { n[($1 in source) ? source[$1] : first]++ }
          END { for (s in n) printf "%d\t%s\t%s\n", n[s], s, via }
        ' "$scratch/inner" - | sort -t "$tab" -k1,1nr
      fi ;;
    *) printf '%s\t%s\t\n' "$count" "$label" ;;
    esac
  done
}

# The paragraph of font file $1 from its attribution on standard input.
paragraph() {
  case $1 in
  *.uni) covered="the characters of the Basic Multilingual Plane" ;;
  *) covered="the GB 2312 characters" ;;
  esac
  awk -F "$tab" -v file="$font_dir/$1" -v covered="$covered" '
    FILENAME == ARGV[1] {
      # Records, one paragraph each; a line that starts with a space goes on
      # with the field before it.
      if ($0 ~ /^#/) next
      if ($0 == "") { name = ""; next }
      if ($0 ~ /^ /) { record[name, field] = record[name, field] "\n" substr($0, 2); next }
      field = $0; sub(/:.*/, "", field)
      value = $0; sub(/^[^:]*: */, "", value)
      if (field == "Source") name = value
      record[name, field] = value
      next
    }
    {
      label = $2
      path = label; sub(/^traditional forms of /, "", path)
      base = path; sub(/.*\//, "", base)
      if (!((base, "Source") in record)) {
        record[base, "Font"] = base
        record[base, "Copyright"] = "unknown: " base " has no record in packaging/font-sources"
        record[base, "License"] = "unknown"
      }
      line = $1 " from " (label != path ? "the traditional forms (OpenCC) of " : "")
      line = line record[base, "Font"] " (" base
      if ((base, "Package") in record) line = line ", package " record[base, "Package"]
      line = line ")"
      if ($3 != "") line = line " through " $3
      comments[++ncomments] = line
      if ((base, "Note") in record && !(base in noted)) { noted[base] = 1; notes[++nnotes] = record[base, "Note"] }
      n = split(record[base, "Copyright"], holders, "\n")
      for (i = 1; i <= n; i++)
        if (!(holders[i] in held)) { held[holders[i]] = 1; copyright[++ncopyright] = holders[i] }
      licence = record[base, "License"]
      if (!(licence in named)) { named[licence] = 1; licences[++nlicences] = licence }
    }
    END {
      print "Files: " file
      for (i = 1; i <= ncopyright; i++) print (i == 1 ? "Copyright: " : "           ") copyright[i]
      expression = ""
      for (i = 1; i <= nlicences; i++) {
        term = licences[i]
        if (nlicences > 1 && term ~ / or /) term = "(" term ")"
        expression = expression (i > 1 ? " and " : "") term
      }
      print "License: " expression
      print "Comment: Glyphs of " covered ":"
      for (i = 1; i <= ncomments; i++) wrap(comments[i] (i < ncomments ? ";" : "."))
      for (i = 1; i <= nnotes; i++) { gsub(/\n/, " ", notes[i]); wrap(notes[i]) }
      print ""
    }
    # Prints text as continuation lines of at most 79 columns, the lines
    # after the first indented further.
    function wrap(text,   words, n, i, line) {
      n = split(text, words, " ")
      line = " " words[1]
      for (i = 2; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 79) { print line; line = "   " words[i] }
        else line = line " " words[i]
      }
      print line
    }
  ' "$records" -
}

{
  cat "$head"
  echo
  for font in "$build"/fonts/*.fon "$build"/fonts/*.uni; do
    [ -f "$font" ] || continue
    file=$(basename "$font")
    case $file in
    *.uni) report=$build/font-reports/$file.txt ;;
    *) report=$build/font-reports/$(basename "$file" .fon).txt ;;
    esac
    [ -f "$report" ] || continue
    attribution "$report" | paragraph "$file"
  done >"$scratch/fonts"
  cat "$scratch/fonts"
  cat "$head" "$scratch/fonts" >"$scratch/named"
  # The text of every licence named above, in the order of LICENCES.
  awk '
    FILENAME == ARGV[1] {
      if ($0 ~ /^License: /) {
        expression = substr($0, 10)
        gsub(/[()]/, " ", expression)
        n = split(expression, terms, / +(and|or) +/)
        for (i = 1; i <= n; i++) { t = terms[i]; gsub(/^ +| +$/, "", t); used[t] = 1 }
      }
      next
    }
    /^License: / { keep = (substr($0, 10) in used) }
    /^$/ { if (keep) print; keep = 0; next }
    keep { print }
    END { if (keep) print "" }
  ' "$scratch/named" "$licences"
} >"$scratch/copyright"
# The last paragraph ends the file with its last line.
sed -e '$ { /^$/d; }' "$scratch/copyright" >"$out"
