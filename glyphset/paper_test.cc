/*
 * Checks that paper_size_named accepts the five names in any case and WIDTHxHEIGHT with each unit,
 * rounding to whole points and refusing sides outside 1..14400, that page_number_x centres the
 * number, and that read_paper_option reports a missing or unknown value.
 */
#include "glyphset/paper.h"

#include <gtest/gtest.h>

#include <string>

#include "glyphset/options.h"

namespace glyphset {
namespace {

// Each case gives the text, whether it names a size, and the size in points; 210x297mm, for
// example, is 595.28 by 841.89 points, rounded to 595 by 842.
TEST(PaperTest, NamesAndSizes) {
  const struct {
    const char* text;
    bool known;
    int width;
    int height;
  } kCases[] = {
      {"letter", true, 612, 792},
      {"A4", true, 595, 842},
      {"a5", true, 420, 595},
      {"b5", true, 499, 709},
      {"Legal", true, 612, 1008},
      {"595x842", true, 595, 842},
      {"210x297mm", true, 595, 842},
      {"21X29.7cm", true, 595, 842},
      {"8.5x11in", true, 612, 792},
      {"100.4x100.5pt", true, 100, 101},
      {".5x.5in", true, 36, 36},
      {"14400x1", true, 14400, 1},
      {"14401x100", false, 0, 0},
      {"0x100", false, 0, 0},
      {"0.4x100", false, 0, 0},  // rounds to no point at all
      {"99999999999999999999x100", false, 0, 0},
      {"a3", false, 0, 0},
      {"", false, 0, 0},
      {"x", false, 0, 0},
      {"100x", false, 0, 0},
      {"x100", false, 0, 0},
      {"100x100km", false, 0, 0},
      {"100mmx100mm", false, 0, 0},
      {"1.2.3x100", false, 0, 0},
      {"-100x100", false, 0, 0},
      {"100 x 100", false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<PaperSize> size = paper_size_named(c.text);
    // An ASSERT ends the whole test at the first case wrongly known or unknown, so the
    // dereferences below run only on a size.
    ASSERT_EQ(size.has_value(), c.known);
    if (!c.known) continue;
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

TEST(PaperTest, PageNumberStandsInTheMiddle) {
  EXPECT_EQ(page_number_x(PaperSize()), 300);
  // A4: 595 / 2 - 6 = 291.5.
  EXPECT_EQ(page_number_x(PaperSize{595, 842}), 291.5);
}

// The paper is a fresh Letter size on each call and is dropped afterwards; only the returned
// problem is checked.
std::optional<platform::OptionProblem> problem_of(const std::string& arg) {
  PaperSize paper;
  return read_paper_option(arg, platform::split_long_option(arg), &paper);
}

TEST(PaperTest, OptionProblems) {
  EXPECT_FALSE(problem_of("--paper=a4"));
  auto missing = problem_of("--paper");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->subject, "--paper");
  EXPECT_EQ(missing->description,
            "give the paper, as in --paper=a4 (letter, a4, a5, b5, legal, or WIDTHxHEIGHT in "
            "points or with a unit (210x297mm, 8.5x11in), each side 1 to 14400 points)");
  auto unknown = problem_of("--paper=a3");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->subject, "--paper=a3");
  EXPECT_EQ(unknown->description.substr(0, 28), "unknown paper; use letter, a");
}

}  // namespace
}  // namespace glyphset
