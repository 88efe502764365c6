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
  if (!sized && !open_face(f, name16, 16, "")) return f;
  // Every character asks for its width: one read of the table serves them all.
  f.widths.resize(static_cast<std::size_t>(kUnicodeCodePoints));
  f.file.read_bytes(kUnicodeHeaderBytes, f.widths.data(), static_cast<int>(kUnicodeCodePoints));
  f.usable = true;
  return f;
}

bool UnicodeGlyphs::open_face(Face& f, const std::string& name, int dots,
                              const std::string& instead) {
  if (int error = opener_.open(name, f.file)) {
    problems_.push_back({name, opener_.places(name), error, instead});
    return false;
  }
  f.file.set_dots(dots);
  if (!is_unicode_font(f.file, dots)) {
    problems_.push_back({name, opener_.places(name), 0, instead});
    f.file.close();
    return false;
  }
  return true;
}

GlyphWidth UnicodeGlyphs::width_in(const Face& face, uint32_t code_point) {
  if (!face.usable || code_point >= kUnicodeCodePoints) return GlyphWidth::kNone;
  const uint8_t w = face.widths[code_point];
  return w == 1 ? GlyphWidth::kNarrow : w == 2 ? GlyphWidth::kWide : GlyphWidth::kNone;
}

UnicodeGlyphPlace UnicodeGlyphs::locate(FontSlot slot, uint32_t code_point) {
  if (code_point >= kUnicodeCodePoints) return {};
  if (slot < kFontSlots && slot != 0) {
    const GlyphWidth w = width_in(face(slot), code_point);
    if (w != GlyphWidth::kNone) return {slot, w};
  }
  return {0, width_in(face(0), code_point)};
}

GlyphBitmap UnicodeGlyphs::read(const UnicodeGlyphPlace& place, uint32_t code_point) const {
  if (place.width == GlyphWidth::kNone || place.slot >= kFontSlots) return GlyphBitmap();
  return read_unicode_glyph(faces_[place.slot].file, code_point);
}

std::vector<UnicodeFileProblem> UnicodeGlyphs::take_problems() {
  std::vector<UnicodeFileProblem> taken;
  taken.swap(problems_);
  return taken;
}

}  // namespace fontfile
