#include "glyphset/typesetter.h"

#include <string>

#include "glyphset/line_breaking.h"

namespace glyphset {
namespace {

// The pen jumps, so the text run ends; a stop past the right limit ends the
// line instead (and a stop that is no number, which only wild settings give).
void move_to_tab_stop(GlyphsetRun& run) {
  close_run(run);
  const double stop = next_tab_stop(run.pen.pen_x, run.settings, run.options.tab_size);
  if (stop <= run.settings.right_limit) {
    run.pen.pen_x = stop;
  } else {
    new_line(run);
  }
}

}  // namespace

void begin_page(GlyphsetRun& run) {
  run.pen.page_number += 1;
  run.progress.write_progress(" " + std::to_string(page_counter(run.pen.page_number)));
  run.doc.begin_page(run.pen.page_number, run.settings.char_width, run.settings.char_height);
  if (run.header) draw_page_header(run);
  run.pen.pen_x = run.settings.left_margin;
  run.pen.pen_y = run.settings.top_limit - run.settings.char_height;
}

void end_page(GlyphsetRun& run) {
  close_run(run);
  if (run.options.page_numbers_on) run.doc.page_number_mark(page_counter(run.pen.page_number));
  run.doc.end_page();
  run.pen.line_height = 0;
}

void close_run(GlyphsetRun& run) {
  if (!run.pen.run_open) return;
  run.doc.close_text();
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

namespace {

void set_text_byte(GlyphsetRun& run, int byte) {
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
  if (byte == '\t' && run.options.tab_size > 0) {
    move_to_tab_stop(run);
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
    // Courier stands a fifth of H above the baseline, inside the glyph box.
    run.doc.open_text(pen.pen_x, pen.pen_y + 0.2 * s.char_height, s.char_width, s.char_height);
    pen.run_open = true;
  }
  run.doc.text_byte(byte);
  pen.pen_x += text_byte_advance(s);
}

void set_glyph(GlyphsetRun& run, int lead, int trail) {
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  close_run(run);
  if (below_bottom(pen, s)) {
    end_page(run);
    begin_page(run);
  }
  if (glyph_passes_right(pen, s)) new_line(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  GlyphRef glyph;
  glyph.slot = run.font.slot();
  glyph.index = fontfile::glyph_index_for(lead, trail, run.row_gap);
  glyph.lead = lead;
  glyph.trail = trail;
  int threshold = run.options.reuse_threshold;
  if ((threshold >= 2 && run.reuse_counts.count(glyph.slot, glyph.index) >= threshold) ||
      run.doc.keeps_glyph(glyph)) {
    run.doc.call_glyph(pen.pen_x, pen.pen_y, s.char_width, s.char_height, glyph);
  } else {
    run.doc.draw_glyph(pen.pen_x, pen.pen_y, s.char_width, s.char_height, glyph,
                       fontfile::read_glyph_bitmap(run.font.file(), glyph.index));
  }
  pen.pen_x += glyph_advance(s);
}

void set_piece(GlyphsetRun& run, const Piece& piece) {
  if (piece.glyph) {
    set_glyph(run, piece.lead, piece.trail);
  } else {
    set_text_byte(run, piece.lead);
  }
}

void offer_piece(GlyphsetRun& run, const Piece& piece) {
  PendingUnit& unit = run.pending;
  if (!unit.joins(piece)) flush_pending(run);
  switch (unit.take(piece, run.settings)) {
  case PendingUnit::Take::kHeld:
    break;
  case PendingUnit::Take::kSetThis:
    set_piece(run, piece);
    break;
  case PendingUnit::Take::kSetAll:
    // Too long for any line: it breaks at the margin, as all text does
    // without --wrap=words.
    for (const Piece& held : unit.pieces()) set_piece(run, held);
    unit.passing();
    break;
  }
}

}  // namespace

void place_text_byte(GlyphsetRun& run, int byte) {
  if (run.options.wrap_words) {
    if (is_word_byte(byte)) {
      offer_piece(run, Piece{false, byte, 0});
      return;
    }
    // The other control bytes, and tabs without --tab-size, vanish without
    // a trace: they split no word.
    const bool tab_stop = byte == '\t' && run.options.tab_size > 0;
    if (byte != ' ' && !tab_stop && byte != '\n' && byte != '\f') return;
    flush_pending(run);
    // A space at the end of a line would begin the next one: it ends the line
    // instead.
    if (byte == ' ' && text_byte_passes_right(run.pen, run.settings)) {
      new_line(run);
      return;
    }
  }
  set_text_byte(run, byte);
}

void place_glyph(GlyphsetRun& run, int lead, int trail) {
  if (run.options.wrap_words) {
    offer_piece(run, Piece{true, lead, trail});
  } else {
    set_glyph(run, lead, trail);
  }
}

void flush_pending(GlyphsetRun& run) {
  PendingUnit& unit = run.pending;
  if (!unit.fits_from(run.pen.pen_x, run.settings)) new_line(run);
  for (const Piece& piece : unit.pieces()) set_piece(run, piece);
  unit.clear();
}

}  // namespace glyphset
