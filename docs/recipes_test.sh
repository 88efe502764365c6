#!/bin/sh
# Runs every ```sh block of the README's "Recipes" section, as written, in a
# scratch folder with the built programs on the PATH, and checks what each
# one made. A recipe whose heading has no check here fails the test, so a new
# recipe cannot go untested. The A4 recipe of glyphset(1) is run as well.
# Usage: recipes_test.sh BUILD_DIR SOURCE_DIR. Exits 77 (skipped) when a tool
# the recipes use is missing.
build=$1
source=$2
for tool in iconv gs ps2pdf pdftotext awk od psselect psnup; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
unifont=/usr/share/unifont/unifont.hex
[ -f "$unifont" ] || { echo "$unifont is missing (package unifont)"; exit 77; }
[ -f "$build/fonts/song16.fon" ] || { echo "$build/fonts/song16.fon was not made"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/home" "$scratch/work"

# lp stands in for CUPS: a real lp would queue a job on whatever printer the
# machine has, and a test machine has none. This one checks that the command
# line is one lp takes (known options with their values, files that exist and
# are PostScript) and records it.
cat >"$scratch/bin/lp" <<'LP'
#!/bin/sh
files=0
while [ $# -gt 0 ]; do
  case $1 in
    -d|-n|-o|-t) [ $# -ge 2 ] || { echo "lp: $1 needs a value" >&2; exit 1; }; shift ;;
    -d?*|-n?*|-o?*|-t?*) ;;
    -*) echo "lp: unknown option $1" >&2; exit 1 ;;
    *) head -c 4 "$1" 2>/dev/null | grep -q '^%!PS' || { echo "lp: $1 is not PostScript" >&2; exit 1; }
       files=$((files + 1)) ;;
  esac
  shift
done
[ $files -gt 0 ] || { echo "lp: no file" >&2; exit 1; }
echo "request id is test-1 ($files file(s))"
LP
chmod +x "$scratch/bin/lp"

PATH="$scratch/bin:$build/glyphset:$build/glyphart:$build/glyphfont:$PATH"
GLYPHSET_FONT_PATH="$build/fonts"
HOME="$scratch/home"
export PATH GLYPHSET_FONT_PATH HOME
# The recipes set what they need; a user's defaults must not change them.
unset GLYPHSET_OPTIONS GLYPHART_OPTIONS
cp "$source/examples/sample.utf8.txt" "$scratch/work/notes.txt"
cp "$source/glyphset/driver.cc" "$scratch/work/program.c"
cp "$source/examples/poems.utf8.txt" "$scratch/work/poems.txt"
cd "$scratch/work" || exit 1

failures=0
fail() {
  echo "FAIL ($heading): $*"
  failures=$((failures + 1))
}

# Width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

