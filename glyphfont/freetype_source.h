// Glyphs from any font FreeType reads: BDF and PCF bitmap fonts (a PCF may
// be gzip-compressed), TrueType, OpenType and their collections.
//
// Bitmap fonts may be coded in Unicode (ISO10646-1), GB 2312 (GB2312.1980,
// codes 0x2121..0x777E) or Big5; the charset is what the font's own
// properties say. Each glyph stands in the cell by its bitmap offsets. A
// bitmap font of another size than 16 pixels is used as it is (its glyphs
// smaller than the cell, or too big for it), with a warning.
//
// The cell is 16 pixels unless the options ask for 24 or 32 (one em is the
// cell). Outline fonts give their embedded bitmap strike of the cell's size
// when they have one. Otherwise each outline is drawn at 4 times the cell
// and reduced 4:1 by coverage (kSupersampled), drawn hinted at the cell's
// size, one bit a pixel (kMonochrome), or drawn there with light hinting
// (rows only) and anti-aliasing, its coverage thresholded (kLight).
//
// All glyphs of a source share one baseline. Given hanzi to centre on, the
// source measures their ink and puts the baseline where their mean vertical
// centre falls on the centre of the cell, to the whole pixel; without them,
// or when it has none of them, the baseline is the font's ascent (a bitmap
// font shorter than the cell is centred in it) or, for outlines, divides
// the em as the face's ascender and descender divide their sum.
#ifndef GLYPHFONT_FREETYPE_SOURCE_H_
#define GLYPHFONT_FREETYPE_SOURCE_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glyphfont/cell.h"
#include "glyphfont/glyph_source.h"

namespace glyphfont {

struct FreeTypeOptions {
  enum Rendering { kSupersampled, kMonochrome, kLight };
  Rendering rendering = kSupersampled;
  // The cell's side in pixels: 16, 24 or 32 for glyphs; coverage() takes
  // any side up to 256.
  int dots = 16;
  // Pixels from the cell's top down to the baseline, in place of the one the
  // source finds itself (so that two renderings of a face line up).
  std::optional<int> baseline;
  long face_index = 0;               // face of a collection (.ttc); 0 for a single font
  double threshold = kInkThreshold;  // for kSupersampled: coverage that makes a pixel ink
  std::vector<uint32_t> centre_on;   // hanzi to measure the baseline on
};

class FreeTypeSource : public GlyphSource {
 public:
  // Opens a font held in memory; the source keeps the bytes. Nothing comes
  // back, with a description in `error`, when the bytes are no font FreeType
  // knows (empty bytes included), are damaged, have no such face, or are
  // coded in a charset other than the three above.
  static std::unique_ptr<FreeTypeSource> open_bytes(std::string bytes,
                                                    const FreeTypeOptions& options,
                                                    std::string* error);
  ~FreeTypeSource() override;

  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override;
  // The mean coverage (0..255) of each pixel of the cell, dots * dots values
  // top row first, the glyph placed as glyph() places it; nothing when the
  // font has no glyph for the character or it does not fit.
  std::optional<std::vector<uint8_t>> coverage(uint32_t code_point) override;
  // Pixels from the cell's top down to the baseline.
  int baseline() const;
  // True when the glyphs are drawn from outlines, not from a bitmap strike.
  bool draws_outlines() const { return outlines_; }

  // What was opened and how it is drawn, e.g. "PCF, GB 2312, 16-pixel
  // strike, baseline 14" or "TrueType, Unicode, face 0 of 2: WenQuanYi Micro
  // Hei Regular, outlines hinted monochrome, baseline 13".
  const std::string& description() const { return description_; }
  // What the user should know before trusting the result, e.g. "a 12-pixel
  // bitmap font, not 16: its glyphs stand smaller in the cell"; empty when
  // nothing.
  const std::string& warning() const { return warning_; }

 private:
  struct State;
  explicit FreeTypeSource(std::unique_ptr<State> state);
  static std::unique_ptr<FreeTypeSource> open_face(std::unique_ptr<State> state,
                                                   const FreeTypeOptions& options,
                                                   std::string* error);
  std::unique_ptr<State> state_;
  std::string description_;
  std::string warning_;
  bool outlines_ = false;
};

}  // namespace glyphfont

#endif  // GLYPHFONT_FREETYPE_SOURCE_H_
