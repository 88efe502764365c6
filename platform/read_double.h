// Reading a decimal number from the input text, as the numbers of the format
// statements are read.
//
// Accepted: white space (blank, tab, line feed, vertical tab, form feed) is
// skipped first; then an optional sign, decimal digits with at most one point,
// which may stand first or last ("5.", ".5"), and an optional exponent ("e" or
// "E", an optional sign, at least one digit). Not accepted, on purpose: "inf",
// "nan" and hexadecimal numbers; "0x10" reads as 0 and leaves the "x".
//
// The byte that ends the number is given back to the input. An exponent marker
// without digits after it is no part of the number: "1e>" reads 1 and gives
// back the "e" (and the sign of "1e+>") as well. Any number of digits is read;
// beyond the precision of a double they only move the decimal point.
#ifndef PLATFORM_READ_DOUBLE_H_
#define PLATFORM_READ_DOUBLE_H_

#include <string>

#include "platform/text_input.h"

namespace platform {

// The digits of a number as they are read, kept as significant digits times
// a power of ten: leading zeros are not digits to keep, and beyond a limit
// only a sticky 1 stands for the rest, so rounding comes out as if all were
// kept.
class DecimalDigits {
 public:
  void sign(int c) {
    text_ += static_cast<char>(c);
    sign_length_ = text_.size();
  }
  void take(int digit, bool after_point);
  bool any_digit() const { return any_digit_; }
  // The value with a decimal exponent; infinite beyond the range of a double.
  double value(long exponent);

 private:
  std::string text_;
  std::size_t sign_length_ = 0;
  long scale_ = 0;  // power of ten of the last digit kept
  bool any_digit_ = false;
  bool dropped_nonzero_ = false;
};

constexpr long kExponentLimit = 1000000;

// Returns 1 with *value set when a number was read, 0 when the next byte after
// the white space cannot begin one (that byte is given back), and -1 when the
// input ends before a number begins. Values beyond the range of a double are
// infinite. Input is a TextInput or anything with its get(), unget() and kEnd.
template <typename Input>
int read_double(Input& in, double* value) {
  auto is_digit = [](int c) { return c >= '0' && c <= '9'; };
  int c = in.get();
  while (c == ' ' || (c >= '\t' && c <= '\r')) c = in.get();
  if (c == TextInput::kEnd) return -1;

  DecimalDigits digits;
  if (c == '+' || c == '-') {
    digits.sign(c);
    c = in.get();
  }
  for (; is_digit(c); c = in.get()) digits.take(c, false);
  if (c == '.') {
    for (c = in.get(); is_digit(c); c = in.get()) digits.take(c, true);
  }
  if (!digits.any_digit()) {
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
  *value = digits.value(exponent);
  return 1;
}

}  // namespace platform

#endif  // PLATFORM_READ_DOUBLE_H_
