/*
 * Runs the counting pass before any page: it reads the whole input once, counts each glyph the
 * rendering pass will draw, and hands the writer a definition whenever the reuse counter reports a
 * hit. GB byte pairs and character marks both end up as a GlyphRef counted in run.reuse_counts,
 * and statements go to read_format_statement in prescan mode. At the end the input is rewound and
 * the font is reset, so rendering starts from the same text and state.
 */
#include "glyphset/prescan.h"

#include "glyphset/column_drawing.h"
#include "glyphset/format_statement.h"

namespace glyphset {

namespace {

void count_gb_glyph(GlyphsetRun& run, int lead, int trail) {
  GlyphRef glyph;
  glyph.slot = run.font.slot();
  glyph.lead = lead;
  glyph.trail = trail;
  glyph.index = fontfile::glyph_index_for(glyph.lead, glyph.trail, run.row_gap);
  // In vertical setting a glyph that is not upright is counted as its column glyph, so the defined
  // key is the one a column calls.
  if (run.options.vertical && !upright_in_column(glyph)) {
    // The glyph a column draws, which for a mark is its vertical form.
    const ColumnGlyph column = column_glyph_of(run, glyph);
    if (run.reuse_counts.count_use(column.glyph, run.options.reuse_threshold)) {
      run.doc.define_glyph(column.glyph, column_glyph_bitmap(run, column));
    }
    return;
  }
  if (run.reuse_counts.count_use(glyph, run.options.reuse_threshold)) {
    run.doc.define_glyph(glyph, fontfile::read_glyph_bitmap(run.font.file(), glyph.index));
  }
}

}  // namespace

PrescanResult prescan_reuse(GlyphsetRun& run) {
  platform::TextInput& in = run.input;
  const int threshold = run.options.reuse_threshold;
  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b == '<' && run.options.format_statements_on) {
      read_format_statement(run, StatementMode::kPrescan);
    } else if (b >= 0xA1) {
      // Any byte from 0xA1 up is taken as a lead byte, and the next byte as its trail.
      count_gb_glyph(run, b, in.get());
    } else if (run.marks_characters && platform::is_char_mark(b)) {
      const int b1 = in.get();
      const int b2 = in.get();
      const platform::MarkedChar c = platform::read_char_mark(b, b1, b2, in.get());
      if (std::optional<fontfile::GbCode> gb = gb_code_in_full_column(c.code_point, c.room)) {
        count_gb_glyph(run, gb->lead, gb->trail);
        continue;
      }
      const fontfile::UnicodeGlyphPlace place = run.unicode.locate(run.font.slot(), c.code_point);
      if (place.width == fontfile::GlyphWidth::kNone) {
        // Drawn as □, as the layout does, unless it is a mark over another.
        if (c.room != platform::CharRoom::kOver) {
          count_gb_glyph(run, platform::kMissingLead, platform::kMissingTrail);
        }
        continue;
      }
      GlyphRef glyph;
      glyph.slot = place.slot;
      glyph.code_point = c.code_point;
      if (run.options.vertical && place.width == fontfile::GlyphWidth::kNarrow) {
        // A column turns it.
        glyph = turned_narrow_glyph(glyph);
        if (run.reuse_counts.count_use(glyph, threshold)) {
          run.doc.define_glyph(glyph, turned_clockwise(run.unicode.read(place, c.code_point)));
        }
        continue;
      }
      if (run.reuse_counts.count_use(glyph, threshold)) {
        run.doc.define_glyph(glyph, run.unicode.read(place, c.code_point));
      }
    }
  }
  // A read error or a failed rewind returns before the font is reset.
  if (in.error() != 0 || !in.rewind()) return PrescanResult::kInputError;
  run.font.back_to_start();
  return PrescanResult::kDone;
}

}  // namespace glyphset
