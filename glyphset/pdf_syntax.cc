/*
 * Writes the pieces of PDF syntax the document needs as text: real numbers in plain notation,
 * information-dictionary dates, a ToUnicode CMap for one-byte codes, and escaped literal-string
 * bytes. format_pdf_number clamps and rounds the value first. It then takes a digit string in
 * exponent form from format_g or snprintf and rewrites it in the caller's buffer through
 * expand_exponent and trim_fraction. No function keeps state between calls, and the string
 * overloads wrap the buffer versions around a stack array.
 */
#include "glyphset/pdf_syntax.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/number_text.h"

namespace glyphset {
namespace {

// Rewrites the exponent form "[-]d[.ddd]e[+-]XX" as plain digits.
std::size_t expand_exponent(const char* sci, std::size_t len, char* out) {
  const char* end = sci + len;
  const char* p = sci;
  std::size_t n = 0;
  if (*p == '-') out[n++] = *p++;
  // The digit buffer holds 20 digits, and callers pass at most 17, so every digit is kept.
  char digits[20];
  int count = 0;
  while (p < end && *p != 'e') {
    if (*p != '.' && count < 20) digits[count++] = *p;
    ++p;
  }
  // The text is not NUL-terminated: the exponent is read within its length.
  int exponent = 0;
  if (p < end) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  // The point stands after digit number exponent + 1.
  const int point = exponent + 1;
  // Worked: "1e-05" gives exponent -5 and point -4, so the text is "0.", four zeros, then "1":
  // "0.00001". For the other branch, "1.23456700e+04" gives point 5 and "12345.6700", while
  // "3e+04" puts point 5 past its single digit, so zeros fill it out to "30000" and no point is
  // written.
  if (point <= 0) {
    out[n++] = '0';
    out[n++] = '.';
    for (int i = 0; i < -point; ++i) out[n++] = '0';
    for (int i = 0; i < count; ++i) out[n++] = digits[i];
  } else {
    for (int i = 0; i < point || i < count; ++i) {
      if (i == point) out[n++] = '.';
      out[n++] = i < count ? digits[i] : '0';
    }
  }
  return n;
}

// Drops trailing zeros after a point, and then the point.
std::size_t trim_fraction(const char* out, std::size_t n) {
  // Without a point every zero is an integer digit and stays, as in "30000"; with one, the loop
  // stops at the point at the latest, since the point is not '0'.
  if (std::memchr(out, '.', n) == nullptr) return n;
  while (out[n - 1] == '0') --n;
  if (out[n - 1] == '.') --n;
  return n;
}

}  // namespace

std::size_t format_pdf_number(double v, char* out, int digits) {
  if (std::isnan(v)) v = 0;
  if (v > kMaxPdfNumber) v = kMaxPdfNumber;
  if (v < -kMaxPdfNumber) v = -kMaxPdfNumber;
  if (std::fabs(v) < 5e-16) v = 0;  // a negative zero too: "-0" is no use to a reader
  // Kept within 1..17 so the snprintf precision, digits - 1, runs 0..16 and expand_exponent's
  // 20-digit buffer holds every digit.
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  // After the clamps the exponent form has at most a sign, 17 digits, a point and "e-16", well
  // under 40 bytes.
  char sci[40];
  std::size_t len;
  if (digits == 6) {
    // Straight into out, which has room for it: most numbers need no exponent.
    len = platform::format_g(v, out);
    bool exponent = false;
    for (std::size_t i = 0; i < len; ++i) exponent |= out[i] == 'e';
    if (!exponent) return len;
    // Copied aside because expand_exponent writes its result over out while it reads the exponent
    // form.
    std::memcpy(sci, out, len);
  } else {
    len = static_cast<std::size_t>(std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v));
  }
  // The longest result is "-0." with 15 zeros and 17 digits, 35 bytes, which fits within
  // kMaxPdfNumberText.
  return trim_fraction(out, expand_exponent(sci, len, out));
}

std::string format_pdf_number(double v, int digits) {
  char text[kMaxPdfNumberText];
  return std::string(text, format_pdf_number(v, text, digits));
}

