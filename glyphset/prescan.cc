#include "glyphset/prescan.h"

#include "glyphset/format_statement.h"

namespace glyphset {

PrescanResult prescan_reuse(GlyphsetRun& run, std::vector<GlyphDefinition>* definitions) {
  platform::TextInput& in = run.input;
  const int threshold = run.options.reuse_threshold;
  for (int b = in.get(); b != platform::TextInput::kEnd; b = in.get()) {
    if (b == '<' && run.options.format_statements_on) {
      read_format_statement(run, StatementMode::kPrescan);
    } else if (b >= 0xA1) {
      fontfile::GlyphIndex g = fontfile::glyph_index_for(b, in.get(), run.row_gap);
      if (!fontfile::is_full_file_index(g)) continue;
      uint8_t& count = run.reuse_counts.at(run.current_font, g);
      if (count >= threshold) continue;
      count = static_cast<uint8_t>(count + 1);
      if (count == threshold) {
        definitions->push_back(
            {run.current_font, g, fontfile::read_glyph_bitmap(*run.font_file, g)});
      }
    }
  }
  if (in.error() != 0 || !in.rewind()) return PrescanResult::kInputError;
  run.switched_font.close();
  run.font_file = &run.start_font;
  run.current_font = 0;
  return PrescanResult::kDone;
}

}  // namespace glyphset
