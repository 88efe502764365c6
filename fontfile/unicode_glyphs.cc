#include "fontfile/unicode_glyphs.h"

#include <utility>

namespace fontfile {

UnicodeGlyphs::Face& UnicodeGlyphs::face(FontSlot slot) {
  Face& f = faces_[slot];
  if (f.tried) return f;
  f.tried = true;
  const std::string name = unicode_font_name(font_names[slot]);
  if (int error = opener_.open(name, f.file)) {
    problems_.push_back({name, opener_.places(name), error});
    return f;
  }
  if (!is_unicode_font(f.file)) {
    problems_.push_back({name, opener_.places(name), 0});
    f.file.close();
    return f;
  }
  // Every character asks for its width: one read of the table serves them all.
  f.widths.resize(static_cast<std::size_t>(kUnicodeCodePoints));
  f.file.read_bytes(kUnicodeHeaderBytes, f.widths.data(), static_cast<int>(kUnicodeCodePoints));
  f.usable = true;
  return f;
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
