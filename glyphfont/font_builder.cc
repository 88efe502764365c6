/*
 * Builds a ChainedFont from a chain of glyph sources: empty_font sizes a full file of blank
 * records and counts the records that stand for a character, then add_source is called once per
 * source in chain order and fills only the records no earlier source filled, noting which source
 * gave each glyph and whether it came as another form. draws_any_hanzi probes a source on the
 * hanzi records alone.
 */
#include "glyphfont/font_builder.h"

#include <algorithm>

#include "glyphfont/cell.h"
#include "glyphfont/gb_unicode.h"

namespace glyphfont {
namespace {

// The table's length, capped at a full file: a longer table's extra entries are ignored, and a
// shorter one leaves the remaining records standing for nothing.
size_t records_of(const std::vector<uint32_t>& code_points) {
  return std::min(code_points.size(), static_cast<size_t>(fontfile::kFullGlyphs));
}

}  // namespace

ChainedFont empty_font(const std::vector<uint32_t>& code_points, int dots) {
  ChainedFont font;
  // A size that is_glyph_dots rejects falls back to 16.
  font.dots = fontfile::is_glyph_dots(dots) ? dots : 16;
  font.bytes.assign(static_cast<size_t>(fontfile::kFullGlyphs) * fontfile::glyph_bytes(font.dots),
                    '\0');
  font.source_of.assign(fontfile::kFullGlyphs, -1);
  font.substituted.assign(fontfile::kFullGlyphs, false);
  const size_t records = records_of(code_points);
  for (size_t g = 0; g < records; ++g) font.characters += code_points[g] != 0;
  return font;
}

void add_source(ChainedFont& font, const std::vector<uint32_t>& code_points, GlyphSource& source) {
  // A source's number is its position in filled_by, so the calls must come in chain order.
  const int number = static_cast<int>(font.filled_by.size());
  font.filled_by.push_back(0);
  const size_t records = records_of(code_points);
  for (size_t g = 0; g < records; ++g) {
    const uint32_t cp = code_points[g];
    if (cp == 0 || font.source_of[g] >= 0) continue;
    for (uint32_t asked : code_points_for(cp)) {
      std::optional<fontfile::GlyphBitmap> glyph = source.glyph(asked);
      // A missing, wrongly sized or blank glyph moves on to the next code point of the same
      // character rather than giving up on the record.
      if (!glyph || glyph->dots != font.dots || (cp != kIdeographicSpace && is_blank(*glyph))) {
        continue;
      }
      ++font.filled;
      ++font.filled_by[number];
      font.source_of[g] = number;
      if (source.form_of(asked) != asked) {
        font.substituted[g] = true;
        ++font.substitutes;
      }
      const int n = glyph->byte_count();
      // Record g starts at g * n; n is the glyph's own size, which the check above has matched to
      // font.dots.
      std::copy(glyph->bytes.begin(), glyph->bytes.begin() + n,
                font.bytes.begin() + static_cast<std::ptrdiff_t>(g * n));
      break;
    }
  }
}

bool draws_any_hanzi(GlyphSource& source, const std::vector<uint32_t>& code_points) {
  constexpr size_t kFirstHanzi = fontfile::kFirstHanziRecord;
  for (size_t g = kFirstHanzi; g < records_of(code_points); ++g) {
    if (code_points[g] == 0) continue;
    std::optional<fontfile::GlyphBitmap> glyph = source.glyph(code_points[g]);
    if (glyph && !is_blank(*glyph)) return true;
  }
  return false;
}

}  // namespace glyphfont
