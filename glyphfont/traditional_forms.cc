#include "glyphfont/traditional_forms.h"

#include <opencc.h>

namespace glyphfont {

namespace {

// The Taiwan standard forms: plain s2t gives old forms that readers in
// Taiwan and Hong Kong no longer use (吃 as 喫, 床 as 牀).
constexpr char kConfig[] = "s2tw.json";

// Characters whose single form differs from the conversion's, which
// favours a rarer word.
constexpr struct {
  uint32_t simplified, traditional;
} kChosenForms[] = {
    {0x949F, 0x9418},  // 钟 鐘 (clock, minute), not 鍾 (the surname, a cup)
};

}  // namespace

std::string utf8_of(uint32_t code_point) {
  std::string out;
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code_point >> 18);
    out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
  return out;
}

uint32_t single_code_point(const std::string& utf8) {
  if (utf8.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(utf8[0]);
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || utf8.size() != length) return 0;
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (c & 0x3F);
  }
  return cp;
}

std::unique_ptr<TraditionalForms> TraditionalForms::open(std::string* error) {
  opencc_t converter = opencc_open(kConfig);
  if (converter == reinterpret_cast<opencc_t>(-1)) {
    const char* why = opencc_error();
    *error = std::string("OpenCC ") + kConfig + ": " + (why != nullptr ? why : "cannot be loaded");
    return nullptr;
  }
  return std::unique_ptr<TraditionalForms>(new TraditionalForms(converter));
}

TraditionalForms::~TraditionalForms() { opencc_close(static_cast<opencc_t>(converter_)); }

uint32_t TraditionalForms::traditional_form(uint32_t code_point) const {
  for (const auto& chosen : kChosenForms) {
    if (chosen.simplified == code_point) return chosen.traditional;
  }
  const std::string in = utf8_of(code_point);
  char* out = opencc_convert_utf8(static_cast<opencc_t>(converter_), in.data(), in.size());
  if (out == nullptr) return code_point;
  uint32_t converted = single_code_point(out);
  opencc_convert_utf8_free(out);
  return converted != 0 ? converted : code_point;
}

}  // namespace glyphfont
