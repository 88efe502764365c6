#include "glyphset/prescan.h"

#include "glyphset/format_statement.h"

namespace glyphset {

PrescanResult prescan_reuse(GlyphsetRun& run) {
  platform::TextInput& in = run.input;
  const int threshold = run.options.reuse_threshold;
  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b == '<' && run.options.format_statements_on) {
      read_format_statement(run, StatementMode::kPrescan);
    } else if (b >= 0xA1) {
      GlyphRef glyph;
      glyph.slot = run.font.slot();
      glyph.lead = b;
      glyph.trail = in.get();
      glyph.index = fontfile::glyph_index_for(glyph.lead, glyph.trail, run.row_gap);
      if (run.reuse_counts.count_use(glyph.slot, glyph.index, threshold)) {
        run.doc.define_glyph(glyph, fontfile::read_glyph_bitmap(run.font.file(), glyph.index));
      }
    }
  }
  if (in.error() != 0 || !in.rewind()) return PrescanResult::kInputError;
  run.font.back_to_start();
  return PrescanResult::kDone;
}

}  // namespace glyphset
