// The state of one typesetting job: options, layout settings, pen, the font in
// force, the reuse counters and where the job's output goes. The job builds
// one and passes it by reference to the layout, the statement reader and the
// prescan.
#ifndef GLYPHSET_RUN_H_
#define GLYPHSET_RUN_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fontfile/font_search.h"
#include "fontfile/fontfile.h"
#include "fontfile/unicode_glyphs.h"
#include "glyphset/current_font.h"
#include "glyphset/document_writer.h"
#include "glyphset/job.h"
#include "glyphset/layout.h"
#include "glyphset/options.h"
#include "glyphset/page_header.h"
#include "glyphset/page_marks.h"
#include "glyphset/page_options.h"
#include "glyphset/pending_unit.h"
#include "glyphset/vertical_layout.h"
#include "platform/text_input.h"

namespace glyphset {

// How often each glyph was met by the prescan. Eight bits on purpose: a
// counter wraps at 256, so thresholds of 256 and more never match. Only slots
// 0..4 with indices 0..8177, and glyphs of the Unicode files, have counters;
// any other glyph counts 0 and is never counted.
class ReuseCounts {
 public:
  ReuseCounts() : counts_(fontfile::kFontSlots * fontfile::kFullGlyphs, 0) {}

  int count(const GlyphRef& glyph) const {
    if (glyph.from_unicode_file()) {
      auto found = unicode_counts_.find(unicode_key(glyph));
      return found == unicode_counts_.end() ? 0 : found->second;
    }
    return has_counter(glyph.slot, glyph.index) ? counts_[place(glyph.slot, glyph.index)] : 0;
  }
  // One more use of the glyph, unless its count has reached the threshold.
  // True when this use makes the count equal the threshold.
  bool count_use(const GlyphRef& glyph, int threshold) {
    uint8_t* c = nullptr;
    if (glyph.from_unicode_file()) {
      c = &unicode_counts_[unicode_key(glyph)];
    } else if (has_counter(glyph.slot, glyph.index)) {
      c = &counts_[place(glyph.slot, glyph.index)];
    }
    if (c == nullptr || *c >= threshold) return false;
    *c = static_cast<uint8_t>(*c + 1);
    return *c == threshold;
  }

 private:
  static uint64_t unicode_key(const GlyphRef& glyph) {
    return uint64_t{glyph.slot} << 32 | glyph.code_point;
  }
  static bool has_counter(fontfile::FontSlot slot, fontfile::GlyphIndex g) {
    return slot < fontfile::kFontSlots && fontfile::is_full_file_index(g);
  }
  static std::size_t place(fontfile::FontSlot slot, fontfile::GlyphIndex g) {
    return static_cast<std::size_t>(slot) * fontfile::kFullGlyphs + static_cast<std::size_t>(g);
  }
  std::vector<uint8_t> counts_;
  std::unordered_map<uint64_t, uint8_t> unicode_counts_;
};

// The paper and the page options the layout works on: with --vertical, the
// page turned (vertical_layout.h).
inline PaperSize laid_out_paper(const Options& options) {
  const PaperSize paper = options.paper.value_or(PaperSize());
  return options.vertical ? turned_paper(paper) : paper;
}
inline PageOptions laid_out_page(const Options& options) {
  return options.vertical ? turned_page_options(options.page) : options.page;
}

// --vertical: the Courier run being gathered, drawn whole when it closes, since
// its length decides whether it stands upright or lies along the column.
struct VerticalRun {
  double x = 0;  // its start on the turned page, and its baseline there
  double y = 0;
  std::string bytes;
};

struct GlyphsetRun {
  GlyphsetRun(const Options& run_options, platform::TextInput& in, fontfile::FontOpener& openers,
              DocumentWriter& writer, Messages& messages)
      : options(run_options),
        paper(laid_out_paper(run_options)),
        settings(starting_settings(paper, laid_out_page(run_options))),
        columns(page_columns(paper, laid_out_page(run_options))),
        input(in),
        fonts(openers),
        doc(writer),
        progress(messages),
        unicode(openers, run_options.dots),
        marks_characters(run_options.encoding != platform::Encoding::kGb2312) {}

  Options options;
  // MR, MT and OM measure from its right and top edges; with --vertical the
  // page turned, so that they measure from the bottom and the right.
  PaperSize paper;
  LayoutSettings settings;
  // The columns of a page, and the one the pen stands in (0 is the first).
  ColumnGeometry columns;
  int column = 0;
  PenState pen;
  PendingUnit pending;  // --wrap=words: the text not yet set
  platform::TextInput& input;
  fontfile::FontOpener& fonts;
  DocumentWriter& doc;
  Messages& progress;

  fontfile::RowGap row_gap = 0;
  CurrentFont font;
  std::array<bool, fontfile::kFontSlots> font_warned{};
  ReuseCounts reuse_counts;
  FormatError format_error;
  // The glyphs beyond GB 2312, and the characters that had none (drawn as □).
  fontfile::UnicodeGlyphs unicode;
  platform::SubstitutionTally without_glyph;
  // The input is decoded, so bytes 0x80..0x82 open character marks; in a
  // GB 2312 text they are single-byte characters.
  bool marks_characters;
  // With --header: drawn as each page begins.
  std::optional<PageHeader> header;
  // With --header-left and the other texts: drawn as each page begins.
  std::optional<PageMarks> marks;
  // --line-numbers: the text line being set (counted by line feeds from 1),
  // and whether its number is still to be set.
  int64_t text_line = 1;
  bool line_number_due = true;
  VerticalRun vertical_run;
};

}  // namespace glyphset

#endif  // GLYPHSET_RUN_H_
