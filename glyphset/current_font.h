// The font the Chinese glyphs are drawn from. song16.fon, opened at the start
// of the run, stays open for the whole run, since every pass over the text
// begins with it; a font statement puts another file in force. Each file a
// statement opened stays open, so that the next statement for its slot costs
// no more than a few characters of text: the fonts of a run are at most five
// files, read on demand.
#ifndef GLYPHSET_CURRENT_FONT_H_
#define GLYPHSET_CURRENT_FONT_H_

#include <array>
#include <string>
#include <utility>

#include "fontfile/font_search.h"
#include "fontfile/fontfile.h"

namespace glyphset {

// Opens the glyph file of a face (slot 0..4) at `dots` (kai24.fon), or, when
// that one cannot be opened, the face's 16-dot file. Returns 0, or the error
// of the open that failed last, and leaves `file` as it was then. `missing`
// gets the name of the sized file that could not be opened; empty when there
// was none.
inline int open_face_file(fontfile::FontOpener& fonts, fontfile::FontSlot slot, int dots,
                          fontfile::FontFile& file, std::string* missing) {
  missing->clear();
  if (dots != 16) {
    const std::string name = fontfile::font_name(slot, dots);
    fontfile::FontFile sized;
    if (fonts.open(name, sized) == 0) {
      sized.set_dots(dots);
      file = std::move(sized);
      return 0;
    }
    *missing = name;
  }
  return fonts.open(fontfile::font_names[slot], file);
}

class CurrentFont {
 public:
  CurrentFont() = default;
  explicit CurrentFont(fontfile::FontFile start_font) : start_(std::move(start_font)) {}

  fontfile::FontSlot slot() const { return slot_; }
  const fontfile::FontFile& file() const { return switched_in_force_ ? opened_[slot_] : start_; }

  // True when a statement has already opened the file of slot 0..4.
  bool has_opened(fontfile::FontSlot slot) const { return opened_[slot].is_open(); }
  // The file a font statement opened for slot 0..4 (even slot 0, song16.fon
  // opened again) is in force from now on.
  void switch_to(fontfile::FontSlot slot, fontfile::FontFile file) {
    opened_[slot] = std::move(file);
    switch_to_opened(slot);
  }
  // The file opened earlier for the slot is in force again.
  void switch_to_opened(fontfile::FontSlot slot) {
    switched_in_force_ = true;
    slot_ = slot;
  }
  // Slot 0 with the file opened at the start, as at the start of the run.
  void back_to_start() {
    switched_in_force_ = false;
    slot_ = 0;
  }

 private:
  fontfile::FontFile start_;
  std::array<fontfile::FontFile, fontfile::kFontSlots> opened_;
  bool switched_in_force_ = false;
  fontfile::FontSlot slot_ = 0;
};

}  // namespace glyphset

#endif  // GLYPHSET_CURRENT_FONT_H_
