#include "glyphset/typesetter.h"

#include <string>

#include "glyphset/document.h"

namespace glyphset {

PrescanResult write_prolog(GlyphsetRun& run) {
  // The prolog's first lines size the dictionary for the definitions, so the
  // prescan counts them all before anything is written.
  std::vector<GlyphDefinition> definitions;
  if (run.options.reuse_threshold >= 2) {
    PrescanResult result = prescan_reuse(run, &definitions);
    if (result != PrescanResult::kDone) return result;
  }
  write_prolog_head(run.doc, definitions.size());
  for (const GlyphDefinition& d : definitions) {
    write_glyph_definition(run.doc, d.slot, d.index, d.bitmap);
  }
  write_prolog_end(run.doc);
  run.progress.write("Page:");
  return PrescanResult::kDone;
}

void begin_page(GlyphsetRun& run) {
  run.pen.page_number += 1;
  run.progress.write(" " + std::to_string(run.pen.page_number));
  write_page_open(run.doc, run.settings.char_width, run.settings.char_height);
  run.pen.pen_x = run.settings.left_margin;
  run.pen.pen_y = run.settings.top_limit - run.settings.char_height;
}

void end_page(GlyphsetRun& run) {
  close_run(run);
  if (run.options.page_numbers_on) write_page_number_mark(run.doc, run.pen.page_number);
  write_page_close(run.doc);
  run.pen.line_height = 0;
}

void close_run(GlyphsetRun& run) {
  if (!run.pen.run_open) return;
  write_run_close(run.doc);
  run.pen.run_open = false;
}

void new_line(GlyphsetRun& run) {
  close_run(run);
  run.pen.pen_x = run.settings.left_margin;
  run.pen.pen_y = next_line_y(run.pen, run.settings);
  if (below_bottom(run.pen, run.settings)) {
    end_page(run);
    begin_page(run);
  }
  run.pen.line_height = 0;
}

void place_text_byte(GlyphsetRun& run, int byte) {
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  if (byte == '\n') {
    new_line(run);
    pen.pen_x += s.paragraph_indent;
    pen.pen_y -= s.paragraph_spacing;
    return;
  }
  if (byte == '\f') {
    end_page(run);
    begin_page(run);
    return;
  }
  if (byte < 32) return;
  if (below_bottom(pen, s)) {
    end_page(run);
    begin_page(run);
  }
  if (text_byte_passes_right(pen, s)) new_line(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  if (!pen.run_open) {
    write_run_open(run.doc, pen.pen_x, pen.pen_y + 0.2 * s.char_height);
    pen.run_open = true;
  }
  write_run_char(run.doc, byte);
  pen.pen_x += (s.char_width + s.char_spacing) * 0.5;
}

void place_glyph(GlyphsetRun& run, int lead, int trail) {
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  close_run(run);
  if (below_bottom(pen, s)) {
    end_page(run);
    begin_page(run);
  }
  if (glyph_passes_right(pen, s)) new_line(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  fontfile::GlyphIndex g = fontfile::glyph_index_for(lead, trail, run.row_gap);
  int threshold = run.options.reuse_threshold;
  if (threshold >= 2 && fontfile::is_full_file_index(g) &&
      run.reuse_counts.at(run.current_font, g) >= threshold) {
    write_glyph_call(run.doc, pen.pen_x, pen.pen_y, run.current_font, g);
  } else {
    write_inline_glyph(run.doc, pen.pen_x, pen.pen_y,
                       fontfile::read_glyph_bitmap(*run.font_file, g));
  }
  pen.pen_x += s.char_width + s.char_spacing;
}

}  // namespace glyphset
