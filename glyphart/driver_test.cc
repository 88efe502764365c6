/*
 * Tests the glyph art driver at two levels. In process, art_of writes a font of chosen bytes to a
 * scratch folder, opens it, sets the row gap from its size and runs print_art over a string.
 * GlyphartProgramTest runs the built program in a scratch folder of its own, either directly,
 * through /bin/sh or through env. Output is checked either as whole strings or through
 * block_widths, which splits it into blocks that each open with an empty line and hold 16 rows or
 * none. Column 0 of each block is dropped, so a block whose cells fill N columns prints N − 1: an
 * 8-column letter gives 7 and a 16-column hanzi gives 15.
 */
#include "glyphart/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "glyphart/ascii_font.h"
#include "testsupport/testsupport.h"

namespace glyphart {
namespace {

using testsupport::pixels;
using testsupport::repeat;
using testsupport::RunResult;
using testsupport::ScratchDir;

// 261696 bytes are 8178 records of 32 bytes (kFullFontSize / 32 below), that is 87 rows of 94
// records; the short font's 7614 records make 81 rows, 6 fewer.
constexpr int kFullFontSize = 261696;
constexpr int kShortFontSize = 243648;  // 81 rows: row gap 6

// The widths of the blocks of a run's output, 0 for a block with no rows.
// Fails the test when the output is not framed by its two line ends, or when a
// block does not have 16 rows of one width.
std::vector<int> block_widths(const std::string& out) {
  // Stays empty when the framing fails, so the caller's EXPECT_EQ fails as well, next to the
  // ADD_FAILURE message.
  std::vector<int> widths;
  if (out.size() < 2 || out.front() != '\n' || out.back() != '\n') {
    ADD_FAILURE() << "not framed by line ends";
    return widths;
  }
  std::vector<std::string> lines;
  // Skips the opening '\n', and the loop stops at the closing one, so lines holds only what lies
  // between them: "\n\n\n\n" from two empty input lines gives lines {"", ""}.
  std::size_t start = 1;
  for (std::size_t end; (end = out.find('\n', start)) != out.size() - 1; start = end + 1) {
    lines.push_back(out.substr(start, end - start));
  }
  // Each flush writes one empty line and then, if its block held cells, 16 rows, so the next empty
  // line always starts the next block.
  for (std::size_t i = 0; i < lines.size();) {
    if (!lines[i].empty()) {
      ADD_FAILURE() << "block without its empty line at line " << i;
      return widths;
    }
    ++i;
    std::size_t rows = 0;
    while (i + rows < lines.size() && !lines[i + rows].empty()) ++rows;
    // Rows are counted up to the next empty line or the end; any count but 0 or 16 means a block
    // was cut short or ran into another.
    if (rows != 0 && rows != 16) ADD_FAILURE() << "block of " << rows << " rows";
    // Every row is compared with the first, whose length is taken as the block's width.
    for (std::size_t r = 1; r < rows; ++r) EXPECT_EQ(lines[i + r].size(), lines[i].size());
    widths.push_back(rows == 0 ? 0 : static_cast<int>(lines[i].size()));
    i += rows;
  }
  return widths;
}

// Runs the main loop in process over the given input, with a font file of the
// given bytes.
std::string art_of(const std::string& input, const ArtSettings& settings,
                   const std::string& font = std::string(kFullFontSize, '\0')) {
  ScratchDir dir;
  // The font bytes go into a file because run.font opens by path.
  testsupport::write_file(dir.file("f.fon"), font);
  ArtRun run(settings);
  EXPECT_TRUE(run.font.open(dir.file("f.fon")));
  // The row gap follows from the font size (6 for kShortFontSize, per its comment) and must be set
  // before print_art draws any glyph.
  run.row_gap = fontfile::row_gap_for(run.font.size());
  platform::TextInput in(input);
  std::string sink;
  platform::OutBuffer out(&sink);
  print_art(run, in, out);
  // Flushed before sink is read, so bytes still held in out reach the returned string.
  out.flush();
  return sink;
}

// Defaults but for the -c limit; a block closes as soon as a cell brings its columns to that
// limit.
ArtSettings columns(int16_t max_columns) {
  ArtSettings s;
  s.max_columns = max_columns;
  return s;
}

// A two-byte code the tests use as one 16-column cell, against 8 columns for a letter.
const std::string kHanzi = "\xB0\xA1";

// Traced at limit 70, nine letters reach 72 columns, so the block closes at once and prints 71,
// and the line feed then closes an empty block, 0. A line feed always closes a block, but the end
// of input closes only one with cells ("limit 9" gives {15}, not {15, 0}). At limit 8 or below
// every cell closes its own block. 5000 letters at 32767 split as 4096 letters (32768 columns) and
// 904 (7232).
TEST(PrintArtTest, BlockWidths) {
  // clang-format off
  const struct {
    const char* name;
    int16_t max_columns;
    std::string input;
    std::vector<int> widths;
  } kCases[] = {
      {"empty input", 70, "", {}},
      {"empty lines", 70, "\n\n", {0, 0}},
      {"nine letters reach 70", 70, "AAAAAAAAA\n", {71, 0}},
      {"tenth letter opens a block", 70, "AAAAAAAAAA\n", {71, 7}},
      {"five hanzi reach 70", 70, repeat(kHanzi, 5) + "\n", {79, 0}},
      {"four hanzi and a letter", 70, repeat(kHanzi, 4) + "A\n", {71, 0}},
      {"no final line feed", 70, "AB", {15}},
      {"limit 9", 9, "AB", {15}},
      {"limit 8", 8, "AB" + kHanzi + "\n", {7, 7, 15, 0}},
      {"limit 1", 1, "AB" + kHanzi, {7, 7, 15}},
      {"negative limit", -3, "AB" + kHanzi, {7, 7, 15}},
      {"lead byte takes the line feed", 70, "\xB0\nA\n", {23}},
      {"lead byte at the very end", 70, "A\xB0", {23}},
      {"carriage returns dropped", 70, "A\r\r\nB\r", {7, 7}},
      {"byte 26 ends the input", 70, "A\n\x1A" "B\n", {7}},
      {"control codes draw cells", 70, "\t\f\x01\x7F\x80\xA0", {47}},
      {"largest limit, no wrap", 32767, repeat("A", 5000), {32767, 7231}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // Names the failing case; each case runs its own art_of with a fresh font file.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(block_widths(art_of(c.input, columns(c.max_columns))), c.widths);
  }
}

// Only the opening and the closing line end, with no block between them.
TEST(PrintArtTest, EmptyInputIsTwoEmptyLines) { EXPECT_EQ(art_of("", ArtSettings()), "\n\n"); }

// Twenty input lines against a page of 3 would show any page handling; the art must match the
// defaults byte for byte.
TEST(PrintArtTest, LinesPerPageChangesNothing) {
  ArtSettings pages;
  pages.lines_per_page = 3;
  std::string input = repeat("Hello\n", 20);
  EXPECT_EQ(art_of(input, pages), art_of(input, ArtSettings()));
}

// A wide limit and long lines: every letter of every block is there, in order.
TEST(PrintArtTest, WideLimitLosesNoCell) {
  ArtSettings s = columns(5000);
  s.box_char = '#';
  // Two lines of 1000 cells; the second has no line feed, so the end of input prints its last
  // block.
  std::string out = art_of(repeat("AB", 500) + "\n" + repeat("AB", 500), s);
  // 625 cells reach 5000 columns; 375 are left for the line feed to print.
  auto block = [](int first, int cells) {
    std::string text = "\n";
    for (int r = 0; r < 16; ++r) {
      std::string row;
      for (int i = first; i < first + cells; ++i) {
        // Rows 0–7 of a letter cell are blank and rows 8–15 come from ascii_font; the letter
        // follows the parity of the absolute cell index, so block(625, 375) starts with B, as cell
        // 625 of "ABAB…" is.
        uint8_t bits = r < 8 ? 0 : ascii_font[i % 2 == 0 ? 'A' : 'B'][r - 8];
        row += pixels(bits, '#');
      }
      // substr(1) drops column 0, which the art never prints.
      text += row.substr(1) + "\n";
    }
    return text;
  };
  // 625 cells × 8 reach 5000 and close a block; the line feed closes the 375-cell rest, so no
  // empty block follows it.
  EXPECT_EQ(out, "\n" + block(0, 625) + block(625, 375) + block(0, 625) + block(625, 375) + "\n");
}

// --width=columns, and -c max_columns when it is not 0.
ArtSettings width(int columns, int16_t max_columns = 0) {
  // With max_columns 0, columns_given stays false; the width cases show that the default limit
  // then closes no block.
  ArtSettings s;
  s.width = columns;
  if (max_columns != 0) {
    s.max_columns = max_columns;
    s.columns_given = true;
  }
  return s;
}

// Traced at --width=40, two hanzi make 32 columns and print 31; a third would print 47 > 40, so
// the block closes before it. The width bounds printed columns, so "exactly the width" takes a
// letter and a hanzi, 24 columns shown as 23. -c still closes after the cell reaching it: at -c20
// three letters make 24 columns.
TEST(PrintArtTest, WidthBreaksBlocksBeforeTheyGrowTooWide) {
  // clang-format off
  const struct {
    const char* name;
    ArtSettings settings;
    std::string input;
    std::vector<int> widths;
  } kCases[] = {
      {"-c40 alone passes 40", columns(40), repeat(kHanzi, 3) + "\n", {47, 0}},
      {"--width=40", width(40), repeat(kHanzi, 3) + "\n", {31, 15}},
      {"--width=40 with -c40", width(40, 40), repeat(kHanzi, 3) + "\n", {31, 15}},
      {"letters up to the width", width(40), repeat("A", 6) + "\n", {39, 7}},
      {"exactly the width", width(23), "A" + kHanzi + "A", {23, 7}},
      {"16: a hanzi to a block", width(16), repeat(kHanzi, 2) + "A", {15, 15, 7}},
      {"-c still breaks earlier", width(80, 20), repeat("A", 4), {23, 7}},
      // Without -c the width alone holds: the default 70 does not cap it.
      {"--width=200", width(200), repeat(kHanzi, 8) + "\n", {127}},
      {"--width=200 with -c70", width(200, 70), repeat(kHanzi, 8) + "\n", {79, 47}},
      {"--width=40 with -c70", width(40, 70), repeat(kHanzi, 3) + "\n", {31, 15}},
  };
  // clang-format on
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(block_widths(art_of(c.input, c.settings)), c.widths);
  }
}

// Whatever the mix, no row passes the width and no cell is lost: every
// block's columns, its unprinted first one included, add up to the cells'.
TEST(PrintArtTest, WidthSweep) {
  std::string line;
  int cell_columns = 0;
  for (int i = 0; i < 60; ++i) {
    // Cells where i % 3 == 1 or i % 7 == 0 are letters and the rest are hanzi, so runs of both
    // kinds meet each width.
    bool hanzi = i % 3 != 1 && i % 7 != 0;
    line += hanzi ? kHanzi : "A";
    cell_columns += hanzi ? 16 : 8;
  }
  // Widths near 16 (one hanzi alone), 23–24 (a letter and a hanzi) and 80 probe the break one
  // column either side.
  for (int w : {16, 17, 22, 23, 24, 31, 40, 79, 80, 81, 200, 2000}) {
    for (int16_t max_columns : {int16_t{0}, int16_t{70}, int16_t{32767}}) {
      SCOPED_TRACE(::testing::Message() << "--width=" << w << " -c" << max_columns);
      int total = 0;
      for (int block : block_widths(art_of(line + "\n", width(w, max_columns)))) {
        EXPECT_LE(block, w);
        // Empty blocks from the line feed add nothing; the others add back their unprinted column
        // 0.
        if (block > 0) total += block + 1;
      }
      EXPECT_EQ(total, cell_columns);
    }
  }
}

// --half shows the pixels of the full art, two rows in one.
TEST(PrintArtTest, HalfBlocksPairTheRowsOfTheFullArt) {
  const std::string font = testsupport::synthetic_font(kFullFontSize / 32);
  // A letter pair, a space, hanzi, an empty line, then a long line ending in a control byte with
  // no line feed; at width 40 that line spans several blocks.
  const std::string input = "Ab \xB0\xA1\xC4\xE3\n\n" + repeat("\xD6\xD0z", 9) + "\x01";
  for (int w : {0, 40}) {
    SCOPED_TRACE(w);
    ArtSettings full = width(w);
    full.box_char = '#';
    ArtSettings half = width(w);
    half.half = true;
    half.box_char = ' ';  // no effect on half blocks
    std::string expected;
    std::string text = art_of(input, full, font);
    std::vector<std::string> rows;
    std::size_t start = 0;
    // Every line of the full art, empty ones included; the opening "\n" makes the first one empty.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string row = text.substr(start, end - start);
      // Empty lines separate blocks and copy across as they are; nonempty rows are taken two at a
      // time, as the upper and lower halves of one output row.
      if (!row.empty()) {
        rows.push_back(row);
        if (rows.size() < 2) continue;
        static const char* const kKinds[4] = {" ", "\u2584", "\u2580", "\u2588"};
        for (std::size_t k = 0; k < rows[0].size(); ++k) {
          // Each '#' is one byte in the full rows, so k counts columns; the index is upper * 2 +
          // lower, e.g. ink only below gives 1, the lower half block.
          expected += kKinds[(rows[0][k] == '#') * 2 + (rows[1][k] == '#')];
        }
        rows.clear();
      }
      expected += "\n";
    }
    EXPECT_EQ(art_of(input, half, font), expected);
  }
}

// The glyph of each code comes from the record the row gap rule picks.
TEST(PrintArtTest, GlyphsFromTheirRecords) {
  // The short font's gap of 6 rows moves later records 6 × 94 = 564 down: record 1410, which
  // font_with uses in a full font, becomes 846 here.
  const std::string font = testsupport::synthetic_font(kShortFontSize / 32);
  // clang-format off
  const struct {
    const char* name;
    std::string code;
    int record;  // -1: outside the file, drawn blank
  } kCases[] = {
      {"first code", "\xA1\xA1", 0},
      {"first hanzi after the gap", "\xB0\xA1", 846},
      {"last code", "\xF7\xFE", 7613},
      {"trail below 0xA1", "\xB0\x41", 750},
      {"lead at the end", "\xB0", 846 - 162},
      {"before the file", "\xA1\x41", -1},
      {"after the file", "\xFF\xFF", -1},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // 0xF7 0xFE is record 7613, the last of 7614. A trail below 0xA1 counts back: 0x41 lies 96
    // below it, so 846 − 96 = 750, and a lead alone at the end lands 162 below 846. Records below
    // 0 or past the file draw blank.
    SCOPED_TRACE(c.name);
    ArtSettings s;
    s.box_char = '#';
    std::string glyph =
        c.record < 0 ? std::string(32, '\0') : testsupport::synthetic_glyph(c.record);
    std::string expected = "\n\n";
    // After the space cell's 7 printed columns, each row shows the record's two bytes as 16
    // columns, left byte first.
    for (int r = 0; r < 16; ++r) {
      expected += std::string(7, ' ') + pixels(static_cast<uint8_t>(glyph[2 * r]), '#') +
                  pixels(static_cast<uint8_t>(glyph[2 * r + 1]), '#') + "\n";
    }
    expected += "\n";
    // The leading space keeps the glyph off column 0, which would cost it its leftmost column.
    EXPECT_EQ(art_of(" " + c.code, s, font), expected);
  }
}

// End to end: the built program in a folder of its own.
class GlyphartProgramTest : public ::testing::Test {
 protected:
  RunResult run(std::vector<std::string> args, const std::string& cwd = "") {
    // args[0] is the program name, and the folder defaults to dir_, where tests put the default
    // song16.fon.
    args.insert(args.begin(), "glyphart");
    return testsupport::run_program(testsupport::program_path("glyphart"), args,
                                    cwd.empty() ? dir_.path() : cwd);
  }
  RunResult shell(const std::string& command) {
    // sh -c lets a case use redirections, pipes and exec.
    return testsupport::run_program("/bin/sh", {"sh", "-c", command}, dir_.path());
  }
  void put(const std::string& name, const std::string& bytes) {
    testsupport::write_file(dir_.file(name), bytes);
  }

