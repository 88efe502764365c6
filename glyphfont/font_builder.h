// Putting a full font file (16, 24 or 32 dots) together from a table of code points per
// record (gb2312_code_points) and the glyphs of one or more sources, asked
// one after another: a source fills the records that the sources before it
// left blank, so only one source needs to be open at a time.
#ifndef GLYPHFONT_FONT_BUILDER_H_
#define GLYPHFONT_FONT_BUILDER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/glyph_source.h"

namespace glyphfont {

// A font being put together from a chain of sources.
struct ChainedFont {
  int dots = 16;
  std::string bytes;   // 8178 records, record i at i * glyph_bytes(dots)
  int characters = 0;  // records that stand for a character
  int filled = 0;      // of those, records that got a glyph
  // For every record: the number of the source its glyph came from, -1 when
  // it is blank or stands for no character.
  std::vector<int> source_of;
  std::vector<int> filled_by;  // records filled by each source, in chain order
  // For every record: true when its glyph is another form of the character
  // (a traditional form standing in for a simplified one).
  std::vector<bool> substituted;
  int substitutes = 0;
};

// A full font of blank records, `dots` on a side. Record i stands for
// code_points[i]; entries past a full file are ignored, records past the
// table stand for nothing.
ChainedFont empty_font(const std::vector<uint32_t>& code_points, int dots = 16);

// Adds the next source of the chain: each record still blank that stands for
// a character gets that character's glyph from `source`, when it has one;
// the source is asked for every code point that stands for the character
// (code_points_for). A blank answer counts as missing, except for the
// ideographic space U+3000, whose glyph is meant to be blank. A glyph of
// another size than the font's counts as missing.
void add_source(ChainedFont& font, const std::vector<uint32_t>& code_points, GlyphSource& source);

// True when the source draws ink for at least one GB 2312 hanzi (rows 0xB0
// on): a font without any is a mistake in the chain (a Latin font, a file of
// symbols), not a source that merely lacks a few characters.
bool draws_any_hanzi(GlyphSource& source, const std::vector<uint32_t>& code_points);

// The ideographic space: the one character whose blank glyph is a glyph.
constexpr uint32_t kIdeographicSpace = 0x3000;

}  // namespace glyphfont

#endif  // GLYPHFONT_FONT_BUILDER_H_
