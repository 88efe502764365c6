#include "glyphfont/glyph_source.h"

#include <algorithm>

namespace glyphfont {

std::optional<fontfile::GlyphBitmap> HexSource::glyph(uint32_t code_point) {
  auto wide = font_.wide_glyphs.find(code_point);
  if (wide != font_.wide_glyphs.end()) return wide->second;
  auto narrow = font_.narrow_bitmaps.find(code_point);
  if (narrow != font_.narrow_bitmaps.end()) return centre_narrow_glyph(narrow->second);
  return std::nullopt;
}

FontFileSource::FontFileSource(std::string bytes, const std::vector<uint32_t>& code_points)
    : bytes_(std::move(bytes)),
      row_gap_(fontfile::row_gap_for(static_cast<int64_t>(bytes_.size()))) {
  for (size_t g = 0; g < code_points.size(); ++g) {
    if (code_points[g] != 0) record_of_[code_points[g]] = static_cast<int>(g);
  }
}

std::optional<fontfile::GlyphBitmap> FontFileSource::glyph(uint32_t code_point) {
  auto found = record_of_.find(code_point);
  if (found == record_of_.end()) return std::nullopt;
  int plain = found->second;
  const fontfile::GbCode code = fontfile::gb_code_of(plain);
  fontfile::GlyphIndex g = fontfile::glyph_index_for(code.lead, code.trail, row_gap_);
  int64_t at = int64_t{g} * fontfile::kGlyphBytes;
  if (g < 0 || at + fontfile::kGlyphBytes > static_cast<int64_t>(bytes_.size()))
    return std::nullopt;
  fontfile::GlyphBitmap bitmap;
  std::copy_n(bytes_.begin() + at, fontfile::kGlyphBytes, bitmap.bytes.begin());
  return bitmap;
}

}  // namespace glyphfont
