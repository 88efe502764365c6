/*
 * Collects a decimal's digits into a string for strtod, keeping the mantissa bounded and the power
 * of ten apart.
 */
#include "platform/read_double.h"

#include <cstdlib>

namespace platform {
namespace {

// Enough significant digits to round any decimal to the nearest double.
constexpr std::size_t kMaxMantissa = 1100;

}  // namespace

void DecimalDigits::take(int digit, bool after_point) {
  any_digit_ = true;
  // The digit is a character code, and zeros before the first kept digit are not significant.
  bool significant = digit != '0' || text_.size() > sign_length_;
  if (significant && text_.size() - sign_length_ < kMaxMantissa) {
    text_ += static_cast<char>(digit);
    if (after_point) --scale_;
    return;
  }
  if (!significant) {
    if (after_point && scale_ > -kExponentLimit) --scale_;
    return;
  }
  if (!after_point && scale_ < kExponentLimit) ++scale_;
  // A nonzero digit past the cap becomes one trailing '1' in value, so strtod rounds as if the
  // dropped tail were still there.
  if (digit != '0') dropped_nonzero_ = true;
}

double DecimalDigits::value(long exponent) {
  std::string text = text_;
  if (text.size() == sign_length_) text += '0';
  long scale = scale_;
  if (dropped_nonzero_) {
    text += '1';
    --scale;
  }
  text += 'e';
  text += std::to_string(exponent + scale);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace platform
