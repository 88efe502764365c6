// Writes gb2312_table.inc, the GB 2312 <-> Unicode table of gb_unicode.cc,
// from this C library's iconv. The table is kept in the sources so that the
// programs read the same characters whatever C library they run on; the
// build only makes this tool for `cmake --build build --target gb2312_table`.
//
// Two tables: the code point of every record (0: none), and the records by
// code point for the way back. The way back also takes the code point that
// GBK gives a GB 2312 code where it differs from GB 2312's own (the middle
// dot U+00B7 beside U+30FB, the em dash U+2014 beside U+2015), since that is
// the one UTF-8 texts and every GBK or GB 18030 text hold.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr int kRecords = 87 * 94;

// The one code point that two bytes of `charset` stand for, 0 when none.
uint32_t code_point_of(iconv_t cd, int lead, int trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[8] = {};
  char* in_at = in;
  size_t in_left = sizeof in;
  char* out_at = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  if (done == static_cast<size_t>(-1) || in_left != 0 || sizeof out - out_left != 4) return 0;
  uint32_t cp = uint32_t{out[0]} << 24 | uint32_t{out[1]} << 16 | uint32_t{out[2]} << 8 | out[3];
  return cp == 0xFFFD ? 0 : cp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.inc\n", argv[0]);
    return 2;
  }
  iconv_t gb2312 = iconv_open("UTF-32BE", "GB2312");
  iconv_t gbk = iconv_open("UTF-32BE", "GBK");
  if (gb2312 == reinterpret_cast<iconv_t>(-1) || gbk == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open");
    return 1;
  }
  std::vector<uint32_t> forward(kRecords, 0);
  std::vector<std::pair<uint32_t, int>> back;
  for (int g = 0; g < kRecords; ++g) {
    int lead = 0xA1 + g / 94;
    int trail = 0xA1 + g % 94;
    uint32_t cp = code_point_of(gb2312, lead, trail);
    if (cp == 0) continue;
    if (cp > 0xFFFF) {
      std::fprintf(stderr, "record %d: U+%04X lies outside the BMP\n", g, cp);
      return 1;
    }
    forward[g] = cp;
    back.emplace_back(cp, g);
    uint32_t as_gbk = code_point_of(gbk, lead, trail);
    if (as_gbk != 0 && as_gbk != cp && as_gbk <= 0xFFFF) back.emplace_back(as_gbk, g);
  }
  std::sort(back.begin(), back.end());
  for (std::size_t i = 1; i < back.size(); ++i) {
    if (back[i].first == back[i - 1].first) {
      std::fprintf(stderr, "U+%04X stands for two records\n", back[i].first);
      return 1;
    }
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Made by gb2312_table_maker from the C library's GB2312 and GBK converters.\n"
               "// clang-format off\n");
  std::fprintf(out, "constexpr uint16_t kCodePointOfRecord[%d] = {\n", kRecords);
  for (int g = 0; g < kRecords; ++g) {
    std::fprintf(out, "%s0x%04X,%s", g % 10 == 0 ? "    " : " ", forward[g],
                 g % 10 == 9 || g == kRecords - 1 ? "\n" : "");
  }
  std::fprintf(out, "};\n");
  std::fprintf(out, "constexpr CodePointRecord kRecordOfCodePoint[%zu] = {\n", back.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    std::fprintf(out, "%s{0x%04X, %d},%s", i % 6 == 0 ? "    " : " ", back[i].first, back[i].second,
                 i % 6 == 5 || i == back.size() - 1 ? "\n" : "");
  }
  std::fprintf(out, "};\n// clang-format on\n");
  iconv_close(gb2312);
  iconv_close(gbk);
  return std::fclose(out) == 0 ? 0 : 1;
}
