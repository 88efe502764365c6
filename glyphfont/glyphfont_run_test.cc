// The glyphfont program as a user meets it: its exit status, messages, and
// the font file it leaves behind (or does not).
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"
#include "glyphfont/bdf_fixture.h"
#include "testsupport/testsupport.h"

namespace {

using testsupport::read_file;
using testsupport::run_program;
using testsupport::RunResult;
using testsupport::ScratchDir;
using testsupport::write_file;

const char kAhLine[] = "554A:00000EFCEA08AA08AAE8AAA8ACA8AAA8AAA8AAA8EAE8AAA80C08080808280810\n";
const char kAhBytes[] =
    "\x00\x00\x0E\xFC\xEA\x08\xAA\x08\xAA\xE8\xAA\xA8\xAC\xA8\xAA\xA8"
    "\xAA\xA8\xAA\xA8\xEA\xE8\xAA\xA8\x0C\x08\x08\x08\x08\x28\x08\x10";

std::string small_hex() {
  return std::string("0041:0000000018242442427E424242420000\n") + "broken line\n" + kAhLine;
}

std::string record(const std::string& font, int g) {
  return font.substr(static_cast<size_t>(g) * fontfile::kGlyphBytes, fontfile::kGlyphBytes);
}

RunResult run_glyphfont(const ScratchDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"glyphfont"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_program(testsupport::program_path("glyphfont"), argv, dir.path());
}

std::vector<std::string> names_in(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(GlyphfontRun, WritesAFullFontFromPlainAndCompressedHex) {
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "gzip" : "plain");
    ScratchDir dir;
    std::string source = compressed ? "u.hex.gz" : "u.hex";
    if (compressed) {
      gzFile out = gzopen(dir.file(source).c_str(), "wb");
      ASSERT_NE(out, nullptr);
      std::string text = small_hex();
      gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
      gzclose(out);
    } else {
      write_file(dir.file(source), small_hex());
    }
    RunResult r = run_glyphfont(dir, {source});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "glyphfont: song16.fon: filled 1 of 7445 GB 2312 characters "
              "(1 of 6763 hanzi, 0 of 682 symbols)\n"
              "glyphfont:   1 from " + source + "\n");
    EXPECT_EQ(r.err, "glyphfont: " + source + ": skipped 1 malformed lines\n");
    std::string font = read_file(dir.file("song16.fon"));
    ASSERT_EQ(font.size(), static_cast<size_t>(fontfile::kFullFileSize));
    EXPECT_EQ(record(font, 1410), std::string(kAhBytes, 32));
    // Everything else is blank: the only other glyph is narrow.
    EXPECT_EQ(font.find_first_not_of('\0'), 1410u * 32 + 2);
    EXPECT_EQ(font.find_last_not_of('\0'), 1410u * 32 + 31);
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"song16.fon", source}));
  }
}

// A Unicode BDF with one Latin letter and nothing Chinese.
const std::string kLatinBdf = glyphfont::bdf_font(
    "ISO10646", "1", {{0x41, 8, 8, 0, 0, {0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42}}});

TEST(GlyphfontRun, UsageAndFailures) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out_prefix;
    const char* err;
  } kCases[] = {
      {{"--help"}, 0, "Usage: glyphfont [-o FILE] [--report FILE] [SOURCE-OPTIONS] SOURCE...\n", ""},
      {{}, 2, "",
       "glyphfont: no source font given\nTry 'glyphfont --help' for more information.\n"},
      {{"-q", "u.hex"}, 2, "",
       "glyphfont: unknown option -q\nTry 'glyphfont --help' for more information.\n"},
      {{"missing.hex"}, 1, "", "glyphfont: missing.hex: No such file or directory\n"},
      {{"."}, 1, "", "glyphfont: .: Is a directory\n"},
      {{"empty.hex"}, 1, "",
       "glyphfont: empty.hex: no glyphs: not a Unifont .hex file?\n"},
      {{"missing.ttf"}, 1, "", "glyphfont: missing.ttf: No such file or directory\n"},
      {{"cut.bdf"}, 1, "", "glyphfont: cut.bdf: damaged or truncated font file\n"},
      {{"latin.bdf"}, 1, "", "glyphfont: latin.bdf: no glyph for any GB 2312 hanzi\n"},
      {{"u.hex", "latin.bdf"}, 1, "", "glyphfont: latin.bdf: no glyph for any GB 2312 hanzi\n"},
      {{"--face", "3", "latin.bdf"}, 1, "", "glyphfont: latin.bdf: no face 3 in this font\n"},
      {{"u.hex", "-t"}, 2, "",
       "glyphfont: option -t is not followed by a source\n"
       "Try 'glyphfont --help' for more information.\n"},
      {{"-o", "nowhere/k.fon", "u.hex"}, 1, "",
       "glyphfont: nowhere/k.fon: No such file or directory\n"},
      {{"-o", "taken", "u.hex"}, 1, "", "glyphfont: taken: Is a directory\n"},
  };
  for (const auto& c : kCases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    ScratchDir dir;
    write_file(dir.file("u.hex"), kAhLine);
    write_file(dir.file("empty.hex"), "");
    write_file(dir.file("cut.bdf"), kLatinBdf.substr(0, kLatinBdf.size() / 2));
    write_file(dir.file("latin.bdf"), kLatinBdf);
    std::filesystem::create_directory(dir.file("taken"));
    RunResult r = run_glyphfont(dir, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out.substr(0, std::string(c.out_prefix).size()), c.out_prefix);
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(r.err, c.err);
    // No font, and no half-written temporary file, after a failure.
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"cut.bdf", "empty.hex", "latin.bdf",
                                                        "taken", "u.hex"}));
  }
}

TEST(GlyphfontRun, FailedRunLeavesAnExistingFontAlone) {
  ScratchDir dir;
  write_file(dir.file("song16.fon"), "the old font");
  RunResult r = run_glyphfont(dir, {"missing.hex"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(read_file(dir.file("song16.fon")), "the old font");
}

}  // namespace
