// Numbers as the document prints them.
//
// format_g is "%g" with six significant digits, except that plain notation
// reaches one decade further than the C library's rule: the rounded value is
// written plainly while its decimal exponent lies from -4 to 6, so 1000000
// stays 1000000 and 1234567 becomes 1234570. Outside that range it is written
// with an exponent of at least two digits (1e-05, 1.5e+07). Trailing zeros
// after the point, and then a trailing point, are dropped.
#ifndef PLATFORM_NUMBER_TEXT_H_
#define PLATFORM_NUMBER_TEXT_H_

#include <cstddef>
#include <string>

namespace platform {

// Longest text format_g can produce, without a terminating NUL.
constexpr std::size_t kMaxNumberText = 24;

// "00" to "99": the two digits of every number below 100, so that a writer
// of numbers stores two digits at a time.
struct DigitPairs {
  char pairs[200];
  constexpr DigitPairs() : pairs() {
    for (int i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs{};

// Writes the text of v into out (no NUL) and returns its length. Infinities and
// NaN are written as "inf", "-inf" and "nan"; a negative zero as "-0".
std::size_t format_g(double v, char* out);

// The same text as a string, for tests and for code off the hot path.
std::string format_g(double v);

}  // namespace platform

#endif  // PLATFORM_NUMBER_TEXT_H_
