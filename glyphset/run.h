// The state of one glyphset run: options, layout settings, pen, the open files
// and the reuse counters. main builds one and passes it by reference.
#ifndef GLYPHSET_RUN_H_
#define GLYPHSET_RUN_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphset/layout.h"
#include "glyphset/options.h"
#include "platform/out_buffer.h"
#include "platform/text_input.h"

namespace glyphset {

// How often each (slot, glyph) pair was met by the prescan. Eight bits on
// purpose: a counter wraps at 256, so thresholds of 256 and more never match.
class ReuseCounts {
 public:
  ReuseCounts() : counts_(fontfile::kFontSlots * fontfile::kFullGlyphs, 0) {}
  // Only indices 0..8177 have counters; callers test is_full_file_index first.
  uint8_t& at(fontfile::FontSlot slot, fontfile::GlyphIndex g) {
    return counts_[static_cast<std::size_t>(slot) * fontfile::kFullGlyphs +
                   static_cast<std::size_t>(g)];
  }

 private:
  std::vector<uint8_t> counts_;
};

// A statement the rendering pass could not carry out, as far as it was read:
// its first bytes, from the "<" on, then, when some were left out in between,
// its last bytes.
struct FormatError {
  long long line = 0;  // the line of the "<"; the first line is 1
  std::string head;
  bool left_out = false;
  std::string tail;
};

// Where progress text and warnings go; standard error in the program.
class Messages {
 public:
  virtual ~Messages() = default;
  virtual void write(const std::string& text) = 0;
};

struct GlyphsetRun {
  GlyphsetRun(platform::TextInput& in, platform::OutBuffer& document, Messages& messages)
      : input(in), doc(document), progress(messages) {}

  Options options;
  LayoutSettings settings;
  PenState pen;
  platform::TextInput& input;
  platform::OutBuffer& doc;
  Messages& progress;

  fontfile::RowGap row_gap = 0;
  // song16.fon as opened at the start: every pass over the text begins with it.
  fontfile::FontFile start_font;
  // The file a font statement opened last, while it is in use.
  fontfile::FontFile switched_font;
  const fontfile::FontFile* font_file = &start_font;
  fontfile::FontSlot current_font = 0;

  std::array<bool, fontfile::kFontSlots> font_warned{};
  ReuseCounts reuse_counts;
  FormatError format_error;
};

}  // namespace glyphset

#endif  // GLYPHSET_RUN_H_
