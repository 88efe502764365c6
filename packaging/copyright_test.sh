#!/bin/sh
# The package's copyright file. First make_copyright.sh on a small build made
# here (two fonts, the second taking glyphs through the first, one source
# without a record), its font paragraphs compared byte for byte; then the
# build's own file: in the machine-readable format (every Files paragraph has
# its Copyright and License, every licence it names has its text) and with a
# paragraph for each font file the build made.
# Usage: copyright_test.sh PACKAGING_DIR COPYRIGHT BUILD_DIR
packaging=$1
copyright=$2
build=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The small build: song16 from a GB bitmap font with a Unifont character,
# kai16 from an outline font, with five characters from song16.fon, one of
# them Unifont's, and ring16 from a font nobody has recorded.
fixture=$scratch/build
mkdir -p "$fixture/fonts" "$fixture/font-reports"
: >"$fixture/fonts/song16.fon"
: >"$fixture/fonts/kai16.fon"
: >"$fixture/fonts/ring16.fon"
cat >"$fixture/font-reports/song16.txt" <<EOF
$fixture/fonts/song16.fon: filled 7445 of 7445 GB 2312 characters (6763 of 6763 hanzi, 682 of 682 symbols)

Sources, in the order they were asked:
  1. /usr/share/fonts/X11/misc/guob16.pcf.gz (PCF, GB 2312, 16-pixel strike, baseline 14 (hanzi centred)): 7443
  2. /usr/share/unifont/unifont.hex (Unifont .hex): 2

Blank: 0

From /usr/share/unifont/unifont.hex: 2
  A1B4 〈  A1B5 〉
EOF
cat >"$fixture/font-reports/kai16.txt" <<EOF
$fixture/fonts/kai16.fon: filled 7445 of 7445 GB 2312 characters (6763 of 6763 hanzi, 682 of 682 symbols)

Sources, in the order they were asked:
  1. /usr/share/fonts/truetype/kai/kai.ttf (TrueType, Unicode, hinted (mono)): 7430
  2. traditional forms of /usr/share/fonts/truetype/kai/kai.ttf (TrueType, Unicode, hinted (mono)): 10
  3. $fixture/fonts/song16.fon (16x16 font file): 5

Blank: 0

From traditional forms of /usr/share/fonts/truetype/kai/kai.ttf: 10
  B0A8 皑  B0AA 蔼  B0AD 碍  B0AE 爱  B0C0 袄  B0C2 奥  B0D3 坝  B0D5 罢  B0DA 摆  B0DC 败

From $fixture/fonts/song16.fon: 5
  A1B4 〈  A9A4 ─  A9A6 │  A9AA ┆  A9AE ┊
EOF
cat >"$fixture/font-reports/ring16.txt" <<EOF
$fixture/fonts/ring16.fon: filled 7445 of 7445 GB 2312 characters (6763 of 6763 hanzi, 682 of 682 symbols)

Sources, in the order they were asked:
  1. /tmp/ring.bdf (BDF, Unicode): 7445
EOF
# The Unicode glyph files: kai16.uni takes three characters through
# song16.uni, one of them guob16's.
: >"$fixture/fonts/song16.uni"
: >"$fixture/fonts/kai16.uni"
cat >"$fixture/font-reports/song16.uni.txt" <<EOF
$fixture/fonts/song16.uni: 9 glyphs of the Basic Multilingual Plane (5 wide, 4 narrow), 5 of 27584 hanzi

Sources, in the order they were asked:
  1. /usr/share/fonts/X11/misc/guob16.pcf.gz (PCF, GB 2312, 16-pixel strike, baseline 14 (hanzi centred)): 5
  2. /usr/share/unifont/unifont.hex (Unifont .hex): 4

Glyphs by source and width:
  source 1: 5 wide, 0 narrow
  source 2: 0 wide, 4 narrow

Blank hanzi: 27579
  3400 㐀  3401 㐁

From /usr/share/unifont/unifont.hex: 4
  0041 A  0042 B  2500 ─  2502 │
EOF
cat >"$fixture/font-reports/kai16.uni.txt" <<EOF
$fixture/fonts/kai16.uni: 9 glyphs of the Basic Multilingual Plane (7 wide, 2 narrow), 5 of 27584 hanzi

Sources, in the order they were asked:
  1. /usr/share/fonts/truetype/kai/kai.ttf (TrueType, Unicode, hinted (mono)): 6
  2. $fixture/fonts/song16.uni (Unicode glyph file): 3

Glyphs by source and width:
  source 1: 6 wide, 0 narrow
  source 2: 1 wide, 2 narrow

Blank hanzi: 27579
  3400 㐀  3401 㐁

From $fixture/fonts/song16.uni: 3
  0041 A  0042 B  4E00 一
EOF
cat >"$scratch/records" <<'EOF'
# Comment lines and a record with a note.

