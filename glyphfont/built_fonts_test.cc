// The five fonts that the build makes from Debian's font packages, and
// glyphfont run on one bitmap and one outline font of those packages. Each
// test skips when what it needs was not installed or not built.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/font_info.h"
#include "glyphfont/font_io.h"
#include "glyphfont/freetype_source.h"
#include "glyphfont/gb_unicode.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::read_file;
using testsupport::run_program;
using testsupport::ScratchDir;
using testsupport::write_file;

const char* const kFonts[] = {"song16.fon", "kai16.fon", "fang16.fon", "hei16.fon", "fan16.fon"};

std::string built_font(const std::string& name) {
  const char* bin = std::getenv("GLYPHSET_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/fonts/" + name;
}

using fontfile::plain_record;

using testsupport::record;

// Every font is a full file that draws every GB 2312 character but the
// ideographic space, each from its own source or, failing that, the song.
TEST(BuiltFonts, AreFullAndDrawTheWholeSet) {
  std::vector<uint32_t> code_points = glyphfont::gb2312_code_points().value();
  for (const char* name : kFonts) {
    SCOPED_TRACE(name);
    std::string path = built_font(name);
    if (!std::filesystem::exists(path))
      GTEST_SKIP() << path << " was not built (its package is missing)";
    std::string bytes = read_file(path);
    int64_t size = 0;
    std::string error;
    int fd = glyphfont::open_regular_file(path, &size, &error);
    ASSERT_GE(fd, 0) << error;
    glyphfont::FontInfo info;
    EXPECT_EQ(glyphfont::describe_font_file(fd, size, code_points, &info), 0);
    ::close(fd);
    EXPECT_EQ(info.size, fontfile::kFullFileSize);
    EXPECT_EQ(info.characters, 7445);
    EXPECT_EQ(info.drawn_characters, 7444);
    EXPECT_EQ(record(bytes, 0), std::string(32, '\0'));  // the ideographic space
  }
}

// The 32 bytes that the device pixels of the k-th 10-point cell of the first
// line spell; at 115.2 dpi the cell spans 16 x 16 pixels from (115 + 16k, 115).
std::string cell_record(const testsupport::PbmPage& page, int k) {
  std::string bytes(32, '\0');
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (page.ink(115 + 16 * k + x, 115 + y))
        bytes[2 * y + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return bytes;
}

// glyphset typesets 永 in song, kai, fangsong and hei and 岁 and 龙 in song
// and fan; Ghostscript draws each from its own font, and the styles differ.
TEST(BuiltFonts, GhostscriptShowsTheFiveStylesApart) {
  for (const char* name : kFonts) {
    if (!std::filesystem::exists(built_font(name))) GTEST_SKIP() << name << " was not built";
  }
  if (std::system("command -v gs > /dev/null 2>&1") != 0) GTEST_SKIP() << "gs not installed";
  ScratchDir dir;
  std::vector<std::string> fonts;
  for (const char* name : kFonts) {
    fonts.push_back(read_file(built_font(name)));
    write_file(dir.file(name), fonts.back());
  }
  const int kYong = plain_record(0xD3, 0xC0), kSui = plain_record(0xCB, 0xEA),
            kLong = plain_record(0xC1, 0xFA);
  // 永 in FS FK FF FH, then 岁 龙 in FS and FA.
  write_file(dir.file("in.gb"),
             "<FS>\xD3\xC0<FK>\xD3\xC0<FF>\xD3\xC0<FH>\xD3\xC0"
             "<FS>\xCB\xEA\xC1\xFA<FA>\xCB\xEA\xC1\xFA\n");
  auto typeset = run_program(testsupport::program_path("glyphset"),
                             {"glyphset", "-c0", "in.gb", "out.ps"}, dir.path());
  ASSERT_EQ(typeset.status, 0) << typeset.err;
  auto gs =
      run_program("/usr/bin/env",
                  {"env", "gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sPAPERSIZE=letter",
                   "-dFIXEDMEDIA", "-sDEVICE=pbmraw", "-r115.2", "-sOutputFile=out.pbm", "out.ps"},
                  dir.path());
  ASSERT_EQ(gs.status, 0) << gs.out << gs.err;
  std::vector<testsupport::PbmPage> pages = testsupport::read_pbm(read_file(dir.file("out.pbm")));
  ASSERT_FALSE(pages.empty());
  const testsupport::PbmPage& page = pages[0];
  ASSERT_GT(page.width, 300);

  const struct {
    int slot, glyph;
  } kCells[] = {{0, kYong}, {1, kYong}, {2, kYong}, {3, kYong},
                {0, kSui},  {0, kLong}, {4, kSui},  {4, kLong}};
  std::vector<std::string> drawn;
  for (size_t k = 0; k < std::size(kCells); ++k) {
    SCOPED_TRACE(k);
    drawn.push_back(cell_record(page, static_cast<int>(k)));
    EXPECT_EQ(testsupport::hex(drawn[k]),
              testsupport::hex(record(fonts[kCells[k].slot], kCells[k].glyph)));
    EXPECT_NE(drawn[k], std::string(32, '\0'));
  }
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(drawn[a], drawn[b]) << kFonts[a] << " " << kFonts[b];
  }
  EXPECT_NE(drawn[4], drawn[6]);  // 岁 and 歲
  EXPECT_NE(drawn[5], drawn[7]);  // 龙 and 龍
}

std::string run_glyphfont_status(const ScratchDir& dir, const std::vector<std::string>& args,
                                 testsupport::RunResult* result) {
  std::vector<std::string> argv = {"glyphfont"};
  argv.insert(argv.end(), args.begin(), args.end());
  *result = run_program(testsupport::program_path("glyphfont"), argv, dir.path());
  return read_file(dir.file("out.fon"));
}

#ifdef GUOB16_PCF
// A gzip-compressed, GB-coded PCF: 啊 lands at its record as guob16 draws
// it; the same font cut in half is refused.
TEST(GlyphfontOnDebianFonts, GbCodedPcf) {
  ScratchDir dir;
  testsupport::RunResult r;
  std::string font = run_glyphfont_status(dir, {"-o", "out.fon", GUOB16_PCF}, &r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testsupport::hex(record(font, plain_record(0xB0, 0xA1))),
            "0fff06867686568656f6575656d656d656d656f65686770656060606061e0604");
  EXPECT_NE(r.out.find("filled 7445 of 7445"), std::string::npos) << r.out;

  gzFile in = gzopen(GUOB16_PCF, "rb");
  ASSERT_NE(in, nullptr);
  std::string pcf(1 << 20, '\0');
  int got = gzread(in, pcf.data(), static_cast<unsigned>(pcf.size()));
  gzclose(in);
  ASSERT_GT(got, 1000);
  write_file(dir.file("cut.pcf"), pcf.substr(0, static_cast<size_t>(got) / 2));
  run_glyphfont_status(dir, {"-o", "cut.fon", "cut.pcf"}, &r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("glyphfont: cut.pcf: ", 0), 0u) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("cut.fon")));
}
#endif

#ifdef MICROHEI_TTC
// An outline collection: 啊 is drawn from the face asked for, which the
// report names by family and style; a face the collection lacks is refused.
TEST(GlyphfontOnDebianFonts, OutlineCollection) {
  ScratchDir dir;
  testsupport::RunResult r;
  std::string font = run_glyphfont_status(
      dir, {"-o", "out.fon", "--report", "out.txt", "--face", "1", MICROHEI_TTC}, &r);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(record(font, plain_record(0xB0, 0xA1)), std::string(32, '\0'));
  EXPECT_NE(read_file(dir.file("out.txt")).find("face 1 of 2: WenQuanYi Micro Hei Mono Regular"),
            std::string::npos);

  run_glyphfont_status(dir, {"-o", "x.fon", "--face", "9", MICROHEI_TTC}, &r);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string("glyphfont: ") + MICROHEI_TTC + ": no face 9 in this font\n");
}
#endif

}  // namespace
