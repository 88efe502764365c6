#include "glyphset/typesetter.h"

#include <string>

#include "glyphset/column_drawing.h"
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

// x on the page of an x in the pen's column.
double page_x(const GlyphsetRun& run, double x) {
  return run.column == 0 ? x : x + run.column * run.columns.step;
}

// The line does not fit: it goes to the top of the next column, or of the
// next page after the last column.
void next_column(GlyphsetRun& run) {
  if (run.column + 1 >= run.columns.count) {
    end_page(run);
    begin_page(run);
    return;
  }
  close_run(run);
  ++run.column;
  run.pen.pen_x = run.settings.left_margin;
  run.pen.pen_y = run.settings.top_limit - run.settings.char_height;
  run.pen.line_height = 0;
}

// True when a letter or digit set now would begin the word of its Courier
// run in a column: the run is not open, or holds only a few blanks.
bool starts_column_word(const GlyphsetRun& run) {
  if (!run.pen.run_open) return true;
  const std::string& bytes = run.vertical_run.bytes;
  return bytes.size() <= 4 && bytes.find_first_not_of(' ') == std::string::npos;
}

bool line_number_due(const GlyphsetRun& run) {
  return run.line_number_due && run.options.page.line_numbers_every > 0;
}

// The number of the text line, on the pen's line, in Courier of the text's
// size, ending half a column left of the left margin; only every K-th line
// shows it.
void set_line_number(GlyphsetRun& run) {
  run.line_number_due = false;
  if (run.text_line % run.options.page.line_numbers_every != 0) return;
  close_run(run);
  const LayoutSettings& s = run.settings;
  const std::string digits = std::to_string(run.text_line);
  const double x = s.left_margin - static_cast<double>(digits.size() + 1) * (s.char_width / 2);
  if (run.options.vertical) {
    // Above the column, lying along it as a longer Latin run does.
    const PagePoint start =
        page_point(page_x(run, x), run.pen.pen_y + 0.2 * s.char_height, run.paper.width);
    run.doc.open_turned_text(start.x, start.y, s.char_width, s.char_height);
  } else {
    run.doc.open_text(page_x(run, x), run.pen.pen_y + 0.2 * s.char_height, s.char_width,
                      s.char_height);
  }
  for (char c : digits) run.doc.text_byte(c);
  run.doc.close_text();
}

}  // namespace

void begin_page(GlyphsetRun& run) {
  run.column = 0;
  run.pen.page_number += 1;
  run.progress.write_progress(" " + std::to_string(page_counter(run.pen.page_number)));
  if (run.options.vertical) {
    // The writer's box is the box on the page: W across the column, H along it.
    run.doc.begin_page(run.pen.page_number, run.settings.char_height, run.settings.char_width);
    if (run.marks) {
      draw_unturned_marks(run, draw_page_marks);
    } else if (run.header) {
      draw_unturned_marks(run, draw_page_header);
    }
  } else {
    run.doc.begin_page(run.pen.page_number, run.settings.char_width, run.settings.char_height);
    if (run.marks) {
      draw_page_marks(run);
    } else if (run.header) {
      draw_page_header(run);
    }
  }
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
  if (run.options.vertical) {
    close_column_text(run);
  } else {
    run.doc.close_text();
  }
  run.pen.run_open = false;
}

void new_line(GlyphsetRun& run) {
  close_run(run);
  run.pen.pen_x = run.settings.left_margin;
  run.pen.pen_y = next_line_y(run.pen, run.settings);
  if (below_bottom(run.pen, run.settings)) next_column(run);
  run.pen.line_height = 0;
}

