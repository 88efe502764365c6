#include "glyphset/column_drawing.h"

#include <string>
#include <string_view>

#include "glyphset/vertical_layout.h"
#include "platform/gb_unicode.h"

namespace glyphset {
namespace {

// The keys of the glyphs that vertical setting makes (see ColumnGlyph); a
// writer names them by the bits from 20 up and the low 16 bits.
constexpr uint32_t kFormFromFile = 0x110000;
constexpr uint32_t kFormDerived = 0x220000;
constexpr uint32_t kNarrowTurned = 0x330000;

// The code point of a GB 2312 glyph as the text has it; 0 for an odd code.
uint32_t text_code_point_of(const GlyphRef& glyph) {
  if (glyph.text_code_point != 0) return glyph.text_code_point;
  const int lead = glyph.lead - 0xA1;
  const int trail = glyph.trail - 0xA1;
  if (lead < 0 || lead >= fontfile::kFullRows || trail < 0 || trail >= fontfile::kGlyphsPerRow) {
    return 0;
  }
  return platform::gb2312_code_point(lead * fontfile::kGlyphsPerRow + trail);
}

PageBox box_at(const GlyphsetRun& run, double x) {
  const LayoutSettings& s = run.settings;
  return page_box(x, run.pen.pen_y, s.char_width, s.char_height, run.paper.width);
}

// Called by name once the prescan has counted it often enough or the writer
// holds it; else drawn from the bitmap that `read` gives.
template <typename Read>
void put_glyph(GlyphsetRun& run, const PageBox& box, const GlyphRef& glyph, bool counted,
               Read read) {
  const int threshold = run.options.reuse_threshold;
  if ((counted && threshold >= 2 && run.reuse_counts.count(glyph) >= threshold) ||
      run.doc.keeps_glyph(glyph)) {
    run.doc.call_glyph(box.x, box.y, box.width, box.height, glyph);
  } else {
    run.doc.draw_glyph(box.x, box.y, box.width, box.height, glyph, read());
  }
}

// The mark's vertical form from the Unicode file of the face of `slot` when
// that face has it; otherwise made from the horizontal glyph that `source`
// gives.
template <typename Source>
void draw_vertical_form(GlyphsetRun& run, const PageBox& box, const VerticalForm& form,
                        uint32_t code_point, fontfile::FontSlot slot, Source source) {
  GlyphRef glyph;
  glyph.slot = slot;
  glyph.text_code_point = code_point;
  if (form.vertical != 0) {
    const fontfile::UnicodeGlyphPlace place = run.unicode.locate(slot, form.vertical);
    // The song face's form would not match a face of its own.
    if (place.slot == slot && place.width == fontfile::GlyphWidth::kWide) {
      glyph.code_point = kFormFromFile + code_point;
      put_glyph(run, box, glyph, false, [&] { return run.unicode.read(place, form.vertical); });
      return;
    }
  }
  glyph.code_point = kFormDerived + code_point;
  put_glyph(run, box, glyph, false, [&] { return derived_vertical_glyph(form, source()); });
}

}  // namespace

ColumnGlyph column_glyph_of(GlyphsetRun& run, const GlyphRef& glyph) {
  ColumnGlyph column;
  column.glyph = glyph;
  if (upright_in_column(glyph)) return column;
  const uint32_t code_point = text_code_point_of(glyph);
  column.form = code_point != 0 ? vertical_form_of(code_point) : nullptr;
  if (column.form == nullptr) return column;
  column.glyph.text_code_point = code_point;
  if (column.form->vertical != 0) {
    const fontfile::UnicodeGlyphPlace place = run.unicode.locate(glyph.slot, column.form->vertical);
    // The song face's form would not match a face of its own.
    if (place.slot == glyph.slot && place.width == fontfile::GlyphWidth::kWide) {
      column.place = place;
      column.glyph.code_point = kFormFromFile + code_point;
      return column;
    }
  }
  column.glyph.code_point = kFormDerived + code_point;
  return column;
}

fontfile::GlyphBitmap column_glyph_bitmap(GlyphsetRun& run, const ColumnGlyph& column) {
  if (column.form == nullptr) {
    return fontfile::read_glyph_bitmap(run.font.file(), column.glyph.index);
  }
  if (column.place.width != fontfile::GlyphWidth::kNone) {
    return run.unicode.read(column.place, column.form->vertical);
  }
  const int record = platform::gb2312_record_for(column.form->source);
  const fontfile::GbCode gb = fontfile::gb_code_of(record < 0 ? 0 : record);
  return derived_vertical_glyph(
      *column.form,
      fontfile::read_glyph_bitmap(run.font.file(),
                                  fontfile::glyph_index_for(gb.lead, gb.trail, run.row_gap)));
}

GlyphRef turned_narrow_glyph(const GlyphRef& glyph) {
  GlyphRef turned = glyph;
  turned.code_point = kNarrowTurned + glyph.code_point;
  turned.text_code_point = glyph.code_point;
  return turned;
}

void draw_gb_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph) {
  if (upright_in_column(glyph)) {
    put_glyph(run, box_at(run, x), glyph, true,
              [&] { return fontfile::read_glyph_bitmap(run.font.file(), glyph.index); });
    return;
  }
  const ColumnGlyph column = column_glyph_of(run, glyph);
  put_glyph(run, box_at(run, x), column.glyph, true,
            [&] { return column_glyph_bitmap(run, column); });
}