  // A full font, blank but for one byte of the record of 0xB0 0xA1.
  static std::string font_with(int byte, uint8_t value) {
    // Byte 0 holds the left 8 columns of the top row and byte 31 the right 8 of the bottom row:
    // SinglePixelGlyphs finds 0x80 in byte 0 at the top left and 0x01 in byte 31 at the bottom
    // right.
    std::string font(kFullFontSize, '\0');
    font[1410 * 32 + byte] = static_cast<char>(value);
    return font;
  }

  ScratchDir dir_;
};

TEST_F(GlyphartProgramTest, UsageText) {
  // No arguments and no font in the folder: the usage text alone, status 0.
  RunResult r = run({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, usage_text("glyphart"));
  EXPECT_EQ(r.err, "");
}

TEST_F(GlyphartProgramTest, LetterA) {
  const std::string lower_half[8] = {" ##    ", "####   ", "#  ##  ", "#  ##  ",
                                     "#####  ", "#  ##  ", "#  ##  ", "       "};
  // The font only has to exist; letters come from ascii_font.
  put("song16.fon", font_with(0, 0x80));
  put("a.txt", "A\n");
  for (char box : {'$', '#'}) {
    SCOPED_TRACE(box);
    std::string expected = "\n\n";
    // The upper 8 rows of a letter cell are blank, 7 printed spaces each.
    for (int r = 0; r < 8; ++r) expected += "       \n";
    for (std::string row : lower_half) {
      for (char& c : row) c = c == '#' ? box : c;
      expected += row + "\n";
    }
    expected += "\n";
    // Without -b the ink is '$'; -b# gives '#', and the two outputs differ only there.
    RunResult r = box == '$' ? run({"a.txt"}) : run({"-b#", "a.txt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
  }
}

TEST_F(GlyphartProgramTest, LettersAB) {
  // An empty font file is accepted for a text of letters only.
  put("song16.fon", "");
  put("ab.txt", "AB\n");
  RunResult r = run({"-b#", "ab.txt"});
  EXPECT_EQ(r.status, 0);
  std::string expected = "\n\n";
  for (int k = 0; k < 16; ++k) {
    expected +=
        k < 8 ? std::string(15, ' ')
              : pixels(ascii_font['A'][k - 8], '#').substr(1) + pixels(ascii_font['B'][k - 8], '#');
    expected += "\n";
  }
  expected += "\n";
  EXPECT_EQ(r.out, expected);
  // A row where A's part is cut by one column and B's follows whole.
  EXPECT_NE(r.out.find("\n ##    ######  \n"), std::string::npos);
}

// One pixel of ink, found in exactly one place of the printed block.
TEST_F(GlyphartProgramTest, SinglePixelGlyphs) {
  const struct {
    const char* name;
    const char* input;
    int byte;
    uint8_t value;
    int width;
    int ink_row, ink_column;  // -1: nothing printed
  } kCases[] = {
      {"top left after a letter", " \xB0\xA1\n", 0, 0x80, 23, 0, 7},
      {"bottom right after a letter", " \xB0\xA1\n", 31, 0x01, 23, 15, 22},
      {"top left first in its block", "\xB0\xA1\n", 0, 0x80, 15, -1, -1},
      {"bottom right first in its block", "\xB0\xA1\n", 31, 0x01, 15, 15, 14},
  };
  put("in.txt", "");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case writes a fresh pixel.fon and names it with -f; no song16.fon is put here.
    put("pixel.fon", font_with(c.byte, c.value));
    put("in.txt", c.input);
    RunResult r = run({"-b#", "-fpixel.fon", "in.txt"});
    std::string expected = "\n\n";
    for (int row = 0; row < 16; ++row) {
      // Traced: after a space the hanzi starts at column 8, printed as 7, so its top left is at 7
      // and its bottom right at 7 + 15 = 22; first in its block it loses column 0, so the top left
      // pixel vanishes and the bottom right lands at 14.
      std::string text(c.width, ' ');
      if (row == c.ink_row) text[c.ink_column] = '#';
      expected += text + "\n";
    }
    expected += "\n";
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
  }
}

TEST_F(GlyphartProgramTest, OptionsOnTheCommandLine) {
  put("song16.fon", font_with(0, 0x80));
  put("in.txt", "A\n");
  // The default ink must appear, so that the changes below would show.
  const RunResult plain = run({"in.txt"});
  ASSERT_EQ(plain.status, 0);
  ASSERT_NE(plain.out.find('$'), std::string::npos);
  // Arguments after the input name leave the art as it is: -b#, and even -c0, which is refused
  // before a name.
  EXPECT_EQ(run({"in.txt", "-b#", "-c0"}).out, plain.out);
  // -B#, a lone "-" and -n5 before the name also leave the art unchanged.
  EXPECT_EQ(run({"-B#", "-", "-n5", "in.txt"}).out, plain.out);

  // -b with nothing after it makes the ink NUL bytes: the same layout with each '$' a '\0'.
  RunResult nul = run({"-b", "in.txt"});
  std::string expected = plain.out;
  for (char& c : expected) c = c == '$' ? '\0' : c;
  EXPECT_EQ(nul.status, 0);
  EXPECT_EQ(nul.out, expected);
}

TEST_F(GlyphartProgramTest, Failures) {
  put("in.txt", "A\n");
  put("song16.fon", "");
  // A folder and a FIFO give the input and font checks files that are not regular.
  ASSERT_EQ(::mkdir(dir_.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir_.file("fifo").c_str(), 0644), 0);
  // clang-format off
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  } kCases[] = {
      {"zero columns", {"-c0", "missing.txt"}, "maxcol/maxrow: Success\n"},
      {"columns without digits", {"-c", "in.txt"}, "maxcol/maxrow: Success\n"},
      {"zero lines", {"-n0", "in.txt"}, "maxcol/maxrow: Success\n"},
      {"zero before no input", {"-n0"}, "maxcol/maxrow: Success\n"},
      {"no input named", {"-c5", "-b#"},
       "No input file: name the GB 2312 text file to show after the options "
       "(glyphart [-options] file)\n"},
      {"missing input", {"missing.txt"}, "missing.txt: No such file or directory\n"},
      {"input is a folder", {"folder"}, "folder: Is a directory\n"},
      {"missing input before font", {"-fnone.fon", "missing.txt"},
       "missing.txt: No such file or directory\n"},
      {"missing font", {"-fnone.fon", "in.txt"}, "none.fon: No such file or directory\n"},
      {"empty font path", {"-f", "in.txt"}, ": No such file or directory\n"},
      {"font is a folder", {"-ffolder", "in.txt"}, "folder: Is a directory\n"},
      {"font is a FIFO", {"-ffifo", "in.txt"}, "fifo: Not a regular file\n"},
      {"font is a device", {"-f/dev/zero", "in.txt"}, "/dev/zero: Not a regular file\n"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    // The cases fix the order: limits are checked before the input is opened (-c0 with missing.txt
    // reports maxcol), and the input before the font. A -c or -n of 0, with digits or none, is
    // refused, and a font must be a regular file. Every failure exits 1 and writes nothing to
    // stdout.
    SCOPED_TRACE(c.name);
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// Option numbers beyond the 16-bit range are held at its end: -c65536 is a
// wide limit (one block per line here), not the 0 that refuses the run.
TEST_F(GlyphartProgramTest, OptionNumbersHeldInRange) {
  put("song16.fon", font_with(0, 0x80));
  // 40 letters make 320 columns, far under 32767, so the line is one block of 319.
  put("in.txt", std::string(40, 'A') + "\n");
  const RunResult wide = run({"-c32767", "in.txt"});
  ASSERT_EQ(wide.status, 0);
  EXPECT_EQ(block_widths(wide.out), std::vector<int>({40 * 8 - 1}));
  const struct {
    const char* name;
    std::vector<std::string> args;
  } kCases[] = {
      {"32768", {"-c32768", "in.txt"}},
      {"65536", {"-c65536", "-n65536", "in.txt"}},
      {"70000", {"-c70000", "in.txt"}},
      {"30 digits", {"-c123456789012345678901234567890", "in.txt"}},
      {"leading zeros", {"-c0000000000000000000000000032767", "-n-32769", "in.txt"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each value past the range must give the art of -c32767 and no message: held at 32767, not
    // wrapped to 0 as 65536 would be. -n-32769 is held too, and lines per page changes nothing.
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, wide.out);
  }
}

// --help lists the options, a run without arguments prints the usage text;
// neither opens a file.
TEST_F(GlyphartProgramTest, HelpAndVersion) {
  const RunResult bare = run({});
  const struct {
    std::vector<std::string> args;
    std::string out;
  } kCases[] = {
      {{"--help"}, help_text()},
      {{"-c0", "--help", "missing.txt"}, help_text()},
      {{"--version"}, "glyphart 1.0.0\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // --help wins over -c0 and a missing input, either of which would otherwise fail the run.
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(bare.out, usage_text("glyphart"));
}

TEST_F(GlyphartProgramTest, DefaultFontMissing) {
  put("in.txt", "A\n");
  // No song16.fon in the folder: the font report ends the run with status 1 before any output.
  RunResult r = run({"in.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "song16.fon: No such file or directory\n");
}

// A font missing here is looked for along GLYPHSET_FONT_PATH, but only by a
// bare name; every report names the font as the command line gave it.
TEST_F(GlyphartProgramTest, FontsFromTheSearchPath) {
  ScratchDir fonts;
  testsupport::write_file(fonts.file("song16.fon"), font_with(1, 0x80));
  testsupport::write_file(fonts.file("pixel.fon"), font_with(31, 0x01));
  put("in.txt", "\xB0\xA1\n");
  const std::string fonts_dir = fonts.path();
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    int ink_row, ink_column;  // where the one set pixel is printed
    std::string err;
  } kCases[] = {
      {"default font", {"in.txt"}, 0, 0, 7, ""},
      {"bare name", {"-fpixel.fon", "in.txt"}, 0, 15, 14, ""},
      {"name with a folder",
       {"-f./pixel.fon", "in.txt"},
       1,
       -1,
       -1,
       "./pixel.fon: No such file or directory\n"},
      {"bare name found nowhere",
       {"-fnone.fon", "in.txt"},
       1,
       -1,
       -1,
       "none.fon: No such file or directory\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // env puts a missing folder first on the path, which the lookup must pass over; -b# sets the
    // ink the expected rows use.
    std::vector<std::string> argv = {"env", "GLYPHSET_FONT_PATH=/nonexistent:" + fonts_dir,
                                     testsupport::program_path("glyphart"), "-b#"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    RunResult r = testsupport::run_program("/usr/bin/env", argv, dir_.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    // Failing runs write nothing to stdout.
    if (c.status != 0) {
      EXPECT_EQ(r.out, "");
      continue;
    }
    std::string expected = "\n\n";
    // The hanzi is first in its block and prints as 15 columns: byte 1 0x80 of the default font
    // lands at row 0, column 8 − 1 = 7, and byte 31 0x01 of pixel.fon at row 15, column 14.
    for (int row = 0; row < 16; ++row) {
      std::string text(15, ' ');
      if (row == c.ink_row) text[c.ink_column] = '#';
      expected += text + "\n";
    }
    EXPECT_EQ(r.out, expected + "\n");
  }
}

// Standard output that is the input or the font is refused before a byte is
// written: `>>` on the input would feed the art back into the input forever.
TEST_F(GlyphartProgramTest, StandardOutputThatIsTheInputOrTheFont) {
  const std::string font = font_with(0, 0x80);
  put("song16.fon", font);
  put("pixel.fon", font);
  put("in.txt", "A\xB0\xA1\n");
  // A hard link and a symlink give the same files under other names; the check must compare files,
  // not names.
  ASSERT_EQ(::link(dir_.file("in.txt").c_str(), dir_.file("hard.txt").c_str()), 0);
  ASSERT_EQ(::symlink(dir_.file("pixel.fon").c_str(), dir_.file("pixel.lnk").c_str()), 0);
  const std::string program = "'" + testsupport::program_path("glyphart") + "'";
  const struct {
    const char* name;
    std::string arguments;  // and redirections
  } kCases[] = {
      {"the input", "in.txt >>in.txt"},
      {"the input under another name", "hard.txt 1<>in.txt"},
      {"the input through /dev/stdin", "/dev/stdin <in.txt >>hard.txt"},
      {"the default font", "in.txt >>song16.fon"},
      {"the font named", "-fpixel.fon in.txt 1<>pixel.lnk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // 1<> opens stdout without truncating and >> appends; every case must leave all three files as
    // they were.
    RunResult r = shell(program + " " + c.arguments);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "stdout: File exists\n");
    EXPECT_EQ(testsupport::read_file(dir_.file("in.txt")), "A\xB0\xA1\n");
    EXPECT_EQ(testsupport::read_file(dir_.file("song16.fon")), font);
    EXPECT_EQ(testsupport::read_file(dir_.file("pixel.fon")), font);
  }

  // Any other stdout file is accepted; pixel.fon holds song16.fon's bytes, so the art matches a
  // plain run.
  RunResult other = shell(program + " -fpixel.fon in.txt >>art.txt");
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(testsupport::read_file(dir_.file("art.txt")), run({"in.txt"}).out);
}

TEST_F(GlyphartProgramTest, UnreadableInput) {
  put("song16.fon", "");
  // Open works, but reading the first byte of a process's own memory fails.
  RunResult r = run({"/proc/self/mem"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\n");  // the opening line end, and nothing drawn after the failure
  EXPECT_EQ(r.err, "/proc/self/mem: Input/output error\n");
}

TEST_F(GlyphartProgramTest, FailedWrites) {
  put("song16.fon", "");
  // The run must report the failed write and exit 1; so must a run that prints only the usage
  // text.
  put("in.txt", repeat("ABCDEFGHIJ\n", 20000));
  const std::string program = testsupport::program_path("glyphart");
  RunResult full = shell("exec '" + program + "' in.txt >/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "stdout: No space left on device\n");
  RunResult usage = shell("exec '" + program + "' >/dev/full");
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.err, "stdout: No space left on device\n");
  // The status of the program goes to standard error behind its report.
  RunResult pipe =
      shell("{ '" + program + "' in.txt; echo \"status $?\" >&2; } | head -c 1 >/dev/null");
  EXPECT_EQ(pipe.err, "stdout: Broken pipe\nstatus 1\n");
}

TEST_F(GlyphartProgramTest, HalfBlocksOfTheLetterA) {
  put("song16.fon", "");
  put("a.txt", "A\n");
  // --half pairs rows 0–1, 2–3 and so on, so 16 rows give 8 lines.
  RunResult r = run({"--half", "a.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Rows 8 and 9 of A are 0x30 and 0x78, 10 and 11 0xCC twice, then 0xFC and
  // 0xCC, 0xCC and 0x00; column 0 is not printed.
  EXPECT_EQ(r.out,
            "\n\n       \n       \n       \n       \n"
            "\u2584\u2588\u2588\u2584   \n"
            "\u2588  \u2588\u2588  \n"
            "\u2588\u2580\u2580\u2588\u2588  \n"
            "\u2580  \u2580\u2580  \n\n");
}

TEST_F(GlyphartProgramTest, AutoWidthFromColumnsWhenTheOutputIsNoTerminal) {
  put("song16.fon", "");
  // 40 pairs of a hanzi and a letter make 960 columns, more than any width tried, so rows come
  // near the width.
  put("in.txt", repeat(kHanzi + "A", 40) + "\n");
  const struct {
    const char* columns;  // nullptr: unset
    std::size_t widest;
  } kCases[] = {{"40", 40}, {nullptr, 80}, {"nonsense", 80}, {"200", 200}};
  for (const auto& c : kCases) {
    // Output is a pipe, so --width=auto takes COLUMNS; unset or not a number gives 80. A break
    // leaves less than one hanzi's 16 columns, so the widest row is at most the width and more
    // than the width − 16.
    SCOPED_TRACE(c.columns ? c.columns : "(unset)");
    // env -u drops any COLUMNS inherited from the test's own environment.
    std::vector<std::string> args = {"env", "-u", "COLUMNS"};
    if (c.columns) args.push_back(std::string("COLUMNS=") + c.columns);
    args.insert(args.end(), {testsupport::program_path("glyphart"), "--width=auto", "in.txt"});
    RunResult r = testsupport::run_program("/usr/bin/env", args, dir_.path());
    EXPECT_EQ(r.status, 0);
    std::size_t widest = 0;
    for (std::size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
      widest = std::max(widest, end - start);
    }
    EXPECT_LE(widest, c.widest);
    EXPECT_GT(widest, c.widest - 16);
  }
}

// GLYPHART_OPTIONS comes before the command line, which wins; a bad option
// there stops the run before anything is written.
TEST_F(GlyphartProgramTest, OptionsVariable) {
  put("song16.fon", "");
  put("in.txt", "A\n");
  const std::string program = testsupport::program_path("glyphart");
  // Two baselines that differ only in their ink.
  const RunResult hash = run({"-b#", "in.txt"});
  const RunResult at = run({"-b@", "in.txt"});
  ASSERT_NE(hash.out, at.out);
  const struct {
    const char* variable;
    const char* args;
    int status;
    std::string out;
    std::string err;
  } kCases[] = {
      {"-b#", "in.txt", 0, hash.out, ""},
      {"-b#", "-b@ in.txt", 0, at.out, ""},
      {"--half=1", "in.txt", 1, "", "GLYPHART_OPTIONS: --half=1: takes no value\n"},
      {"--hlaf", "in.txt", 1, "",
       "GLYPHART_OPTIONS: unknown option --hlaf (did you mean --half?)\n"},
      {"", "--hlaf in.txt", 1, "", "glyphart: unknown option --hlaf (did you mean --half?)\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.variable) + " | " + c.args);
    // The variable's options are read first, so -b@ on the command line beats -b# there; each
    // error is prefixed by its source, the variable's name or the program's.
    RunResult r = shell("GLYPHART_OPTIONS='" + std::string(c.variable) + "' exec '" + program +
                        "' " + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(GlyphartProgramTest, Encodings) {
  put("song16.fon", testsupport::synthetic_font(kFullFontSize / 32));
  // A Unicode font with a header and no glyphs, so the character GB 2312 lacks is drawn as □ and
  // counted on stderr.
  put("song16.uni", fontfile::unicode_header(16));  // no glyph at all
  // 你好, a letter, 谢 and, in UTF-8, 朓 that GB 2312 lacks.
  put("gb.txt", "\xC4\xE3\xBA\xC3 A\xD0\xBB\xA1\xF5\n");
  put("utf8.txt", "\xE4\xBD\xA0\xE5\xA5\xBD A\xE8\xB0\xA2\xE6\x9C\x93\n");
  put("gbk.txt", "\xC4\xE3\xBA\xC3 A\xD0\xBB\x96\x49\n");
  RunResult gb = run({"-b#", "gb.txt"});
  ASSERT_EQ(gb.status, 0);
  const char* kCount = "1 character not in the fonts drawn as \u25A1: U+6713 \u6713\n";
  for (auto [encoding, file] : {std::pair{"utf-8", "utf8.txt"}, std::pair{"gbk", "gbk.txt"},
                                std::pair{"gb18030", "gbk.txt"}}) {
    SCOPED_TRACE(encoding);
    RunResult r = run({"-b#", std::string("--encoding=") + encoding, file});
    EXPECT_EQ(r.status, 0);
    // Every encoding must give the GB 2312 file's art and the single count line.
    EXPECT_EQ(r.out, gb.out);
    EXPECT_EQ(r.err, kCount);
  }
}

// A UTF-8 text read as GB 2312 gets the note, its only message; the art is
// the same as without it.
TEST_F(GlyphartProgramTest, NoteOnUtf8ReadAsGb2312) {
  put("song16.fon", "");
  std::string text;
  for (int i = 0; i < 8; ++i) text += "\xE6\xB1\x89";  // 汉
  text += std::string(40, 'a') + "\n";
  put("utf8.txt", text);
  // Dropping 3 bytes leaves one sequence fewer, too few for the note.
  put("short.txt", text.substr(3));  // 7 hanzi
  const char* kNote = "The text looks like UTF-8; read it with --encoding=utf-8.\n";
  RunResult plain = run({"utf8.txt"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, kNote);
  RunResult named = run({"--encoding=gb2312", "utf8.txt"});
  EXPECT_EQ(named.err, kNote);
  EXPECT_EQ(named.out, plain.out);
  // Naming utf-8 silences the note, while naming gb2312 keeps it.
  EXPECT_EQ(run({"--encoding=utf-8", "utf8.txt"}).err, "");
  EXPECT_EQ(run({"short.txt"}).err, "");
}

}  // namespace
}  // namespace glyphart