namespace {

void set_text_byte(GlyphsetRun& run, int byte) {
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  if (byte == '\n') {
    // A line that holds nothing still shows its number, where it fits.
    if (line_number_due(run) && !below_bottom(pen, s)) set_line_number(run);
    ++run.text_line;
    run.line_number_due = true;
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
  if (below_bottom(pen, s)) next_column(run);
  if (text_byte_passes_right(pen, s)) new_line(run);
  // In a column a letter or digit that begins a run may stand upright in a
  // whole cell.
  if (run.options.vertical && upright_character(byte) && starts_column_word(run) &&
      glyph_passes_right(pen, s)) {
    new_line(run);
  }
  if (line_number_due(run)) set_line_number(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  if (run.options.vertical) {
    if (!pen.run_open) open_column_text(run, page_x(run, pen.pen_x), pen.pen_y);
    pen.run_open = true;
    run.vertical_run.bytes += static_cast<char>(byte);
  } else if (!pen.run_open) {
    // Courier stands a fifth of H above the baseline, inside the glyph box.
    run.doc.open_text(page_x(run, pen.pen_x), pen.pen_y + 0.2 * s.char_height, s.char_width,
                      s.char_height);
    pen.run_open = true;
    run.doc.text_byte(byte);
  } else {
    run.doc.text_byte(byte);
  }
  pen.last_char_x = pen.pen_x;
  pen.last_char_width = s.char_width / 2;
  pen.pen_x += text_byte_advance(s);
}

// The glyph of a GB 2312 code at the pen, called by name once the prescan
// has counted it often enough or the writer holds it.
void draw_gb_glyph(GlyphsetRun& run, int lead, int trail, uint32_t text_code_point = 0) {
  const PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  GlyphRef glyph;
  glyph.slot = run.font.slot();
  glyph.index = fontfile::glyph_index_for(lead, trail, run.row_gap);
  glyph.lead = lead;
  glyph.trail = trail;
  glyph.text_code_point = text_code_point;
  if (run.options.vertical) {
    draw_gb_glyph_in_column(run, page_x(run, pen.pen_x), glyph);
    return;
  }
  int threshold = run.options.reuse_threshold;
  if ((threshold >= 2 && run.reuse_counts.count(glyph) >= threshold) ||
      run.doc.keeps_glyph(glyph)) {
    run.doc.call_glyph(page_x(run, pen.pen_x), pen.pen_y, s.char_width, s.char_height, glyph);
  } else {
    run.doc.draw_glyph(page_x(run, pen.pen_x), pen.pen_y, s.char_width, s.char_height, glyph,
                       fontfile::read_glyph_bitmap(run.font.file(), glyph.index));
  }
}

void set_glyph(GlyphsetRun& run, int lead, int trail, uint32_t text_code_point = 0) {
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  close_run(run);
  if (below_bottom(pen, s)) next_column(run);
  if (glyph_passes_right(pen, s)) new_line(run);
  if (line_number_due(run)) set_line_number(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  draw_gb_glyph(run, lead, trail, text_code_point);
  pen.last_char_x = pen.pen_x;
  pen.last_char_width = s.char_width;
  pen.pen_x += glyph_advance(s);
}

// Each Unicode file that cannot be used is named once, with the places it
// was looked for; the run goes on without it.
void warn_unusable_unicode_files(GlyphsetRun& run) {
  for (const fontfile::UnicodeFileProblem& p : run.unicode.take_problems()) {
    std::string text = "\nCan't use fontfile " + p.name + ": ";
    text += p.error != 0 ? fontfile::open_error_text(p.error) : "not a Unicode glyph file";
    text += " (looked for at ";
    for (std::size_t i = 0; i < p.places.size(); ++i) {
      if (i > 0) text += ", ";
      text += p.places[i];
    }
    // The 16-dot file of the face, or the song face's, stands in for it.
    const std::string song = fontfile::unicode_font_name(fontfile::font_names[0]);
    if (!p.instead.empty()) {
      text += "); its characters are drawn from " + p.instead + "\n";
    } else if (p.name == song) {
      text += "); characters beyond GB 2312 are drawn as \u25A1\n";
    } else {
      text += "); its characters are drawn from " + song + "\n";
    }
    run.progress.write(text);
  }
}

// The glyph of a marked character drawn with its left edge at x: a narrow
// glyph stands in the left half of its 16 x 16 record, so the box is always
// a glyph's, which keeps every writer's glyph box as it is.
void draw_marked_glyph(GlyphsetRun& run, double x, const GlyphRef& glyph,
                       const fontfile::UnicodeGlyphPlace& place) {
  const LayoutSettings& s = run.settings;
  const PenState& pen = run.pen;
  if (run.options.vertical) {
    draw_marked_glyph_in_column(run, page_x(run, x), glyph, place);
    return;
  }
  const int threshold = run.options.reuse_threshold;
  if ((threshold >= 2 && run.reuse_counts.count(glyph) >= threshold) ||
      run.doc.keeps_glyph(glyph)) {
    run.doc.call_glyph(page_x(run, x), pen.pen_y, s.char_width, s.char_height, glyph);
  } else {
    run.doc.draw_glyph(page_x(run, x), pen.pen_y, s.char_width, s.char_height, glyph,
                       run.unicode.read(place, glyph.code_point));
  }
}

void set_marked(GlyphsetRun& run, uint32_t code_point, platform::CharRoom room) {
  if (std::optional<fontfile::GbCode> gb = gb_code_in_full_column(code_point, room)) {
    set_glyph(run, gb->lead, gb->trail, code_point);
    return;
  }
  PenState& pen = run.pen;
  const LayoutSettings& s = run.settings;
  const fontfile::UnicodeGlyphPlace place = run.unicode.locate(run.font.slot(), code_point);
  warn_unusable_unicode_files(run);
  GlyphRef glyph;
  glyph.slot = place.slot;
  glyph.code_point = code_point;
  const double glyph_width =
      place.width == fontfile::GlyphWidth::kNarrow ? s.char_width / 2 : s.char_width;
  if (room == platform::CharRoom::kOver) {
    // Centred on the character before; a mark with no glyph is counted and
    // left out, since a □ over the character would hide it.
    if (place.width == fontfile::GlyphWidth::kNone) {
      run.without_glyph.add(platform::Substitution{code_point, 0, {}});
      return;
    }
    close_run(run);
    draw_marked_glyph(run, pen.last_char_x + (pen.last_char_width - glyph_width) / 2, glyph, place);
    return;
  }
  const bool full = room == platform::CharRoom::kFull;
  close_run(run);
  if (below_bottom(pen, s)) next_column(run);
  if (full ? glyph_passes_right(pen, s) : text_byte_passes_right(pen, s)) new_line(run);
  if (line_number_due(run)) set_line_number(run);
  if (pen.line_height < s.char_height) pen.line_height = s.char_height;
  const double room_width = full ? s.char_width : s.char_width / 2;
  if (place.width == fontfile::GlyphWidth::kNone) {
    run.without_glyph.add(platform::Substitution{code_point, 0, {}});
    draw_gb_glyph(run, platform::kMissingLead, platform::kMissingTrail);
  } else {
    // A narrow glyph in a full column stands in its middle; a wide glyph in a
    // half column (an Ambiguous character set narrow) runs over into the next.
    draw_marked_glyph(run, pen.pen_x + (full ? (room_width - glyph_width) / 2 : 0), glyph, place);
  }
  pen.last_char_x = pen.pen_x;
  pen.last_char_width = room_width;
  pen.pen_x += full ? glyph_advance(s) : text_byte_advance(s);
}

void set_piece(GlyphsetRun& run, const Piece& piece) {
  if (piece.code_point != 0) {
    set_marked(run, piece.code_point, piece.room);
  } else if (piece.glyph) {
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

void place_marked(GlyphsetRun& run, uint32_t code_point, platform::CharRoom room) {
  if (run.options.wrap_words) {
    Piece piece;
    piece.code_point = code_point;
    piece.room = room;
    offer_piece(run, piece);
  } else {
    set_marked(run, code_point, room);
  }
}

void flush_pending(GlyphsetRun& run) {
  PendingUnit& unit = run.pending;
  if (!unit.fits_from(run.pen.pen_x, run.settings)) new_line(run);
  for (const Piece& piece : unit.pieces()) set_piece(run, piece);
  unit.clear();
}

}  // namespace glyphset
