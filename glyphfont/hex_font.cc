/*
 * Turns Unifont .hex text into glyph bitmaps keyed by code point. parse_hex_line reads one line's
 * code field and hex digits into a HexGlyph, putting a narrow glyph's row bytes into the left byte
 * of each two-byte record row. parse_hex_font splits a whole text at line feeds, passes each
 * non-blank line to parse_hex_line, and files the result into the wide or the narrow map, counting
 * refused lines. centre_narrow_glyph then shifts a narrow bitmap's ink from the left half toward
 * the middle of the cell.
 */
#include "glyphfont/hex_font.h"

namespace glyphfont {
namespace {

// Either letter case is accepted; -1 marks any other character, which every caller treats as a
// refused line.
int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<HexGlyph> parse_hex_line(std::string_view line) {
  // Only one carriage return is dropped, so CRLF text parses and a line ending in two is refused.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The first colon ends the code field; a missing colon or one at position 0 (an empty code) is
  // refused below.
  size_t colon = line.find(':');
  // Six digits reach past U+10FFFF already; a longer field is not a code point.
  if (colon == std::string_view::npos || colon == 0 || colon > 6) return std::nullopt;

  HexGlyph glyph;
  for (char c : line.substr(0, colon)) {
    int v = hex_digit_value(c);
    if (v < 0) return std::nullopt;
    // At most six digits reach here, so the value stays below 0x1000000 and cannot overflow;
    // "554A" builds 0x5, 0x55, 0x554, 0x554A.
    glyph.code_point = glyph.code_point * 16 + static_cast<uint32_t>(v);
  }
  // A six-digit field can exceed Unicode: "110000" gives 0x110000, which is refused.
  if (glyph.code_point > 0x10FFFF) return std::nullopt;

  std::string_view digits = line.substr(colon + 1);
  // The digit count alone decides width: 32 digits give 16 narrow rows, 64 give 16 wide ones.
  if (digits.size() != 32 && digits.size() != 64) return std::nullopt;
  glyph.wide = digits.size() == 64;
  const size_t row_bytes = glyph.wide ? 2 : 1;
  for (size_t i = 0; i < digits.size() / 2; ++i) {
    int high = hex_digit_value(digits[2 * i]);
    int low = hex_digit_value(digits[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // A narrow row is one byte; it goes into the left byte of the record row.
    size_t row = i / row_bytes;
    // Narrow, i = 5: row 5, at = 10, the left byte of row 5. Wide, i = 5: row 2, at = 4 + 1 = 5,
    // so wide bytes keep their order.
    size_t at = 2 * row + i % row_bytes;
    glyph.bitmap.bytes[at] = static_cast<uint8_t>(high * 16 + low);
  }
  return glyph;
}

HexFont parse_hex_font(std::string_view text) {
  HexFont font;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no line feed left the rest of the text is consumed, so a last line without one is still
    // parsed and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank lines, including a lone carriage return, are skipped and not counted as malformed.
    if (line.empty() || line == "\r") continue;
    std::optional<HexGlyph> glyph = parse_hex_line(line);
    if (!glyph) {
      ++font.malformed_lines;
    } else if (glyph->wide) {
      // Erasing from the other map keeps each code point in one map only, so the last line wins
      // even when the width changes.
      font.narrow_bitmaps.erase(glyph->code_point);
      font.wide_glyphs[glyph->code_point] = glyph->bitmap;
    } else {
      // A narrow glyph hides an earlier wide one of the same code point.
      font.wide_glyphs.erase(glyph->code_point);
      font.narrow_bitmaps[glyph->code_point] = glyph->bitmap;
    }
  }
  return font;
}

fontfile::GlyphBitmap centre_narrow_glyph(const fontfile::GlyphBitmap& narrow) {
  fontfile::GlyphBitmap centred;
  centred.dots = narrow.dots;
  const int dots = narrow.dots;
  const int row_bytes = narrow.row_bytes();
  // For dots = 16, only columns 0..7 are read and each moves right by 4: column 0 goes to 4,
  // column 7 to 11.
  for (int row = 0; row < dots; ++row) {
    for (int column = 0; column < dots / 2; ++column) {
      // Bit 0x80 of a row byte is its leftmost column; column 9 would be bit 0x40 of the row's
      // second byte.
      if ((narrow.bytes[row * row_bytes + column / 8] & (0x80 >> (column % 8))) == 0) continue;
      const int to = column + dots / 4;
      centred.bytes[row * row_bytes + to / 8] |= static_cast<uint8_t>(0x80 >> (to % 8));
    }
  }
  return centred;
}

}  // namespace glyphfont
