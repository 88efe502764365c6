// The glyphs beyond GB 2312 of a run: the Unicode glyph files of the five
// faces, each opened the first time a character asks for it, so that a text
// that needs none of them never opens one. A character missing from the face
// in force is drawn from the song face's file, the one most complete.
//
// A run of 24 or 32 dots reads the faces' files of that size (song24.uni);
// a face whose file of that size cannot be used falls back to its 16-dot file.
// A character that no file of that size draws (those files come from
// outlines, which give wide glyphs only) is drawn from the 16-dot files.
#ifndef FONTFILE_UNICODE_GLYPHS_H_
#define FONTFILE_UNICODE_GLYPHS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fontfile/font_search.h"
#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"

namespace fontfile {

// Where a character's glyph is: the slot whose Unicode file has it and its
// width; width kNone when no file has it.
struct UnicodeGlyphPlace {
  FontSlot slot = 0;
  GlyphWidth width = GlyphWidth::kNone;
  bool from_16_dots = false;  // in a run of 24 or 32 dots: from the 16-dot file
};

// A Unicode file that could not be used: its name, the places it was looked
// for, and the error of the open (0 when the file opened but is no Unicode
// glyph file of its size). `instead` names the 16-dot file that stands in
// for a file of 24 or 32 dots; it is empty when nothing does.
struct UnicodeFileProblem {
  std::string name;
  std::vector<std::string> places;
  int error = 0;
  std::string instead;
};

class UnicodeGlyphs {
 public:
  // `dots` other than 24 or 32 reads the 16-dot files.
  explicit UnicodeGlyphs(FontOpener& opener, int dots = 16)
      : opener_(opener), dots_(is_glyph_dots(dots) ? dots : 16) {}

  // The place of the glyph of `code_point` for the face of `slot` (0..4; any
  // other slot asks the song face alone).
  UnicodeGlyphPlace locate(FontSlot slot, uint32_t code_point);
  // The glyph at a place that locate() gave; blank for a place of no glyph.
  GlyphBitmap read(const UnicodeGlyphPlace& place, uint32_t code_point) const;

  // The files that could not be used, each once, since the last call.
  std::vector<UnicodeFileProblem> take_problems();

 private:
  struct Face {
    bool tried = false;
    bool usable = false;
    FontFile file;
    std::vector<uint8_t> widths;  // the width table, read whole at the open
  };
  Face& face(FontSlot slot);
  // The 16-dot file of the slot, in a run of 24 or 32 dots.
  Face& face16(FontSlot slot);
  UnicodeGlyphPlace locate_in(bool sixteen, FontSlot slot, uint32_t code_point);
  // Opens the file of that many dots into f and reads its width table; a
  // problem is noted with `instead`. True when f is usable.
  bool open_face(Face& f, const std::string& name, int dots, const std::string& instead);
  static GlyphWidth width_in(const Face& face, uint32_t code_point);

  FontOpener& opener_;
  int dots_;
  std::array<Face, kFontSlots> faces_;
  std::array<Face, kFontSlots> faces16_;
  std::vector<UnicodeFileProblem> problems_;
};

}  // namespace fontfile

#endif  // FONTFILE_UNICODE_GLYPHS_H_