std::string pdf_date(int64_t seconds) {
  constexpr int64_t kLast = 253402300799;  // 9999-12-31 23:59:59
  if (seconds < 0) seconds = 0;
  if (seconds > kLast) seconds = kLast;
  // seconds is 0 or more after the clamp, so these divisions round down and rest runs 0..86399.
  const int64_t days = seconds / 86400;
  const int64_t rest = seconds % 86400;
  // Civil date of a day count, in eras of 400 years that start on 1 March.
  const int64_t z = days + 719468;
  const int64_t era = z / 146097;
  const int64_t day_of_era = z - era * 146097;
  // Leap days are taken out: one per 1460 days (four years), one added back per 36524 (a century),
  // and one removed again on the era's last day, 146096, so year_of_era runs 0..399.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_index = (5 * day_of_year + 2) / 153;  // 0 is March
  const int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
  // January and February end a year that began in March, so they belong to the next civil year.
  // For seconds 0: z is 719468, era is 4, day_of_era is 135080, year_of_era is 369, day_of_year is
  // 306, month_index is 10, day is 1, month is 1, and year is 369 + 1600 + 1 = 1970.
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  // The clamp keeps the year at 9999 or below, so %04d stays four wide and the text is 17
  // characters.
  char text[32];
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day), static_cast<int>(rest / 3600),
                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

std::string to_unicode_cmap(const std::vector<uint32_t>& code_points) {
  std::string text =
      "/CIDInit /ProcSet findresource begin\n"
      "12 dict begin\n"
      "begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n"
      "/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  std::vector<std::string> entries;
  // Codes past 255 are ignored: the one-byte code space cannot hold them, and %02X stays two
  // digits wide.
  const std::size_t codes = code_points.size() < 256 ? code_points.size() : 256;
  for (std::size_t code = 0; code < codes; ++code) {
    uint32_t cp = code_points[code];
    // Zero means no mapping, and values past U+10FFFF or in the surrogate range have no UTF-16
    // form, so all three are left out.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) continue;
    char entry[32];
    if (cp < 0x10000) {
      std::snprintf(entry, sizeof entry, "<%02X> <%04X>\n", static_cast<unsigned>(code),
                    static_cast<unsigned>(cp));
    } else {
      // Beyond the basic plane the destination is a UTF-16 surrogate pair.
      uint32_t v = cp - 0x10000;
      // Worked: 0x20000 gives v 0x10000, a high unit of 0xD800 + 0x40 = D840, and a low unit of
      // DC00.
      std::snprintf(entry, sizeof entry, "<%02X> <%04X%04X>\n", static_cast<unsigned>(code),
                    static_cast<unsigned>(0xD800 + (v >> 10)),
                    static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    }
    entries.emplace_back(entry);
  }
  // A bfchar block holds at most 100 entries.
  for (std::size_t from = 0; from < entries.size(); from += 100) {
    std::size_t to = from + 100 < entries.size() ? from + 100 : entries.size();
    text += std::to_string(to - from) + " beginbfchar\n";
    for (std::size_t i = from; i < to; ++i) text += entries[i];
    text += "endbfchar\n";
  }
  text +=
      "endcmap\n"
      "CMapName currentdict /CMap defineresource pop\n"
      "end\n"
      "end\n";
  return text;
}

std::size_t pdf_string_byte(int byte, char* out) {
  const unsigned char b = static_cast<unsigned char>(byte);
  if (b == '(' || b == ')' || b == '\\') {
    out[0] = '\\';
    out[1] = static_cast<char>(b);
    return 2;
  }
  if (b == '\n' || b == '\r') {
    out[0] = '\\';
    out[1] = b == '\n' ? 'n' : 'r';
    return 2;
  }
  // Worked: 26 is octal 032, since b >> 6 is 0, (b >> 3) & 7 is 3 and b & 7 is 2. Always writing
  // three digits keeps a following digit in the text from being read into the escape.
  if (b < 32) {
    out[0] = '\\';
    out[1] = static_cast<char>('0' + (b >> 6));
    out[2] = static_cast<char>('0' + ((b >> 3) & 7));
    out[3] = static_cast<char>('0' + (b & 7));
    return 4;
  }
  // Bytes from 127 up, and 32..126 other than the three delimiters, go out raw.
  out[0] = static_cast<char>(b);
  return 1;
}

std::string pdf_string_text(const std::string& text) {
  std::string out;
  char piece[kMaxPdfStringByte];
  // Each byte is written into a stack piece of kMaxPdfStringByte and appended at the length it
  // took.
  for (char c : text) out.append(piece, pdf_string_byte(static_cast<unsigned char>(c), piece));
  return out;
}

}  // namespace glyphset
