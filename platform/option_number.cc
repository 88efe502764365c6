#include "platform/option_number.h"

namespace platform {

int16_t option_number(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Unsigned arithmetic wraps modulo 2^16 exactly, so no digit count overflows.
  uint16_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = static_cast<uint16_t>(value * 10u + (*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

}  // namespace platform
