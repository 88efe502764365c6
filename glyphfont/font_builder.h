// Putting a full 16 x 16 font file together from a table of code points per
// record and the wide glyphs of a .hex font.
#ifndef GLYPHFONT_FONT_BUILDER_H_
#define GLYPHFONT_FONT_BUILDER_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontfile/fontfile.h"

namespace glyphfont {

struct BuiltFont {
  std::string bytes;        // kFullFileSize bytes, record i at i * 32
  int characters = 0;       // records that stand for a character
  int filled = 0;           // of those, records that got a glyph
};

// Record i carries the glyph of code_points[i]; it stays blank (32 zero
// bytes) when that is 0, when the font has no wide glyph for it, or when the
// table is shorter than a full file. Entries past a full file are ignored.
BuiltFont assemble_font(const std::vector<uint32_t>& code_points,
                        const std::unordered_map<uint32_t, fontfile::GlyphBitmap>& wide_glyphs);

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_BUILDER_H_
