/*
 * Spells out each piece of the PostScript output as text on an OutBuffer: the prolog, page frames,
 * Courier text runs, glyph bitmaps and reuse procedures. A glyph's bitmap goes out as hexadecimal
 * inside the prolog's d ... i pair, which places the point, scales to W by H and paints a 16 by 16
 * mask. A reuse procedure wraps that same body under a name, so a later call needs only the point
 * and the name. The prolog head, any definitions, and the prolog end must come before the pages,
 * with the trailer last.
 */
#include "glyphset/document.h"

namespace glyphset {
namespace {

// Two lower-case hexadecimal digits per byte value.
struct HexTable {
  // Entry i sits at 2*i and 2*i+1; for example, byte 0x3c gives "3c".
  char pairs[512];
  HexTable() {
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 256; ++i) {
      pairs[2 * i] = kDigits[i >> 4];
      pairs[2 * i + 1] = kDigits[i & 15];
    }
  }
};
// Built once at static initialisation, so each byte costs two lookups rather than a formatting
// call.
const HexTable kHex;

void write_bitmap_hex(platform::OutBuffer& out, const fontfile::GlyphBitmap& bitmap) {
  // Every byte becomes two digits with no separators, and the whole string goes out in one write.
  char text[2 * fontfile::kGlyphBytes];
  for (int i = 0; i < fontfile::kGlyphBytes; ++i) {
    text[2 * i] = kHex.pairs[2 * bitmap.bytes[i]];
    text[2 * i + 1] = kHex.pairs[2 * bitmap.bytes[i] + 1];
  }
  out.write(text, sizeof text);
}

void write_point(platform::OutBuffer& out, double x, double y) {
  out.write_g(x);
  out.put(' ');
  out.write_g(y);
}

// The name of a reuse procedure: c, the slot digit, the index in four digits
// (callers pass a slot 0..4 and an index 0..8177).
void write_procedure_name(platform::OutBuffer& out, fontfile::FontSlot slot,
                          fontfile::GlyphIndex g) {
  // Slot 2, index 345 gives "c20345", since the leading zeros keep the name six characters long.
  const char name[6] = {'c',
                        static_cast<char>('0' + slot),
                        static_cast<char>('0' + g / 1000 % 10),
                        static_cast<char>('0' + g / 100 % 10),
                        static_cast<char>('0' + g / 10 % 10),
                        static_cast<char>('0' + g % 10)};
  out.write(name, sizeof name);
}

bool needs_escape(int byte) {
  switch (byte) {
  case '{': case '}': case '/': case '%': case '(': case ')':
  case '<': case '>': case '[': case ']': case '\\':
    return true;
  default:
    return byte > 126;
  }
}

}  // namespace

void write_prolog_head(platform::OutBuffer& out) {
  out.write_literal(
      "%!PS-Adobe 2.0\n"
      "%%Creator: Quorvane\n"
      "%%BoundingBox: 0 0 612 792\n"
      "/GBdict 800 dict def\n"
      "GBdict begin\n"
      "/b {/DD save def} def\n"
      "/e {DD restore showpage} def\n"
      "/m {moveto} def /s {show} def\n"
      "/p {F1 14 scalefont setfont 300 48 m} def\n"
      "/f {F1 [0.837 W mul 0 0 1.42 H mul 0 0] makefont setfont} def\n"
      "/d {moveto gsave currentpoint translate W H scale 16 16 true [16 0 0 -16 0 16]} def\n"
      "/i {imagemask grestore} def\n"
      "/F1 /Courier findfont def\n");
}

void write_prolog_end(platform::OutBuffer& out) { out.write_literal("%%EndProlog\n"); }

void write_page_open(platform::OutBuffer& out, double width, double height) {
  out.write_literal("b ");
  // "b" saves the graphics state into DD, so the page's "e" can restore it before showpage.
  write_size_line(out, width, height);
}

void write_page_number_mark(platform::OutBuffer& out, int page_number) {
  out.write_literal("p (");
  out.write_int(page_number);
  out.write_literal(") s ");
}

void write_page_close(platform::OutBuffer& out) { out.write_literal("e\n"); }

void write_run_open(platform::OutBuffer& out, double x, double y) {
  write_point(out, x, y);
  out.write_literal(" m (");
}

void write_run_char(platform::OutBuffer& out, int byte) {
  if (!needs_escape(byte)) {
    out.put(static_cast<char>(byte));
    return;
  }
  // Three octal digits are taken from bits 6..8, 3..5 and 0..2; "(" (40) becomes \050.
  char text[4] = {'\\', static_cast<char>('0' + ((byte >> 6) & 7)),
                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
  out.write(text, 4);
}

void write_run_close(platform::OutBuffer& out) { out.write_literal(") s\n"); }

void write_inline_glyph(platform::OutBuffer& out, double x, double y,
                        const fontfile::GlyphBitmap& bitmap) {
  write_point(out, x, y);
  // "x y d{<hex>}i": d moves, translates and scales to W by H and leaves the imagemask operands,
  // and i paints and restores.
  out.write_literal(" d{<");
  write_bitmap_hex(out, bitmap);
  out.write_literal(">}i\n");
}

void write_glyph_call(platform::OutBuffer& out, double x, double y, fontfile::FontSlot slot,
                      fontfile::GlyphIndex g) {
  write_point(out, x, y);
  out.put(' ');
  write_procedure_name(out, slot, g);
  out.put('\n');
}

void write_glyph_definition(platform::OutBuffer& out, fontfile::FontSlot slot,
                            fontfile::GlyphIndex g, const fontfile::GlyphBitmap& bitmap) {
  out.put('/');
  write_procedure_name(out, slot, g);
  // Holds the same body as an inline glyph, so a call draws the identical image.
  out.write_literal(" {d{<");
  write_bitmap_hex(out, bitmap);
  out.write_literal(">}i} def\n");
}

void write_size_line(platform::OutBuffer& out, double width, double height) {
  out.write_literal("/W ");
  out.write_g(width);
  out.write_literal(" def /H ");
  out.write_g(height);
  out.write_literal(" def f\n");
}

void write_gray_line(platform::OutBuffer& out, double gray) {
  out.write_g(gray);
  out.write_literal(" setgray\n");
}

// "end" pops GBdict, which the prolog's "begin" pushed.
void write_trailer(platform::OutBuffer& out) { out.write_literal("end\n\x04"); }

}  // namespace glyphset
