// The "%g" writer of the document's numbers, on every double the fuzz data
// spells (8 bytes, or fewer padded with zeros).
//
// Properties: the text reads back as the value rounded to six significant
// digits, exactly; it is written plainly while the decimal exponent of that
// rounded value lies from -4 to 6 and with an exponent otherwise; outside the
// one decade where the rules differ (exponent 6) it is the C library's "%.6g".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  uint8_t bits[8] = {};
  std::memcpy(bits, data, size < 8 ? size : 8);
  double v;
  std::memcpy(&v, bits, sizeof v);

  const std::string text = platform::format_g(v);
  FUZZ_CHECK(!text.empty() && text.size() <= platform::kMaxNumberText);
  char c_text[64];
  std::snprintf(c_text, sizeof c_text, "%.6g", v);
  if (std::isnan(v)) {
    FUZZ_CHECK(text == "nan");  // whatever its sign bit, unlike the C library's "-nan"
    return 0;
  }
  if (std::isinf(v)) {
    FUZZ_CHECK(text == c_text);
    return 0;
  }

  // The value rounded to six significant digits, and its decimal exponent.
  char rounded_text[64];
  std::snprintf(rounded_text, sizeof rounded_text, "%.5e", v);
  const double rounded = std::strtod(rounded_text, nullptr);
  const int exponent = std::atoi(std::strchr(rounded_text, 'e') + 1);

  FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == rounded);
  FUZZ_CHECK(std::signbit(std::strtod(text.c_str(), nullptr)) == std::signbit(v));
  const bool plain = exponent >= -4 && exponent <= 6;
  FUZZ_CHECK((text.find('e') == std::string::npos) == plain);
  if (exponent != 6) {
    FUZZ_CHECK(text == c_text);
  } else {
    // Seven digits before the point, none after: the rounded value is whole.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", rounded);
    FUZZ_CHECK(text == whole);
  }
  return 0;
}