Source: guob16.pcf.gz
Font: guob16
Package: xfonts-intl-chinese
Copyright: Koichi Yasuoka
License: public-domain

Source: unifont.hex
Font: GNU Unifont
Package: unifont
Copyright: 1998-2014 Roman Czyborra
 2007-2019 Paul Hardy
License: GPL-2+

Source: kai.ttf
Font: A Kai
Package: fonts-kai
Copyright: 2020 A Kai Maker
License: MIT or Apache-2.0
Note: Kai is a reserved name.
EOF
cat >"$scratch/licences" <<'EOF'
License: public-domain
 In the public domain.

License: GPL-2+
 GPL text.

License: MIT
 MIT text.

License: Apache-2.0
 Apache text.

License: Unused
 Text.
EOF
printf 'Format: head\n\nFiles: *\nCopyright: us\nLicense: public-domain\n' >"$scratch/head"
expected="Format: head

Files: *
Copyright: us
License: public-domain

Files: fonts/kai16.fon
Copyright: 2020 A Kai Maker
           Koichi Yasuoka
           1998-2014 Roman Czyborra
           2007-2019 Paul Hardy
License: (MIT or Apache-2.0) and public-domain and GPL-2+
Comment: Glyphs of the GB 2312 characters:
 7430 from A Kai (kai.ttf, package fonts-kai);
 10 from the traditional forms (OpenCC) of A Kai (kai.ttf, package fonts-kai);
 4 from guob16 (guob16.pcf.gz, package xfonts-intl-chinese) through song16.fon;
 1 from GNU Unifont (unifont.hex, package unifont) through song16.fon.
 Kai is a reserved name.

Files: fonts/ring16.fon
Copyright: unknown: ring.bdf has no record in packaging/font-sources
License: unknown
Comment: Glyphs of the GB 2312 characters:
 7445 from ring.bdf (ring.bdf).

Files: fonts/song16.fon
Copyright: Koichi Yasuoka
           1998-2014 Roman Czyborra
           2007-2019 Paul Hardy
License: public-domain and GPL-2+
Comment: Glyphs of the GB 2312 characters:
 7443 from guob16 (guob16.pcf.gz, package xfonts-intl-chinese);
 2 from GNU Unifont (unifont.hex, package unifont).

Files: fonts/kai16.uni
Copyright: 2020 A Kai Maker
           1998-2014 Roman Czyborra
           2007-2019 Paul Hardy
           Koichi Yasuoka
License: (MIT or Apache-2.0) and GPL-2+ and public-domain
Comment: Glyphs of the characters of the Basic Multilingual Plane:
 6 from A Kai (kai.ttf, package fonts-kai);
 2 from GNU Unifont (unifont.hex, package unifont) through song16.uni;
 1 from guob16 (guob16.pcf.gz, package xfonts-intl-chinese) through song16.uni.
 Kai is a reserved name.

Files: fonts/song16.uni
Copyright: Koichi Yasuoka
           1998-2014 Roman Czyborra
           2007-2019 Paul Hardy
License: public-domain and GPL-2+
Comment: Glyphs of the characters of the Basic Multilingual Plane:
 5 from guob16 (guob16.pcf.gz, package xfonts-intl-chinese);
 4 from GNU Unifont (unifont.hex, package unifont).

License: public-domain
 In the public domain.

License: GPL-2+
 GPL text.

License: MIT
 MIT text.

License: Apache-2.0
 Apache text."
if ! sh "$packaging/make_copyright.sh" "$scratch/head" "$scratch/records" "$scratch/licences" \
     "$fixture" fonts "$scratch/made"; then
  fail "make_copyright.sh failed on the small build"
elif [ "$(cat "$scratch/made")" != "$expected" ]; then
  fail "make_copyright.sh on the small build wrote:"
  printf '%s\n' "$expected" >"$scratch/expected"
  diff "$scratch/expected" "$scratch/made"
fi
[ "$(tail -c 1 "$scratch/made" | od -An -c | tr -d ' ')" = '\n' ] ||
  fail "the file does not end with a line feed"

# The build's file, paragraph by paragraph: the Files paragraphs lacking a
# field, the licence names they use (split at "and", "or" and parentheses)
# and the names that have a standalone License paragraph.
[ -f "$copyright" ] || { fail "$copyright is missing"; exit 1; }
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
unknown=$(sed -n 's/^Copyright: unknown: //p' "$copyright")
[ -z "$unknown" ] || fail "a font of the build draws on a source that is not recorded: $unknown"
for font in "$build"/fonts/*.fon "$build"/fonts/*.uni; do
  [ -f "$font" ] || continue
  grep -q "^Files: .*/$(basename "$font")\$" "$copyright" ||
    fail "no paragraph for $(basename "$font")"
done
[ $failures -eq 0 ] && echo "ok: $copyright"
exit $((failures > 0))
