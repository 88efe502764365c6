// Putting a full 16 x 16 font file together from a table of code points per
// record (gb2312_code_points) and the glyphs of one or more sources.
#ifndef GLYPHFONT_FONT_BUILDER_H_
#define GLYPHFONT_FONT_BUILDER_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/glyph_source.h"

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

// A font put together from a chain of sources.
struct ChainedFont {
  BuiltFont font;
  // For every record: the number of the source its glyph came from, -1 when
  // it is blank or stands for no character.
  std::vector<int> source_of;
  std::vector<int> filled_by;  // records filled by each source
};

// Record i gets the glyph of code_points[i] from the first source that has
// one. A blank answer counts as missing and the chain goes on, except for
// the ideographic space U+3000, whose glyph is meant to be blank.
ChainedFont build_font(const std::vector<uint32_t>& code_points,
                       const std::vector<GlyphSource*>& chain);

// The ideographic space: the one character whose blank glyph is a glyph.
constexpr uint32_t kIdeographicSpace = 0x3000;

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_BUILDER_H_
