// Option numbers (-e, -c of glyphset; -c, -n of glyphart) on any text, of any
// length: the 16 low bits of the decimal integer at its start, compared with
// a reading digit by digit, and with strtoll where the value fits.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/option_number.h"

namespace {

// The value modulo 2^16, by digits, so no digit count overflows it.
int16_t low_bits_of_leading_integer(const char* p, bool* fits_in_long_long) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint16_t value = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    value = static_cast<uint16_t>(value * 10 + static_cast<uint16_t>(*p - '0'));
  }
  *fits_in_long_long = digits <= 18;
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // An argument is a C string: it ends at the first NUL.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* argument = text.c_str();

  bool fits = false;
  const int16_t expected = low_bits_of_leading_integer(argument, &fits);
  const int16_t got = platform::option_number(argument);
  FUZZ_CHECK(got == expected);
  if (fits) {
    errno = 0;
    long long wide = std::strtoll(argument, nullptr, 10);
    FUZZ_CHECK(errno == 0);
    FUZZ_CHECK(got == static_cast<int16_t>(static_cast<uint16_t>(wide)));
  }
  return 0;
}