void draw_marked_glyph_in_column(GlyphsetRun& run, double x, const GlyphRef& glyph,
                                 const fontfile::UnicodeGlyphPlace& place) {
  const PageBox box = box_at(run, x);
  const uint32_t code_point = glyph.code_point;
  if (place.width == fontfile::GlyphWidth::kNarrow) {
    put_glyph(run, box, turned_narrow_glyph(glyph), true,
              [&] { return turned_clockwise(run.unicode.read(place, code_point)); });
    return;
  }
  if (const VerticalForm* form = vertical_form_of(code_point)) {
    draw_vertical_form(run, box, *form, code_point, glyph.slot, [&] {
      return run.unicode.read(run.unicode.locate(glyph.slot, form->source), form->source);
    });
    return;
  }
  put_glyph(run, box, glyph, true, [&] { return run.unicode.read(place, code_point); });
}

void open_column_text(GlyphsetRun& run, double x, double y) {
  run.vertical_run.x = x;
  run.vertical_run.y = y;
  run.vertical_run.bytes.clear();
}

void close_column_text(GlyphsetRun& run) {
  VerticalRun& text = run.vertical_run;
  const LayoutSettings& s = run.settings;
  const double length = run.paper.width;
  const std::string& bytes = text.bytes;
  // The blanks around a word are room, not ink: "共 3 个" sets its 3 upright.
  const std::size_t first = bytes.find_first_not_of(' ');
  const std::size_t last = bytes.find_last_not_of(' ');
  const std::string_view word = first == std::string::npos
                                    ? std::string_view()
                                    : std::string_view(bytes).substr(first, last - first + 1);
  if (stands_upright(word)) {
    const double half = text_byte_advance(s);
    const PageBox cell = page_box(text.x + static_cast<double>(first) * half, text.y, s.char_width,
                                  s.char_height, length);
    // Two Courier letters fill the cell's width; one stands in its middle.
    const bool single = word.size() == 1;
    run.doc.open_text(single ? cell.x + cell.width / 4 : cell.x, cell.y + 0.2 * cell.height,
                      cell.width, cell.height);
    for (char c : word) run.doc.text_byte(static_cast<unsigned char>(c));
    run.doc.close_text();
    // The cell reaches over the blanks after the word; what they lack of a
    // whole cell moves the pen on.
    const double room = static_cast<double>(bytes.size() - first) * half;
    if (room < glyph_advance(s)) run.pen.pen_x += glyph_advance(s) - room;
    text.bytes.clear();
    return;
  }
  // Courier stands a fifth of H above the baseline, as on a line.
  const PagePoint start = page_point(text.x, text.y + 0.2 * s.char_height, length);
  run.doc.open_turned_text(start.x, start.y, s.char_width, s.char_height);
  for (char c : bytes) run.doc.text_byte(static_cast<unsigned char>(c));
  run.doc.close_text();
  text.bytes.clear();
}

void set_column_char_size(GlyphsetRun& run) {
  run.doc.set_char_size(run.settings.char_height, run.settings.char_width);
}

void draw_unturned_marks(GlyphsetRun& run, void (*draw)(GlyphsetRun&)) {
  const LayoutSettings turned = run.settings;
  const PaperSize turned_page = run.paper;
  const ColumnGeometry columns = run.columns;
  run.settings = unturned_settings(turned, turned_page, columns);
  run.paper = PaperSize{turned_page.height, turned_page.width};
  run.columns = ColumnGeometry();
  draw(run);
  run.settings = turned;
  run.paper = turned_page;
  run.columns = columns;
}

}  // namespace glyphset
