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

  std::string text;
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = in.get();
  }
  long shift = 0;  // decimal places moved by digits too many to keep
  bool any_digit = false;
  for (; is_digit(c); c = in.get()) {
    any_digit = true;
    if (text.size() < kMaxMantissa) {
      text += static_cast<char>(c);
    } else if (shift < kExponentLimit) {
      ++shift;
    }
  }
  if (c == '.') {
    text += '.';
    for (c = in.get(); is_digit(c); c = in.get()) {
      any_digit = true;
      if (text.size() < kMaxMantissa) text += static_cast<char>(c);
    }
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

  text += 'e';
  text += std::to_string(exponent + shift);
  *value = std::strtod(text.c_str(), nullptr);
  return 1;
}

}  // namespace platform
