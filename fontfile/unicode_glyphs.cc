/*
 * Finds glyphs beyond GB 2312 in per-slot faces, each opened once, on first use. locate() searches
 * the slot's face and then slot 0's; in a 24- or 32-dot run it repeats the search in the 16-dot
 * faces. read() only uses a face that locate() has already opened. Each failed open is queued in
 * problems_ until take_problems() drains it.
 */
#include "fontfile/unicode_glyphs.h"

#include <utility>

namespace fontfile {

UnicodeGlyphs::Face& UnicodeGlyphs::face(FontSlot slot) {
  Face& f = faces_[slot];
  if (f.tried) return f;
  f.tried = true;
  const std::string name16 = unicode_font_name(font_names[slot]);
  const bool sized =
      dots_ != 16 && open_face(f, unicode_font_name(font_name(slot, dots_)), dots_, name16);
  if (!sized) open_face(f, name16, 16, "");
  return f;
}

bool UnicodeGlyphs::open_face(Face& f, const std::string& name, int dots,
                              const std::string& instead) {
  if (int error = opener_.open(name, f.file)) {
    problems_.push_back({name, opener_.places(name), error, instead});
    return false;
  }
  // Set before the check so that read_unicode_glyph later takes records of this size. A header
  // with other dots, such as a 16-dot file under a 24-dot name, is noted with error 0.
  f.file.set_dots(dots);
  if (!is_unicode_font(f.file, dots)) {
    problems_.push_back({name, opener_.places(name), 0, instead});
    f.file.close();
    return false;
  }
  // Every character asks for its width: one read of the table serves them all.
  f.widths.resize(static_cast<std::size_t>(kUnicodeCodePoints));
  f.file.read_bytes(kUnicodeHeaderBytes, f.widths.data(), static_cast<int>(kUnicodeCodePoints));
  f.usable = true;
  return true;
}

GlyphWidth UnicodeGlyphs::width_in(const Face& face, uint32_t code_point) {
  // An unusable face answers kNone, so locate() passes over it to slot 0's face.
  if (!face.usable || code_point >= kUnicodeCodePoints) return GlyphWidth::kNone;
  const uint8_t w = face.widths[code_point];
  return w == 1 ? GlyphWidth::kNarrow : w == 2 ? GlyphWidth::kWide : GlyphWidth::kNone;
}

UnicodeGlyphs::Face& UnicodeGlyphs::face16(FontSlot slot) {
  Face& f = faces16_[slot];
  if (f.tried) return f;
  f.tried = true;
  // Its problems were told with the sized file's, if any; a file that is
  // there but not usable says nothing more.
  std::vector<UnicodeFileProblem> kept;
  kept.swap(problems_);
  open_face(f, unicode_font_name(font_names[slot]), 16, "");
  problems_.swap(kept);
  return f;
}

UnicodeGlyphPlace UnicodeGlyphs::locate_in(bool sixteen, FontSlot slot, uint32_t code_point) {
  auto file_of = [&](FontSlot s) -> Face& { return sixteen ? face16(s) : face(s); };
  UnicodeGlyphPlace place;
  place.from_16_dots = sixteen;
  // Slot 0, and any slot out of range, go straight to slot 0's face; on that fallback place.slot
  // stays 0.
  if (slot < kFontSlots && slot != 0) {
    place.width = width_in(file_of(slot), code_point);
    if (place.width != GlyphWidth::kNone) {
      place.slot = slot;
      return place;
    }
  }
  place.width = width_in(file_of(0), code_point);
  return place;
}

UnicodeGlyphPlace UnicodeGlyphs::locate(FontSlot slot, uint32_t code_point) {
  // A code point past U+FFFF opens no file and gives the default place of no glyph.
  if (code_point >= kUnicodeCodePoints) return {};
  UnicodeGlyphPlace place = locate_in(false, slot, code_point);
  if (place.width == GlyphWidth::kNone && dots_ != 16) place = locate_in(true, slot, code_point);
  return place;
}

GlyphBitmap UnicodeGlyphs::read(const UnicodeGlyphPlace& place, uint32_t code_point) const {
  if (place.width == GlyphWidth::kNone || place.slot >= kFontSlots) return GlyphBitmap();
  const Face& f = place.from_16_dots ? faces16_[place.slot] : faces_[place.slot];
  return read_unicode_glyph(f.file, code_point);
}

std::vector<UnicodeFileProblem> UnicodeGlyphs::take_problems() {
  std::vector<UnicodeFileProblem> taken;
  taken.swap(problems_);
  return taken;
}

}  // namespace fontfile
