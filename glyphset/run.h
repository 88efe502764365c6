// The state of one typesetting job: options, layout settings, pen, the font in
// force, the reuse counters and where the job's output goes. The job builds
// one and passes it by reference to the layout, the statement reader and the
// prescan.
#ifndef GLYPHSET_RUN_H_
#define GLYPHSET_RUN_H_

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fontfile/font_search.h"
#include "fontfile/fontfile.h"
#include "glyphset/current_font.h"
#include "glyphset/document_writer.h"
#include "glyphset/job.h"
#include "glyphset/layout.h"
#include "glyphset/options.h"
#include "glyphset/page_header.h"
#include "glyphset/pending_unit.h"
#include "platform/text_input.h"

namespace glyphset {

// How often each (slot, glyph) pair was met by the prescan. Eight bits on
// purpose: a counter wraps at 256, so thresholds of 256 and more never match.
// Only slots 0..4 and indices 0..8177 have counters; any other pair counts 0
// and is never counted.
class ReuseCounts {
 public:
  ReuseCounts() : counts_(fontfile::kFontSlots * fontfile::kFullGlyphs, 0) {}

  int count(fontfile::FontSlot slot, fontfile::GlyphIndex g) const {
    return has_counter(slot, g) ? counts_[place(slot, g)] : 0;
  }
  // One more use of the pair, unless its count has reached the threshold.
  // True when this use makes the count equal the threshold.
  bool count_use(fontfile::FontSlot slot, fontfile::GlyphIndex g, int threshold) {
    if (!has_counter(slot, g)) return false;
    uint8_t& c = counts_[place(slot, g)];
    if (c >= threshold) return false;
    c = static_cast<uint8_t>(c + 1);
    return c == threshold;
  }

 private:
  static bool has_counter(fontfile::FontSlot slot, fontfile::GlyphIndex g) {
    return slot < fontfile::kFontSlots && fontfile::is_full_file_index(g);
  }
  static std::size_t place(fontfile::FontSlot slot, fontfile::GlyphIndex g) {
    return static_cast<std::size_t>(slot) * fontfile::kFullGlyphs + static_cast<std::size_t>(g);
  }
  std::vector<uint8_t> counts_;
};

struct GlyphsetRun {
  GlyphsetRun(const Options& run_options, platform::TextInput& in, fontfile::FontOpener& openers,
              DocumentWriter& writer, Messages& messages)
      : options(run_options),
        paper(run_options.paper.value_or(PaperSize())),
        settings(settings_for(paper)),
        input(in),
        fonts(openers),
        doc(writer),
        progress(messages) {}

  Options options;
  PaperSize paper;  // MR, MT and OM measure from its right and top edges
  LayoutSettings settings;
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
  // With --header: drawn as each page begins.
  std::optional<PageHeader> header;
};

}  // namespace glyphset

#endif  // GLYPHSET_RUN_H_
