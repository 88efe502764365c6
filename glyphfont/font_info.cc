#include "glyphfont/font_info.h"

#include <algorithm>

namespace glyphfont {
namespace {

bool has_ink(const std::string& bytes, int64_t record) {
  const int64_t at = record * fontfile::kGlyphBytes;
  if (record < 0 || at + fontfile::kGlyphBytes > static_cast<int64_t>(bytes.size())) return false;
  return std::any_of(bytes.begin() + at, bytes.begin() + at + fontfile::kGlyphBytes,
                     [](char b) { return b != 0; });
}

}  // namespace

FontInfo describe_font_file(const std::string& bytes, const std::vector<uint32_t>& code_points) {
  FontInfo info;
  info.size = static_cast<int64_t>(bytes.size());
  info.rows = info.size / (int64_t{fontfile::kGlyphsPerRow} * fontfile::kGlyphBytes);
  info.row_gap = fontfile::row_gap_for(info.size);
  info.records = info.size / fontfile::kGlyphBytes;
  for (int64_t r = 0; r < info.records; ++r) info.blank_records += !has_ink(bytes, r);
  for (size_t g = 0; g < code_points.size(); ++g) {
    if (code_points[g] == 0) continue;
    ++info.characters;
    fontfile::GlyphIndex index = fontfile::glyph_index_for(
        0xA1 + static_cast<int>(g) / fontfile::kGlyphsPerRow,
        0xA1 + static_cast<int>(g) % fontfile::kGlyphsPerRow, info.row_gap);
    info.drawn_characters += has_ink(bytes, index);
  }
  return info;
}

std::string font_info_text(const std::string& name, const FontInfo& info) {
  return "file: " + name + "\n" +
         "size: " + std::to_string(info.size) + " bytes\n" +
         "rows: " + std::to_string(info.rows) + "\n" +
         "row gap: " + std::to_string(info.row_gap) + "\n" +
         "records: " + std::to_string(info.records) + "\n" +
         "blank records: " + std::to_string(info.blank_records) + "\n" +
         "GB 2312 characters drawn: " + std::to_string(info.drawn_characters) + " of " +
         std::to_string(info.characters) + "\n";
}

}  // namespace glyphfont
