#include "platform/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Digits are written from the end, straight into out, once their count is known.
std::size_t write_integer(int64_t n, char* out) {
  uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::size_t len = 0;
  if (n < 0) out[len++] = '-';
  std::size_t count = 1;
  for (uint64_t rest = u; rest >= 10; rest /= 10) ++count;
  len += count;
  char* p = out + len;
  while (u >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs.pairs + 2 * (u % 100), 2);
    u /= 100;
  }
  if (u >= 10) {
    std::memcpy(p - 2, kDigitPairs.pairs + 2 * u, 2);
  } else {
    p[-1] = static_cast<char>('0' + u);
  }
  return len;
}

// 0..999, which is every whole point on a page: no count of the digits first.
std::size_t write_below_1000(uint32_t u, char* out) {
  if (u < 10) {
    out[0] = static_cast<char>('0' + u);
    return 1;
  }
  if (u < 100) {
    std::memcpy(out, kDigitPairs.pairs + 2 * u, 2);
    return 2;
  }
  out[0] = static_cast<char>('0' + u / 100);
  std::memcpy(out + 1, kDigitPairs.pairs + 2 * (u % 100), 2);
  return 3;
}

// The general path: the C library rounds to six significant digits ("%.5e"
// gives the digits and the exponent of the rounded value), and the layout
// rule is applied here.
// Kept out of line so that the fast paths of format_g stay small.
[[gnu::noinline]] std::size_t format_general(double v, char* out) {
  char sci[32];
  std::snprintf(sci, sizeof sci, "%.5e", v);
  const char* p = sci;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  char digits[6];
  digits[0] = p[0];
  std::memcpy(digits + 1, p + 2, 5);  // skip the point of "d.ddddde+XX"
  int exponent = std::atoi(p + 8);
  int last = 5;
  while (last > 0 && digits[last] == '0') --last;  // significant digits kept: last + 1

  std::size_t len = 0;
  if (negative) out[len++] = '-';
  if (exponent >= -4 && exponent <= 6) {
    if (exponent < 0) {
      out[len++] = '0';
      out[len++] = '.';
      for (int i = -1; i > exponent; --i) out[len++] = '0';
      for (int i = 0; i <= last; ++i) out[len++] = digits[i];
    } else {
      for (int i = 0; i <= exponent; ++i) out[len++] = i <= 5 ? digits[i] : '0';
      if (last > exponent) {
        out[len++] = '.';
        for (int i = exponent + 1; i <= last; ++i) out[len++] = digits[i];
      }
    }
    return len;
  }
  out[len++] = digits[0];
  if (last > 0) {
    out[len++] = '.';
    for (int i = 1; i <= last; ++i) out[len++] = digits[i];
  }
  out[len++] = 'e';
  out[len++] = exponent < 0 ? '-' : '+';
  int magnitude = std::abs(exponent);
  if (magnitude < 10) out[len++] = '0';
  len += write_integer(magnitude, out + len);
  return len;
}

}  // namespace

std::size_t format_g(double v, char* out) {
  // Fast paths for what a page mostly holds: whole points and tenths. A value
  // within rounding of n or n/10 with at most six digits prints as exactly that.
  // Wholeness is tested by truncating to an integer and comparing, which needs
  // no call into the maths library (nearbyint is one on plain x86-64). NaN and
  // the infinities fail the range test, so they are looked at only after it.
  if (v > -1e6 && v < 1e6) {
    int64_t whole = static_cast<int64_t>(v);
    if (static_cast<double>(whole) == v && !(whole == 0 && std::signbit(v))) {
      if (whole >= 0 && whole < 1000) return write_below_1000(static_cast<uint32_t>(whole), out);
      return write_integer(whole, out);
    }
    double tenths = v * 10;
    int64_t n = static_cast<int64_t>(tenths);
    if (static_cast<double>(n) == tenths && n > -100000 && n < 100000 && n != 0) {
      std::size_t len = 0;
      if (n < 0) {
        out[len++] = '-';
        n = -n;
      }
      len += write_integer(n / 10, out + len);
      if (n % 10 != 0) {
        out[len++] = '.';
        out[len++] = static_cast<char>('0' + n % 10);
      }
      return len;
    }
  }
  if (std::isnan(v)) {
    std::memcpy(out, "nan", 3);
    return 3;
  }
  if (std::isinf(v)) {
    if (v < 0) {
      std::memcpy(out, "-inf", 4);
      return 4;
    }
    std::memcpy(out, "inf", 3);
    return 3;
  }
  return format_general(v, out);
}

std::string format_g(double v) {
  char buffer[kMaxNumberText];
  return std::string(buffer, format_g(v, buffer));
}

}  // namespace platform