# The checks, one per recipe heading; $out holds what the recipe printed.
check() {
  case $heading in
  "Ordinary text")
    head -c 5 notes-plain.pdf | grep -q '^%PDF-' || fail "notes-plain.pdf is not a PDF"
    grep -aEq 'MediaBox ?\[0 0 595 842\]' notes-plain.pdf || fail "notes-plain.pdf is not A4"
    # The statements of the text come out as text, whole.
    pdftotext notes-plain.pdf - 2>/dev/null | grep -q '<OZ 16 16>' ||
      fail "the statements of notes.txt are not set as text"
    grep -q GLYPHSET_OPTIONS "$HOME/.profile" || fail "~/.profile does not set GLYPHSET_OPTIONS" ;;
  "UTF-8 text")
    glyphset "$source/examples/sample.gb" expected.ps 2>/dev/null
    cmp -s notes.ps expected.ps || fail "notes.ps differs from the document of examples/sample.gb" ;;
  "PDF")
    head -c 5 notes.pdf | grep -q '^%PDF-' || fail "notes.pdf is not a PDF"
    grep -aEq 'MediaBox ?\[0 0 612 792\]' notes.pdf || fail "notes.pdf is not US Letter"
    glyphset --pdf "$source/examples/sample.gb" expected.pdf 2>/dev/null
    [ "$(pdftotext notes.pdf - 2>/dev/null)" = "$(pdftotext expected.pdf - 2>/dev/null)" ] ||
      fail "notes.pdf has not the text of examples/sample.gb" ;;
  "Words kept whole")
    pdftotext -layout notes-words.pdf words.txt || fail "pdftotext cannot read notes-words.pdf"
    ! grep -Eq '^ *(，|。|、|；|：|？|！|）|》|」|』|】)' words.txt || fail "a line of notes-words.pdf begins with a closing mark"
    [ "$(tr -d ' \n\f' <words.txt)" = "$(pdftotext -layout notes.pdf - 2>/dev/null | tr -d ' \n\f')" ] ||
      fail "notes-words.pdf has not the text of notes.pdf" ;;
  "Tables with tabs")
    # The second and third columns of both lines start at x 112 and 152.
    [ "$(grep -ac '^112 [0-9]* ' table.ps)" = 2 ] && [ "$(grep -ac '^152 [0-9]* ' table.ps)" = 2 ] ||
      fail "the columns of table.ps are not at x 112 and 152" ;;
  "A header on every page")
    # pdftotext ends every page with a form feed.
    pages=$(pdftotext notes-header.pdf - 2>/dev/null | tr -cd '\f' | wc -c)
    counters=$(pdftotext -layout notes-header.pdf - 2>/dev/null | tr -d '\f' |
               grep -cE "^notes\.txt +[0-9]+ / $pages\$")
    [ "$pages" -ge 2 ] && [ "$counters" -eq "$pages" ] ||
      fail "notes-header.pdf has $counters headers 'notes.txt  n / N' on $pages pages"
    [ "$(grep -ac ' m (\\057) s$' notes-header.ps)" -eq "$pages" ] ||
      fail "notes-header.ps has not one page counter on each of its $pages pages" ;;
  "A program listing")
    grep -aEq 'MediaBox ?\[0 0 792 612\]' program.pdf || fail "program.pdf is not Letter turned"
    grep -aq 'PageSize \[792 612\]' program.ps || fail "program.ps does not ask for Letter turned"
    # Every text line numbered once: the runs of digits alone, less the
    # header's two numbers on each page.
    pages=$(grep -ac '^b ' program.ps)
    numbers=$(grep -ac ' m ([0-9]*) s$' program.ps)
    [ $((numbers - 2 * pages)) -eq "$(wc -l <program.c)" ] ||
      fail "program.ps has $((numbers - 2 * pages)) line numbers for $(wc -l <program.c) lines"
    # The second column's text starts at 72 + (648 - 36) / 2 + 36 = 414.
    grep -aq '^414 [0-9.]* m (' program.ps || fail "program.ps has no second column at x 414"
    pdftotext -layout program.pdf - 2>/dev/null | grep -Eq "program\.c +1 / $pages\$" ||
      fail "program.pdf has not the header 'program.c  1 / $pages'" ;;
  "A poem in columns")
    # The first column's first box: 16 points left of the right margin, its
    # top at the top margin, on a page of 420 x 298 points (148 x 105 mm, rounded).
    grep -aEq '^364 242 (d\{<|[cuvwt][0-9])' poems.ps || fail "poems.ps has no first character at 364 242"
    [ "$(pdftotext -raw poems.pdf - 2>/dev/null | tr -d ' \n\f' | sed 's/^唐诗三首1\/1//')" = "$(tr -d ' \n' <poems.txt)" ] ||
      fail "pdftotext -raw of poems.pdf does not give poems.txt back in order" ;;
  "A PNG preview of a page")
    [ "$(png_size notes-1.png)" = "979 1267" ] || fail "notes-1.png is $(png_size notes-1.png), not a letter page at 115.2 dpi" ;;
  "A4 paper" | "A4 paper in glyphset(1)")
    grep -aEq 'MediaBox ?\[0 0 595 842\]' notes-a4.pdf || fail "notes-a4.pdf is not A4"
    grep -aq 'PageSize \[595 842\]' notes-a4.ps || fail "notes-a4.ps does not ask for A4"
    # Where the ink lies on the A4 page, the paper being the document's own:
    # one inch in from every edge, give or take the point that the bbox device
    # rounds outwards.
    box=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox notes-a4.ps 2>&1 |
          awk '/^%%BoundingBox/ { print $2, $3, $4, $5; exit }')
    set -- $box
    [ $# -eq 4 ] && [ "$1" -ge 71 ] && [ "$3" -le 524 ] && [ "$4" -le 771 ] && [ "$4" -ge 750 ] ||
      fail "ink of page 1 at $box, not within one inch of the A4 edges" ;;
  "Picking pages and two pages on a sheet")
    pages=$(grep -ac '^%%Page: ' notes-dsc.ps)
    [ "$pages" -ge 2 ] || fail "notes-dsc.ps has $pages pages marked"
    [ "$(grep -ac '^%%Page: ' notes-page2.ps)" = 1 ] || fail "notes-page2.ps is not one page"
    gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=letter -sDEVICE=pbmraw -r30 -dFirstPage=2 -dLastPage=2 \
      -sOutputFile=whole-2.pbm notes-dsc.ps && gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=letter \
      -sDEVICE=pbmraw -r30 -sOutputFile=picked.pbm notes-page2.ps && cmp -s whole-2.pbm picked.pbm ||
      fail "page 2 picked by psselect differs from page 2 of notes-dsc.ps"
    [ "$(grep -ac '^%%Page: ' notes-2up.ps)" = $(((pages + 1) / 2)) ] ||
      fail "notes-2up.ps does not hold the $pages pages two to a sheet" ;;
  "Printing")
    printf '%s\n' "$out" | grep -q '^request id is' || fail "lp was not given a PostScript file" ;;
  "GBK and GB 18030 text")
    glyphset "$source/examples/sample.gb" expected.ps 2>/dev/null
    cmp -s notes-gbk.ps expected.ps || fail "notes-gbk.ps differs from the document of examples/sample.gb"
    cmp -s notes-gb18030.ps expected.ps || fail "notes-gb18030.ps differs from the document of examples/sample.gb" ;;
  "Character art as wide as the terminal")
    # Each half block is three bytes of UTF-8 and one column.
    widest=$(printf '%s\n' "$out" | LC_ALL=C sed 's/\xe2\x96[\x80\x84\x88]/x/g' |
             LC_ALL=C awk '{ if (length($0) > w) w = length($0) } END { print w + 0 }')
    blocks=$(printf '%s\n' "$out" | LC_ALL=C grep -c "$(printf '\342\226\210')")
    [ "$widest" -le "${COLUMNS:-80}" ] && [ "$widest" -gt $((${COLUMNS:-80} - 16)) ] && [ "$blocks" -gt 100 ] ||
      fail "art $widest columns wide with $blocks rows of full blocks, for a width of ${COLUMNS:-80}" ;;
  "A banner in the terminal")
    rows=$(printf '%s\n' "$out" | grep -c '#')
    width=$(printf '%s\n' "$out" | awk 'NF { print length($0) }' | sort -u)
    [ "$rows" -ge 10 ] && [ "$width" = 31 ] || fail "no banner of two characters: $rows rows with ink, widths $width" ;;
  "Making fonts")
    cmp -s "$HOME/fonts/song16.fon" "$build/fonts/song16.fon" || fail "~/fonts/song16.fon differs from the font of the build"
    cmp -s notes.ps expected.ps || fail "the document made with ~/fonts differs" ;;
  *)
    fail "no check for this recipe" ;;
  esac
}

