// Glyphs from any font FreeType reads: BDF and PCF bitmap fonts (a PCF may
// be gzip-compressed), TrueType, OpenType and their collections.
//
// Bitmap fonts may be coded in Unicode (ISO10646-1), GB 2312 (GB2312.1980,
// codes 0x2121..0x777E) or Big5; the charset is what the font's own
// properties say. Each glyph stands in the cell by its bitmap offsets, on a
// baseline as far below the cell top as the font's ascent (a font shorter
// than the cell is centred in it).
//
// Outline fonts give their embedded 16-pixel bitmap strike when they have
// one. Otherwise each outline is drawn at 64 pixels and reduced 4:1 by
// coverage (kSupersampled), or drawn hinted at 16 pixels, one bit a pixel
// (kMonochrome). The em box is set on the cell, its baseline placed by the
// face's ascender and descender.
#ifndef GLYPHFONT_FREETYPE_SOURCE_H_
#define GLYPHFONT_FREETYPE_SOURCE_H_

#include <memory>
#include <string>

#include "glyphfont/glyph_source.h"

namespace glyphfont {

struct FreeTypeOptions {
  enum Rendering { kSupersampled, kMonochrome };
  Rendering rendering = kSupersampled;
  long face_index = 0;  // face of a collection (.ttc); 0 for a single font
};

class FreeTypeSource : public GlyphSource {
 public:
  // Opens a font held in memory; the source keeps the bytes. Nothing comes
  // back, with a description in `error`, when the bytes are no font FreeType
  // knows (empty bytes included), are damaged, have no such face, are coded
  // in a charset other than the three above, or are a bitmap font with no
  // strike that fits the cell.
  static std::unique_ptr<FreeTypeSource> open_bytes(std::string bytes,
                                                     const FreeTypeOptions& options,
                                                     std::string* error);
  ~FreeTypeSource() override;

  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override;

  // What was opened and how it is drawn, e.g. "PCF, GB 2312, 16-pixel
  // strike" or "TrueType, Unicode, outlines supersampled 4x".
  const std::string& description() const { return description_; }

 private:
  struct State;
  explicit FreeTypeSource(std::unique_ptr<State> state);
  static std::unique_ptr<FreeTypeSource> open_face(std::unique_ptr<State> state,
                                                   const FreeTypeOptions& options,
                                                   std::string* error);
  std::unique_ptr<State> state_;
  std::string description_;
};

}  // namespace glyphfont

#endif  // GLYPHFONT_FREETYPE_SOURCE_H_
