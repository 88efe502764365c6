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

namespace {

// An 8-wide glyph (α, A6C1) stands in columns 4..11 of its record, beside a
// 16-wide one; a code the .hex lacks (阿) stays blank.
TEST(GlyphfontRun, NarrowHexGlyphIsCentred) {
  ScratchDir dir;
  write_file(dir.file("u.hex"), std::string("03B1:0000000000003A444444444444443A00\n") + kAhLine);
  RunResult r = run_glyphfont(dir, {"u.hex"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string font = read_file(dir.file("song16.fon"));
  std::string alpha;
  for (const char* row : {"00", "00", "00", "00", "00", "00", "3A", "44", "44", "44", "44", "44",
                          "44", "44", "3A", "00"}) {
    int bits = std::stoi(row, nullptr, 16);
    alpha += static_cast<char>(bits >> 4);
    alpha += static_cast<char>((bits << 4) & 0xFF);
  }
  EXPECT_EQ(record(font, (0xA6 - 0xA1) * 94 + (0xC1 - 0xA1)), alpha);
  EXPECT_EQ(record(font, 1410), std::string(kAhBytes, 32));
  EXPECT_EQ(record(font, 1411), std::string(32, '\0'));
}

// --info on a full font and on one that lacks the six empty rows in front of
// row 0xB0: the row gap glyphset would use, and the characters it finds.
TEST(GlyphfontRun, InfoDescribesFullAndShortFonts) {
  ScratchDir dir;
  std::string full(fontfile::kFullFileSize, '\0');
  full.replace(1410 * 32, 32, std::string(kAhBytes, 32));
  std::string short_font = full.substr(0, 9 * 94 * 32) + full.substr(15 * 94 * 32);
  write_file(dir.file("full.fon"), full);
  write_file(dir.file("short.fon"), short_font);
  RunResult r = run_glyphfont(dir, {"--info", "full.fon", "short.fon"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "file: full.fon\nsize: 261696 bytes\nrows: 87\nrow gap: 0\nrecords: 8178\n"
            "blank records: 8177\nGB 2312 characters drawn: 1 of 7445\n"
            "\n"
            "file: short.fon\nsize: 243648 bytes\nrows: 81\nrow gap: 6\nrecords: 7614\n"
            "blank records: 7613\nGB 2312 characters drawn: 1 of 7445\n");
  r = run_glyphfont(dir, {"--info", "none.fon"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "glyphfont: none.fon: No such file or directory\n");
}

// The specimen text holds every GB 2312 character once, in code order.
TEST(GlyphfontRun, SpecimenHoldsEveryCharacter) {
  ScratchDir dir;
  RunResult r = run_glyphfont(dir, {"--specimen", "all.gb"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = read_file(dir.file("all.gb"));
  std::string codes;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0xA1) continue;
    ASSERT_LT(i + 1, text.size());
    if (lead == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
      ++i;  // the filler of codes without a character (and A1A1 itself)
      continue;
    }
    codes += text.substr(i, 2);
    ++i;
  }
  EXPECT_EQ(codes.size(), 2u * 7444);
  for (size_t i = 2; i < codes.size(); i += 2) {
    ASSERT_LT(codes.substr(i - 2, 2), codes.substr(i, 2)) << "at code " << i / 2;
  }
  EXPECT_EQ(codes.substr(0, 2), "\xA1\xA2");
  EXPECT_EQ(codes.substr(codes.size() - 2), "\xF7\xFE");
  EXPECT_EQ(text.find("B0A1 \xB0\xA1\xB0\xA2"), text.find("B0A1 "));
}

}  // namespace
