#include "platform/read_double.h"

#include <cstdlib>
#include <string>

namespace platform {
namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Enough significant digits to round any decimal to the nearest double.
constexpr std::size_t kMaxMantissa = 1100;
constexpr long kExponentLimit = 1000000;

}  // namespace

int read_double(TextInput& in, double* value) {
  int c = in.get();
  while (is_space(c)) c = in.get();
  if (c == TextInput::kEnd) return -1;

  // The value is kept as significant digits times a power of ten: leading
  // zeros are not digits to keep, and beyond kMaxMantissa digits only a
  // sticky 1 stands for the rest, so rounding comes out as if all were kept.
  std::string text;
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = in.get();
  }
  const std::size_t sign_length = text.size();
  long scale = 0;  // power of ten of the last digit kept
  bool any_digit = false;
  bool dropped_nonzero = false;
  auto take = [&](int digit, bool after_point) {
    any_digit = true;
    bool significant = digit != '0' || text.size() > sign_length;
    if (significant && text.size() - sign_length < kMaxMantissa) {
      text += static_cast<char>(digit);
      if (after_point) --scale;
      return;
    }
    if (!significant) {
      if (after_point && scale > -kExponentLimit) --scale;
      return;
    }
    if (!after_point && scale < kExponentLimit) ++scale;
    if (digit != '0') dropped_nonzero = true;
  };
  for (; is_digit(c); c = in.get()) take(c, false);
  if (c == '.') {
    for (c = in.get(); is_digit(c); c = in.get()) take(c, true);
  }
  if (!any_digit) {
    in.unget(c);
    return 0;
  }

  long exponent = 0;
  if (c == 'e' || c == 'E') {
    int marker = c;
    int sign = in.get();
    int first = sign;
    if (sign == '+' || sign == '-') first = in.get();
    if (is_digit(first)) {
      for (c = first; is_digit(c); c = in.get()) {
        if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
      }
      if (sign == '-') exponent = -exponent;
    } else {
      // Not an exponent after all: give back what was read past the mantissa.
      in.unget(first);
      if (first != sign) in.unget(sign);
      c = marker;
    }
  }
  in.unget(c);

  if (text.size() == sign_length) text += '0';
  if (dropped_nonzero) {
    text += '1';
    --scale;
  }
  text += 'e';
  text += std::to_string(exponent + scale);
  *value = std::strtod(text.c_str(), nullptr);
  return 1;
}

}  // namespace platform
