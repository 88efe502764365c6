#include "glyphfont/font_builder.h"

#include <algorithm>

namespace glyphfont {

BuiltFont assemble_font(const std::vector<uint32_t>& code_points,
                        const std::unordered_map<uint32_t, fontfile::GlyphBitmap>& wide_glyphs) {
  BuiltFont font;
  font.bytes.assign(static_cast<size_t>(fontfile::kFullFileSize), '\0');
  size_t records = std::min(code_points.size(), static_cast<size_t>(fontfile::kFullGlyphs));
  for (size_t g = 0; g < records; ++g) {
    if (code_points[g] == 0) continue;
    ++font.characters;
    auto found = wide_glyphs.find(code_points[g]);
    if (found == wide_glyphs.end()) continue;
    ++font.filled;
    std::copy(found->second.bytes.begin(), found->second.bytes.end(),
              font.bytes.begin() + static_cast<std::ptrdiff_t>(g * fontfile::kGlyphBytes));
  }
  return font;
}

ChainedFont build_font(const std::vector<uint32_t>& code_points,
                       const std::vector<GlyphSource*>& chain) {
  ChainedFont built;
  BuiltFont& font = built.font;
  font.bytes.assign(static_cast<size_t>(fontfile::kFullFileSize), '\0');
  built.source_of.assign(fontfile::kFullGlyphs, -1);
  built.filled_by.assign(chain.size(), 0);
  size_t records = std::min(code_points.size(), static_cast<size_t>(fontfile::kFullGlyphs));
  for (size_t g = 0; g < records; ++g) {
    const uint32_t cp = code_points[g];
    if (cp == 0) continue;
    ++font.characters;
    for (size_t s = 0; s < chain.size(); ++s) {
      std::optional<fontfile::GlyphBitmap> glyph = chain[s]->glyph(cp);
      if (!glyph) continue;
      if (cp != kIdeographicSpace &&
          std::all_of(glyph->bytes.begin(), glyph->bytes.end(), [](uint8_t b) { return b == 0; })) {
        continue;
      }
      ++font.filled;
      ++built.filled_by[s];
      built.source_of[g] = static_cast<int>(s);
      std::copy(glyph->bytes.begin(), glyph->bytes.end(),
                font.bytes.begin() + static_cast<std::ptrdiff_t>(g * fontfile::kGlyphBytes));
      break;
    }
  }
  return built;
}

}  // namespace glyphfont
