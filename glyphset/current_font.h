// The font the Chinese glyphs are drawn from. song16.fon, opened at the start
// of the run, stays open for the whole run, since every pass over the text
// begins with it; a font statement may put another file in force, which then
// stays open until the next one that opens.
#ifndef GLYPHSET_CURRENT_FONT_H_
#define GLYPHSET_CURRENT_FONT_H_

#include <utility>

#include "fontfile/fontfile.h"

namespace glyphset {

class CurrentFont {
 public:
  CurrentFont() = default;
  explicit CurrentFont(fontfile::FontFile start_font) : start_(std::move(start_font)) {}

  fontfile::FontSlot slot() const { return slot_; }
  const fontfile::FontFile& file() const { return switched_in_force_ ? switched_ : start_; }

  // The file a font statement opened for slot 0..4 (even slot 0, song16.fon
  // opened again) is in force from now on.
  void switch_to(fontfile::FontSlot slot, fontfile::FontFile file) {
    switched_ = std::move(file);
    switched_in_force_ = true;
    slot_ = slot;
  }
  // Slot 0 with the file opened at the start, as at the start of the run.
  void back_to_start() {
    switched_.close();
    switched_in_force_ = false;
    slot_ = 0;
  }

 private:
  fontfile::FontFile start_;
  fontfile::FontFile switched_;
  bool switched_in_force_ = false;
  fontfile::FontSlot slot_ = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_CURRENT_FONT_H_
