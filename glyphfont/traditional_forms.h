// Simplified characters to their traditional forms, through OpenCC's
// conversion to the forms in use in Taiwan (s2tw.json), one character at a
// time: a font of traditional forms then draws a simplified text. A
// character with no other form converts to itself. One character cannot
// carry the several forms a converter picks by the words around it, so a
// few take the form of their most frequent words (钟 is 鐘, as in 时钟,
// not the surname 鍾).
#ifndef GLYPHFONT_TRADITIONAL_FORMS_H_
#define GLYPHFONT_TRADITIONAL_FORMS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "glyphfont/glyph_source.h"

namespace glyphfont {

class TraditionalForms {
 public:
  // Loads the conversion. Nothing comes back, with OpenCC's own words in
  // `error`, when its configuration or dictionaries cannot be loaded.
  static std::unique_ptr<TraditionalForms> open(std::string* error);
  ~TraditionalForms();
  TraditionalForms(const TraditionalForms&) = delete;
  TraditionalForms& operator=(const TraditionalForms&) = delete;

  // The traditional form of one character. A conversion that gives no
  // single character (it should not happen) leaves the character as it is.
  uint32_t traditional_form(uint32_t code_point) const;

 private:
  explicit TraditionalForms(void* converter) : converter_(converter) {}
  void* converter_;  // opencc_t, kept out of this header
};

// A source seen through traditional forms: asked for a character, it gives
// the inner source's glyph of that character's traditional form.
class TraditionalSource : public GlyphSource {
 public:
  TraditionalSource(std::shared_ptr<const TraditionalForms> forms,
                    std::unique_ptr<GlyphSource> inner)
      : forms_(std::move(forms)), inner_(std::move(inner)) {}
  std::optional<fontfile::GlyphBitmap> glyph(uint32_t code_point) override {
    return inner_->glyph(forms_->traditional_form(code_point));
  }
  uint32_t form_of(uint32_t code_point) const override {
    return forms_->traditional_form(code_point);
  }
  std::optional<SizedGlyph> sized_glyph(uint32_t code_point) override {
    return inner_->sized_glyph(forms_->traditional_form(code_point));
  }
  bool has_own_widths() const override { return inner_->has_own_widths(); }
  std::optional<std::vector<uint8_t>> coverage(uint32_t code_point) override {
    return inner_->coverage(forms_->traditional_form(code_point));
  }

 private:
  std::shared_ptr<const TraditionalForms> forms_;
  std::unique_ptr<GlyphSource> inner_;
};

// UTF-8 of one code point, and the code point of a text that is exactly one
// UTF-8 character (0 for anything else).
std::string utf8_of(uint32_t code_point);
uint32_t single_code_point(const std::string& utf8);

}  // namespace glyphfont

#endif  // GLYPHFONT_TRADITIONAL_FORMS_H_
