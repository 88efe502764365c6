#include "platform/gb_unicode.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int kPerRow = 94;
constexpr int kRecords = 87 * kPerRow;

}  // namespace

std::optional<std::vector<uint32_t>> gb2312_code_points() {
  // Big-endian UTF-32 so the bytes can be put together without knowing the
  // host's byte order or the width of wchar_t.
  iconv_t cd = iconv_open("UTF-32BE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::vector<uint32_t> code_points(kRecords, 0);
  for (int g = 0; g < kRecords; ++g) {
    char in[2] = {static_cast<char>(0xA1 + g / kPerRow),
                  static_cast<char>(0xA1 + g % kPerRow)};
    unsigned char out[8] = {};
    char* in_at = in;
    size_t in_left = sizeof in;
    char* out_at = reinterpret_cast<char*>(out);
    size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a failed code may leave state behind
    size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    // Only a code that turns wholly into exactly one character counts; an
    // unassigned one fails (EILSEQ) or, in some libraries, becomes a
    // replacement character, which is no glyph of its own either.
    if (done == static_cast<size_t>(-1) || in_left != 0 || sizeof out - out_left != 4) continue;
    uint32_t cp = uint32_t{out[0]} << 24 | uint32_t{out[1]} << 16 | uint32_t{out[2]} << 8 | out[3];
    if (cp == 0xFFFD) continue;
    code_points[g] = cp;
  }
  iconv_close(cd);
  return code_points;
}

}  // namespace platform
