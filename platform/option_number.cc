#include "platform/option_number.h"

#include <cstdint>

namespace platform {

int16_t option_number(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Once past the 16-bit range the value stays there, so no digit count can
  // overflow it; the clamp below then holds it at the end of the range.
  constexpr int32_t kBeyond = 32769;
  int32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > kBeyond) value = kBeyond;
  }
  if (negative) value = -value;
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

}  // namespace platform
