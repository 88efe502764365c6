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

}  // namespace glyphfont
