/*
 * Implements three GlyphSource readers. HexSource looks a code point up in the Unifont font's wide
 * map, then its narrow map. FontFileSource maps the code point to its plain GB record, turns that
 * into the file's glyph index using the row gap, and copies one record of bytes. UnicodeFileSource
 * reads a width byte at the header offset plus the code point, then the record at
 * kUnicodeRecordsAt. glyph() centres narrow glyphs in the cell, while sized_glyph() returns them
 * as stored with their width.
 */
#include "glyphfont/glyph_source.h"

#include <algorithm>

namespace glyphfont {

std::optional<fontfile::GlyphBitmap> HexSource::glyph(uint32_t code_point) {
  // Wide glyphs are searched first, so a code point in both maps gets its wide glyph.
  auto wide = font_.wide_glyphs.find(code_point);
  if (wide != font_.wide_glyphs.end()) return wide->second;
  auto narrow = font_.narrow_bitmaps.find(code_point);
  if (narrow != font_.narrow_bitmaps.end()) return centre_narrow_glyph(narrow->second);
  return std::nullopt;
}

std::optional<SizedGlyph> HexSource::sized_glyph(uint32_t code_point) {
  auto wide = font_.wide_glyphs.find(code_point);
  if (wide != font_.wide_glyphs.end()) return SizedGlyph{fontfile::GlyphWidth::kWide, wide->second};
  auto narrow = font_.narrow_bitmaps.find(code_point);
  if (narrow != font_.narrow_bitmaps.end()) {
    return SizedGlyph{fontfile::GlyphWidth::kNarrow, narrow->second};
  }
  return std::nullopt;
}

FontFileSource::FontFileSource(std::string bytes, const std::vector<uint32_t>& code_points,
                               int dots)
    : bytes_(std::move(bytes)),
      dots_(dots),
      row_gap_(fontfile::row_gap_for(static_cast<int64_t>(bytes_.size()), dots)) {
  for (size_t g = 0; g < code_points.size(); ++g) {
    // A 0 entry marks a code with no character; if a code point repeats, the later record wins.
    if (code_points[g] != 0) record_of_[code_points[g]] = static_cast<int>(g);
  }
}

std::optional<fontfile::GlyphBitmap> FontFileSource::glyph(uint32_t code_point) {
  auto found = record_of_.find(code_point);
  if (found == record_of_.end()) return std::nullopt;
  int plain = found->second;
  const fontfile::GbCode code = fontfile::gb_code_of(plain);
  fontfile::GlyphIndex g = fontfile::glyph_index_for(code.lead, code.trail, row_gap_);
  fontfile::GlyphBitmap bitmap;
  bitmap.dots = dots_;
  const int n = bitmap.byte_count();
  // The offset is 64-bit so g * n cannot overflow; a negative index or a record running past the
  // file's end gives nothing.
  int64_t at = int64_t{g} * n;
  if (g < 0 || at + n > static_cast<int64_t>(bytes_.size())) return std::nullopt;
  std::copy_n(bytes_.begin() + at, n, bitmap.bytes.begin());
  return bitmap;
}

std::optional<SizedGlyph> UnicodeFileSource::sized_glyph(uint32_t code_point) {
  // Bytes past the end read as 0, so a cut-off file yields width 0 (no glyph) or blank rows.
  auto byte_at = [this](int64_t at) {
    return at < static_cast<int64_t>(bytes_.size()) ? static_cast<uint8_t>(bytes_[at]) : 0;
  };
  if (code_point >= fontfile::kUnicodeCodePoints) return std::nullopt;
  const uint8_t width = byte_at(fontfile::kUnicodeHeaderBytes + code_point);
  if (width != 1 && width != 2) return std::nullopt;
  SizedGlyph sized;
  sized.width = width == 1 ? fontfile::GlyphWidth::kNarrow : fontfile::GlyphWidth::kWide;
  sized.bitmap.dots = dots_;
  const int n = sized.bitmap.byte_count();
  // With 32-byte records, U+554A starts at kUnicodeRecordsAt + 0x554A * 32.
  const int64_t at = fontfile::kUnicodeRecordsAt + int64_t{code_point} * n;
  for (int i = 0; i < n; ++i) sized.bitmap.bytes[i] = byte_at(at + i);
  return sized;
}

std::optional<fontfile::GlyphBitmap> UnicodeFileSource::glyph(uint32_t code_point) {
  std::optional<SizedGlyph> sized = sized_glyph(code_point);
  if (!sized) return std::nullopt;
  if (sized->width == fontfile::GlyphWidth::kNarrow) return centre_narrow_glyph(sized->bitmap);
  return sized->bitmap;
}

}  // namespace glyphfont
