/*
 * Reads the fixed layout of a Unicode glyph file through FontFile::read_bytes: the header is
 * checked against the expected dots, and a width byte or a glyph record is fetched at an offset
 * computed from the code point.
 */
#include "fontfile/unicode_font.h"

#include <cstring>

namespace fontfile {

std::string unicode_font_name(const std::string& gb_font_name) {
  const std::string::size_type dot = gb_font_name.rfind('.');
  return (dot == std::string::npos ? gb_font_name : gb_font_name.substr(0, dot)) + ".uni";
}

std::string unicode_header(int dots) {
  std::string header(kUnicodeHeaderBytes, '\0');
  std::memcpy(&header[0], kUnicodeMagic, 8);
  header[8] = static_cast<char>(dots);
  return header;
}

bool is_unicode_font(const FontFile& font, int dots) {
  uint8_t head[kUnicodeHeaderBytes];
  font.read_bytes(0, head, static_cast<int>(kUnicodeHeaderBytes));
  // The size test rejects a file shorter than the header, whatever the read left in head.
  return font.size() >= kUnicodeHeaderBytes &&
         std::memcmp(head, unicode_header(dots).data(), kUnicodeHeaderBytes) == 0;
}

GlyphWidth unicode_glyph_width(const FontFile& font, uint32_t code_point) {
  if (code_point >= kUnicodeCodePoints) return GlyphWidth::kNone;
  uint8_t width = 0;
  font.read_bytes(kUnicodeHeaderBytes + code_point, &width, 1);
  if (width == 1) return GlyphWidth::kNarrow;
  if (width == 2) return GlyphWidth::kWide;
  return GlyphWidth::kNone;
}

GlyphBitmap read_unicode_glyph(const FontFile& font, uint32_t code_point) {
  GlyphBitmap bitmap;
  bitmap.dots = font.dots();
  if (code_point >= kUnicodeCodePoints) return bitmap;
  const int n = bitmap.byte_count();
  // With 16 dots n is 32, so U+4E00 (19968) starts at 65552 + 19968 * 32 = 704528.
  font.read_bytes(kUnicodeRecordsAt + int64_t{code_point} * n, bitmap.bytes.data(), n);
  return bitmap;
}

}  // namespace fontfile
