#include "glyphfont/traditional_forms.h"

#include <gtest/gtest.h>

namespace glyphfont {
namespace {

// The forms a reader in Taiwan or Hong Kong writes, not the old ones of
// plain simplified-to-traditional conversion (喫, 牀, 羣, 爲).
TEST(TraditionalForms, TaiwanStandardForms) {
  std::string error;
  std::unique_ptr<TraditionalForms> forms = TraditionalForms::open(&error);
  ASSERT_TRUE(forms) << error;
  const struct {
    const char* simplified;
    const char* traditional;
  } kCases[] = {
      {"岁", "歲"}, {"龙", "龍"}, {"国", "國"}, {"吃", "吃"}, {"床", "床"}, {"群", "群"},
      {"为", "為"}, {"着", "著"}, {"钟", "鐘"}, {"啊", "啊"}, {"里", "裡"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.simplified);
    EXPECT_EQ(utf8_of(forms->traditional_form(single_code_point(c.simplified))), c.traditional);
  }
}

}  // namespace
}  // namespace glyphfont
