// Option numbers (-e, -c of glyphset; -c, -n of glyphart) on any text, of any
// length: the decimal integer at its start held within the signed 16-bit
// range, compared with a reading digit by digit, and with strtoll where the
// value fits.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/option_number.h"

namespace {

// The value held within -32768..32767, by digits: leading zeros are skipped
// and six significant digits are past the range either way.
int16_t held_leading_integer(const char* p, bool* fits_in_long_long) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char* digits = p;
  while (*p == '0') ++p;
  long value = 0;
  int significant = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++significant) {
    if (significant < 6) value = value * 10 + (*p - '0');
  }
  *fits_in_long_long = p - digits <= 18;
  if (significant > 6) value = 1000000;
  if (negative) value = -value;
  if (value > 32767) value = 32767;
  if (value < -32768) value = -32768;
  return static_cast<int16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // An argument is a C string: it ends at the first NUL.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* argument = text.c_str();

  bool fits = false;
  const int16_t expected = held_leading_integer(argument, &fits);
  const int16_t got = platform::option_number(argument);
  FUZZ_CHECK(got == expected);
  if (fits) {
    errno = 0;
    long long wide = std::strtoll(argument, nullptr, 10);
    FUZZ_CHECK(errno == 0);
    FUZZ_CHECK(got == (wide > 32767 ? 32767 : wide < -32768 ? -32768 : wide));
  }
  return 0;
}
