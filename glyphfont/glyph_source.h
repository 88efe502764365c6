// Where the glyphs of a font file come from. A GlyphSource answers, for one
// Unicode character, with the record it draws for it (16 x 16, or 24 or 32
// dots on a side for a source opened at that size), or with nothing. Fonts that are coded in GB
// 2312 or Big5 convert the code point themselves, so every source speaks Unicode and sources can be
// chained.
#ifndef GLYPHFONT_GLYPH_SOURCE_H_
#define GLYPHFONT_GLYPH_SOURCE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fontfile/fontfile.h"
#include "fontfile/unicode_font.h"
#include "glyphfont/hex_font.h"

namespace glyphfont {

// A glyph for a Unicode glyph file: a narrow one stands in columns 0..7 of
// its record, the rest blank.
struct SizedGlyph {
  fontfile::GlyphWidth width = fontfile::GlyphWidth::kWide;
  fontfile::GlyphBitmap bitmap;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The record of a character; nothing when the source has no glyph for it.
  // A record may come back blank (a space, or a glyph with no ink at 16
  // pixels); the caller decides what that is worth.
  virtual std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) = 0;
  // The character whose glyph glyph(code_point) draws: the same one, unless
  // the source stands another form in for it (see TraditionalSource).
  virtual uint32_t form_of(uint32_t code_point) const { return code_point; }
  // The glyph of a character at the width its design gives it, when
  // has_own_widths(); otherwise glyph() as a wide one.
  virtual std::optional<SizedGlyph> sized_glyph(uint32_t code_point) {
    std::optional<fontfile::GlyphBitmap> bitmap = glyph(code_point);
    if (!bitmap) return std::nullopt;
    return SizedGlyph{fontfile::GlyphWidth::kWide, *bitmap};
  }
  // True for a source that draws narrow characters narrow (Unifont, a
  // Unicode glyph file); false for one that fills the whole cell whatever
  // the character (an outline or bitmap font, a .fon file).
  virtual bool has_own_widths() const { return false; }
  // The mean coverage (0..255) of each pixel of the cell for the glyph that
  // glyph(code_point) draws, top row first; nothing from a source that has
  // no gray levels to give (a bitmap font, a .fon file).
  virtual std::optional<std::vector<uint8_t>> coverage(uint32_t /*code_point*/) {
    return std::nullopt;
  }
};

// A source that leaves some characters to the next sources of the chain
// (box drawing that a font draws too narrow, say).
class ExceptSource : public GlyphSource {
 public:
  ExceptSource(std::unique_ptr<GlyphSource> inner, std::unordered_set<uint32_t> left_out)
      : inner_(std::move(inner)), left_out_(std::move(left_out)) {}
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override {
    if (left_out_.count(code_point) != 0) return std::nullopt;
    return inner_->glyph(code_point);
  }
  uint32_t form_of(uint32_t code_point) const override { return inner_->form_of(code_point); }
  std::optional<SizedGlyph> sized_glyph(uint32_t code_point) override {
    if (left_out_.count(code_point) != 0) return std::nullopt;
    return inner_->sized_glyph(code_point);
  }
  bool has_own_widths() const override { return inner_->has_own_widths(); }
  std::optional<std::vector<uint8_t>> coverage(uint32_t code_point) override {
    if (left_out_.count(code_point) != 0) return std::nullopt;
    return inner_->coverage(code_point);
  }

 private:
  std::unique_ptr<GlyphSource> inner_;
  std::unordered_set<uint32_t> left_out_;
};

// The glyphs of a Unifont .hex: 16-wide ones as they are, 8-wide ones
// centred in the cell, or, as sized glyphs, narrow in the left half.
class HexSource : public GlyphSource {
 public:
  explicit HexSource(HexFont font) : font_(std::move(font)) {}
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override;
  std::optional<SizedGlyph> sized_glyph(uint32_t code_point) override;
  bool has_own_widths() const override { return true; }

 private:
  HexFont font_;
};

// The records of a font file of our own format (another build's song16.fon,
// say), found through the GB 2312 code of each character. A short file is
// read with its row gap, as glyphset would read it; records beyond its end
// are missing.
class FontFileSource : public GlyphSource {
 public:
  // `code_points` is the table of gb2312_code_points(); the file's records
  // are `dots` on a side.
  FontFileSource(std::string bytes, const std::vector<uint32_t>& code_points, int dots = 16);
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override;

 private:
  std::string bytes_;
  int dots_;
  fontfile::RowGap row_gap_;
  std::unordered_map<uint32_t, int> record_of_;  // code point -> plain GB record
};

// The records of a Unicode glyph file (another build's song16.uni), which
// opens with unicode_header(dots); bytes past a short file's end read as 0.
// As a cell glyph, a narrow one is centred, as HexSource centres it.
class UnicodeFileSource : public GlyphSource {
 public:
  explicit UnicodeFileSource(std::string bytes, int dots = 16)
      : bytes_(std::move(bytes)), dots_(dots) {}
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override;
  std::optional<SizedGlyph> sized_glyph(uint32_t code_point) override;
  bool has_own_widths() const override { return true; }

 private:
  std::string bytes_;
  int dots_;
};

}  // namespace glyphfont

#endif  // GLYPHFONT_GLYPH_SOURCE_H_
