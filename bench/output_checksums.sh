#!/usr/bin/env bash
# Checksums of everything the programs of one build write, over many inputs
# and option sets: the documents, the art, standard error and the exit status
# of each run. Run it on two builds and compare the lists to show that a change
# leaves every byte as it was:
#
#   bench/output_checksums.sh build-before > before.txt
#   bench/output_checksums.sh build > after.txt
#   diff before.txt after.txt && echo same
#
# Inputs: examples/, the fuzz seed corpus, Debian's Chinese manual pages and
# fortunes (converted to GB 2312 with iconv, as the README does) and a few texts
# made here that reach the statements, page breaks and odd bytes. Fonts: the
# five that the build made, only the song, and a song cut to 81 rows
# (FONT_SETS="all song short" chooses among them; all three by default).
set -euo pipefail
build=$(cd "${1:?usage: output_checksums.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
unset GLYPHSET_OPTIONS GLYPHART_OPTIONS
glyphset=$build/glyphset/glyphset
glyphart=$build/glyphart/glyphart
[ -f "$build/fonts/song16.fon" ] || { echo "$build/fonts/song16.fon was not made" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/in" "$scratch/all" "$scratch/song" "$scratch/short"
cp "$build"/fonts/*.fon "$scratch/all/"
cp "$build/fonts/song16.fon" "$scratch/song/"
head -c 243648 "$build/fonts/song16.fon" >"$scratch/short/song16.fon"

# --- inputs -------------------------------------------------------------------
cp "$root/examples/sample.gb" "$scratch/in/sample.gb"
for f in "$root"/fuzz/corpus/glyphset_run_fuzzer/* "$root"/fuzz/corpus/statement_reader_fuzzer/* \
  "$root"/fuzz/corpus/glyphart_run_fuzzer/*; do
  cp "$f" "$scratch/in/corpus-$(basename "$(dirname "$f")")-$(basename "$f")"
done
n=0
for page in /usr/share/man/zh_CN/man1/*.gz; do
  [ -f "$page" ] || continue
  n=$((n + 1))
  # Every fifth page: forty or so pages of every size.
  [ $((n % 5)) -eq 0 ] || continue
  zcat "$page" | iconv -c -f UTF-8 -t GB2312 >"$scratch/in/man-$(basename "$page" .gz)" || true
done
for f in /usr/share/games/fortunes/chinese.u8 /usr/share/games/fortunes/tang300.u8; do
  [ -f "$f" ] && iconv -c -f UTF-8 -t GB2312 "$f" >"$scratch/in/fortune-$(basename "$f" .u8)" || true
done
{
  printf '<OZ 10 20>\xb0\xa1<OZ 10 10>\xb0\xa2\n<OC 3 OL 7 OP 5 MI 15>ab\xb0\xa1\n\ncd\n'
  printf '<MB 100 MT 144 ML 90 MR 90>'
  for i in $(seq 1 120); do printf 'line %d \xb0\xa1\xb1\xa2\xc6\xf3 (x) \\ {y} %%z\n' "$i"; done
  printf '<OM 300 400>\xb0\xa1<OR -20 30>q<OX 100>r<OG 0.5>\xb0\xa1<OG 2><OE><FK>\xb0\xa1<FF><FH><FA>\xb0\xa1<FS>'
  printf '<<a <> < > <hello> <fk x> \x01\t\x1b\x7f\x80\xa0\f\xa1\xa1\xf7\xfe\xf8\xa1\xa1\x41'
  printf '<OZ 12.5 7.25>'
  for i in $(seq 1 300); do printf '\xb0\xa1\xb0\xa2'; done
  printf '\xb0'
} >"$scratch/in/statements"
printf 'abc<OZ 12>def' >"$scratch/in/format-error"
printf '\xb0\xa1\xb0\xa1\xb0\xa1<a friend>' >"$scratch/in/prescan-format-error"
printf 'a\r\nb\x1a' >"$scratch/in/ctrl-z"
: >"$scratch/in/empty"

# --- runs ---------------------------------------------------------------------
# One line per run: checksums of standard output, standard error and the
# output file (or -), the exit status, and the run.
record() {
  local name=$1
  shift
  local status=0
  rm -f out.ps
  "$@" >stdout 2>stderr || status=$?
  local file=-
  [ -f out.ps ] && file=$(sha256sum <out.ps | cut -c1-16)
  echo "$(sha256sum <stdout | cut -c1-16) $(sha256sum <stderr | cut -c1-16) $file $status $name"
}

for fonts in ${FONT_SETS:-all song short}; do
  cd "$scratch/$fonts"
  for input in "$scratch"/in/*; do
    name=$(basename "$input")
    for options in "" -c0 -c2 -c255 -p -f -e1 -e0 "-p -c2 -e3"; do
      # shellcheck disable=SC2086
      record "glyphset $options $name ($fonts)" env -u GLYPHSET_FONT_PATH "$glyphset" $options "$input"
    done
    record "glyphset $name out.ps ($fonts)" env -u GLYPHSET_FONT_PATH "$glyphset" "$input" out.ps
    for options in "" -c40 -c1 "-b#" -c-5 -n0 -fkai16.fon -fmissing.fon; do
      # shellcheck disable=SC2086
      record "glyphart $options $name ($fonts)" env -u GLYPHSET_FONT_PATH "$glyphart" $options "$input"
    done
  done
done
cd "$scratch/all"
# The usage texts name the program as it was called: the same name for both builds.
record "glyphset usage" bash -c 'exec -a glyphset "$0"' "$glyphset"
record "glyphart usage" bash -c 'exec -a glyphart "$0"' "$glyphart"
record "glyphset -p" "$glyphset" -p
record "glyphset missing input" "$glyphset" missing.gb
record "glyphart -c0" "$glyphart" -c0
record "glyphart missing input" "$glyphart" missing.gb
