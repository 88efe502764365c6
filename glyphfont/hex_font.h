// Reading GNU Unifont's .hex text: one glyph a line, "CODE:DIGITS", where
// CODE is the code point in hexadecimal and DIGITS are 32 hex digits (an
// 8 x 16 glyph, one byte a row) or 64 (a 16 x 16 glyph, two bytes a row).
// Rows come top first and the leftmost pixel is the most significant bit,
// which is the layout of a GlyphBitmap, so a wide glyph's digits are its
// 32 record bytes in order.
#ifndef GLYPHFONT_HEX_FONT_H_
#define GLYPHFONT_HEX_FONT_H_

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct HexGlyph {
  uint32_t code_point = 0;
  bool wide = false;  // 16 columns; a narrow glyph fills only columns 0..7
  fontfile::GlyphBitmap bitmap;
};

// One line, without its line feed (a trailing carriage return is allowed).
// Nothing comes back for a line of any other shape: no colon, a code point
// beyond U+10FFFF, a digit count other than 32 or 64, or a non-hex digit.
std::optional<HexGlyph> parse_hex_line(std::string_view line);

struct HexFont {
  // Bitmaps of the 16-wide glyphs by code point.
  std::unordered_map<uint32_t, fontfile::GlyphBitmap> wide_glyphs;
  // The 8-wide ones, as parse_hex_line gives them (columns 0..7); a record
  // has no room to say that half of it is unused, so whoever puts one in a
  // record decides where it stands (see centre_narrow_glyph).
  std::unordered_map<uint32_t, fontfile::GlyphBitmap> narrow_bitmaps;
  int malformed_lines = 0;  // empty lines are not counted
};

// Every line of a whole .hex text. A code point seen twice keeps its last
// glyph, wide or narrow, as later lines of a .hex are meant to override
// earlier ones.
HexFont parse_hex_font(std::string_view text);

// A narrow glyph moved from the left half of its record to the middle of the
// cell (columns 0..7 of 16 to 4..11), where a full-width character would have
// its ink.
fontfile::GlyphBitmap centre_narrow_glyph(const fontfile::GlyphBitmap& narrow);

}  // namespace glyphfont

#endif  // GLYPHFONT_HEX_FONT_H_