# Each block as "heading<TAB>file" once it is written out.
awk -v dir="$scratch" '
  /^## / { inside = ($0 == "## Recipes") ; next }
  !inside { next }
  /^### / { heading = substr($0, 5); next }
  /^```sh$/ { n++; file = dir "/recipe-" n ".sh"; printf "%s\t%s\n", heading, file; next }
  /^```$/ { file = ""; next }
  file != "" { print > file }
' "$source/README.md" >"$scratch/recipes"

[ -s "$scratch/recipes" ] || { echo "FAIL: no recipes found in README.md"; exit 1; }

# Runs the recipe in $file and checks it under $heading.
run_recipe() {
  if ! out=$(sh -e "$file" 2>"$scratch/err"); then
    fail "the recipe failed: $(cat "$file")"
    cat "$scratch/err"
    return
  fi
  before=$failures
  check
  [ $failures -eq $before ] && echo "ok: $heading"
}

tab=$(printf '\t')
while IFS=$tab read -r heading file; do
  run_recipe
done <"$scratch/recipes"

# glyphset(1) shows the A4 recipe too. It must be the README's, and it is run
# in a folder of its own, so that what it makes is checked and not what the
# README's made. An example there spells "-" as \-, "\" as \e and "'" as \(aq.
heading="A4 paper in glyphset(1)"
file=$scratch/man-a4.sh
awk '
  /^\.SH/ { examples = ($2 == "EXAMPLES") }
  examples && /A4/ { a4 = 1 }
  a4 && /^\.EX/ { inside = 1; next }
  inside && /^\.EE/ { exit }
  inside { print }
' "$source/man/glyphset.1" | sed -e 's/\\-/-/g' -e "s/\\\\(aq/'/g" -e 's/\\e/\\/g' >"$file"
readme_a4=$(awk -F "$tab" '$1 == "A4 paper" { print $2; exit }' "$scratch/recipes")
if [ ! -s "$file" ]; then
  fail "no A4 example in the EXAMPLES of glyphset(1)"
elif ! cmp -s "$file" "$readme_a4"; then
  fail "the A4 example differs from the README's: $(cat "$file")"
else
  mkdir "$scratch/man" && cp notes.txt "$scratch/man/" && cd "$scratch/man" && run_recipe
fi
exit $((failures > 0))
