// The page options of the command line: lengths, margins, page lists, the
// columns' geometry, the settings a page starts with, and every value refused.
#include "glyphset/page_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyphset/options.h"

namespace glyphset {
namespace {

// Puts a program name in front and hands parse_command_line pointers into the strings of `args`,
// which stays alive until the call returns.
CommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "glyphset");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// Each case pairs a text with whether it reads, and only good cases compare the four sides.
TEST(PageOptionsTest, MarginsTable) {
  // Points per centimetre, so "1cm" and "10mm" must both give this value.
  const double kCm = 72 / 2.54;
  const struct {
    const char* text;
    bool good;
    Margins want;
  } kCases[] = {
      {"36", true, {36, 36, 36, 36}},
      {"1cm", true, {kCm, kCm, kCm, kCm}},
      {"1in,2in,0,0.5in", true, {72, 144, 0, 36}},
      {"10,20,30,40", true, {10, 20, 30, 40}},
      {"10mm,1CM,28.35pt,.5in", true, {72 / 2.54, kCm, 28.35, 36}},
      {"", false, {}},
      {"1,2", false, {}},
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"1,,3,4", false, {}},
      {"-1", false, {}},
      {"1km", false, {}},
      {"1 cm", false, {}},
      {"14401", false, {}},
      {"200in", true, {14400, 14400, 14400, 14400}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<Margins> m = read_margins(c.text);
    // ASSERT ends the test on a mismatch, so an empty result is never dereferenced below.
    ASSERT_EQ(m.has_value(), c.good);
    if (!m) continue;
    EXPECT_DOUBLE_EQ(m->top, c.want.top);
    EXPECT_DOUBLE_EQ(m->right, c.want.right);
    EXPECT_DOUBLE_EQ(m->bottom, c.want.bottom);
    EXPECT_DOUBLE_EQ(m->left, c.want.left);
  }
}

// Each good case lists pages that must be in the list and pages that must not; 10^15 in
// "99999999999999999999-" is the clamped start.
TEST(PageOptionsTest, PageListTable) {
  const struct {
    const char* text;
    bool good;
    std::vector<int64_t> in, out;
  } kCases[] = {
      {"3", true, {3}, {1, 2, 4}},
      {"3-7", true, {3, 5, 7}, {2, 8}},
      {"1,4,9-", true, {1, 4, 9, 10, 1000000000}, {2, 3, 5, 8}},
      {"-5", true, {1, 5}, {6}},
      {"5-5", true, {5}, {4, 6}},
      {"7-9,2", true, {2, 7, 9}, {1, 3, 6, 10}},
      {"99999999999999999999-", true, {1000000000000000}, {999999999999999}},
      {"", false, {}, {}},
      {"0", false, {}, {}},
      {"0-3", false, {}, {}},
      {"-", false, {}, {}},
      {"7-3", false, {}, {}},
      {"1,", false, {}, {}},
      {",1", false, {}, {}},
      {"1-2-3", false, {}, {}},
      {"a", false, {}, {}},
      {"+3", false, {}, {}},
      {" 3", false, {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<PageList> list = PageList::read(c.text);
    ASSERT_EQ(list.has_value(), c.good);
    if (!list) continue;
    for (int64_t p : c.in) EXPECT_TRUE(list->contains(p)) << p;
    for (int64_t p : c.out) EXPECT_FALSE(list->contains(p)) << p;
  }
  // any_up_to looks at each range's start: "4-6" starts after 3, and "9,-2" reaches page 1 through
  // its second range.
  EXPECT_TRUE(PageList::read("4-6")->any_up_to(4));
  EXPECT_FALSE(PageList::read("4-6")->any_up_to(3));
  EXPECT_TRUE(PageList::read("9,-2")->any_up_to(1));
}

// The columns fill the text area exactly: the last one ends at its right edge.
TEST(PageOptionsTest, ColumnsFillTheArea) {
  // Every column count up to kMostColumns, with zero, whole and fractional gutters: the last
  // column must end at the right edge.
  for (int count = 1; count <= 8; ++count) {
    for (double gutter : {0.0, 36.0, 10.5}) {
      SCOPED_TRACE(std::to_string(count) + " columns, gutter " + std::to_string(gutter));
      const ColumnGeometry g = column_geometry(72, 540, count, gutter);
      EXPECT_EQ(g.count, count);
      EXPECT_DOUBLE_EQ(g.step, g.width + gutter);
      // A tolerance instead of exact equality, since the width is a quotient and the sum may
      // round.
      EXPECT_NEAR(72 + (count - 1) * g.step + g.width, 540, 1e-9);
    }
  }
  // The second of two columns begins at the left margin plus half the area
  // plus half the gutter.
  const ColumnGeometry two = column_geometry(72, 770, 2, 36);
  // Worked: step = (698 - 36) / 2 + 36 = 367, and 72 + 698 / 2 + 18 = 439 = 72 + 367.
  EXPECT_DOUBLE_EQ(72 + two.step, 72 + (770 - 72) / 2.0 + 18);
}

// Each case gives the expected paper, the four limits, the character box, and the width the
// statements measure from.
TEST(PageOptionsTest, StartingSettings) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    PaperSize paper;
    double left, right, top, bottom, w, h;
    double statement_width;
  } kCases[] = {
      {"none", {}, {612, 792}, 72, 540, 720, 72, 10, 10, 612},
      {"landscape", {"--landscape"}, {792, 612}, 72, 720, 540, 72, 10, 10, 792},
      {"a4 landscape", {"--landscape", "--paper=a4"}, {842, 595}, 72, 770, 523, 72, 10, 10, 842},
      {"landscape before a4",
       {"--paper=a4", "--landscape"},
       {842, 595},
       72,
       770,
       523,
       72,
       10,
       10,
       842},
      {"margins", {"--margins=10,20,30,40"}, {612, 792}, 40, 592, 782, 30, 10, 10, 612},
      {"size", {"--size=12"}, {612, 792}, 72, 540, 720, 72, 12, 12, 612},
      {"size in mm", {"--size=5mm"}, {612, 792}, 72, 540, 720, 72, 72 / 5.08, 72 / 5.08, 612},
      // Column 1 from 72 to 72 + (468 - 36) / 2 = 288; the statements' page
      // is as wide as one column and the two margins.
      {"two columns", {"--columns=2"}, {612, 792}, 72, 288, 720, 72, 10, 10, 360},
      {"three columns, gutter",
       {"--columns=3", "--gutter=0"},
       {612, 792},
       72,
       228,
       720,
       72,
       10,
       10,
       300},
  };
  // The a4 cases check that --landscape turns the paper whichever side of --paper it stands on:
  // 842 - 72 = 770 and 595 - 72 = 523.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CommandLine line = parse(c.args);
    ASSERT_FALSE(line.problem) << line.problem->description;
    // The "none" case expects the default PaperSize to be 612 x 792.
    const PaperSize paper = line.options.paper.value_or(PaperSize());
    EXPECT_EQ(paper, c.paper);
    const LayoutSettings s = starting_settings(paper, line.options.page);
    EXPECT_DOUBLE_EQ(s.left_margin, c.left);
    EXPECT_DOUBLE_EQ(s.right_limit, c.right);
    EXPECT_DOUBLE_EQ(s.top_limit, c.top);
    EXPECT_DOUBLE_EQ(s.bottom_limit, c.bottom);
    EXPECT_DOUBLE_EQ(s.char_width, c.w);
    EXPECT_DOUBLE_EQ(s.char_height, c.h);
    const ColumnGeometry columns = page_columns(paper, line.options.page);
    // Two columns of width 216 and step 252 leave 612 - 252 = 360; three with no gutter leave 612
    // - 2 * 156 = 300.
    EXPECT_DOUBLE_EQ(statement_page_width(paper, columns), c.statement_width);
    // Adding back the other columns must reach the paper width less the right margin: 20 for the
    // margins case, whose left is 40, and 72 for all the others.
    EXPECT_DOUBLE_EQ(page_right_limit(s.right_limit, columns),
                     paper.width - (c.left == 40 ? 20 : 72));
  }
}

// Every value out of range: the argument as given, and a description that
// names what to give.
TEST(PageOptionsTest, BadValuesTable) {
  const struct {
    std::vector<std::string> args;
    const char* subject;
    const char* description_starts;
  } kCases[] = {
      {{"--landscape=yes"}, "--landscape=yes", "takes no value"},
      {{"--margins"}, "--margins", "give the margins"},
      {{"--margins=1,2"}, "--margins=1,2", "give the margins"},
      {{"--margins=-1"}, "--margins=-1", "give the margins"},
      {{"--margins=303"}, "--margins=303", "leaves no room for one character"},
      {{"--margins=0,0,775,0"}, "--margins=0,0,775,0", "leaves no room for one character"},
      {{"--margins=0,306,0,306"}, "--margins=0,306,0,306", "leaves no room"},
      {{"--size=0"}, "--size=0", "give the size of a character"},
      {{"--size=abc"}, "--size=abc", "give the size"},
      {{"--size"}, "--size", "give the size"},
      {{"--size=400"}, "--size=400", "leaves no room"},
      {{"--columns=0"}, "--columns=0", "give the number of columns from 1 to 8"},
      {{"--columns=9"}, "--columns=9", "give the number of columns from 1 to 8"},
      {{"--columns=x"}, "--columns=x", "give the number of columns"},
      {{"--columns=8", "--size=60"}, "--columns=8", "leaves no room"},
      {{"--columns=2", "--gutter=8in"}, "--gutter=8in", "leaves no room"},
      {{"--gutter=1ft"}, "--gutter=1ft", "give the room between two columns"},
      {{"--pages=7-3"}, "--pages=7-3", "give the pages to write"},
      {{"--pages=0"}, "--pages=0", "give the pages to write"},
      {{"--pages="}, "--pages=", "give the pages to write"},
      {{"--pages=1,,2"}, "--pages=1,,2", "give the pages"},
      {{"--line-numbers=0"}, "--line-numbers=0", "give the step of the line numbers"},
      {{"--line-numbers=-5"}, "--line-numbers=-5", "give the step"},
      {{"--header-left={nope}"}, "--header-left={nope}", "unknown field {nope}"},
      {{"--footer-center=page {page"}, "--footer-center=page {page", "a { without its }"},
      {{"--footer-right"}, "--footer-right", "give the text"},
      // The first problem of the command line is the one reported.
      {{"--columns=9", "--size=0"}, "--columns=9", "give the number"},
  };
  // The input file is appended after each case's options.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> args = c.args;
    args.push_back("in.txt");
    CommandLine line = parse(args);
    ASSERT_TRUE(line.problem);
    EXPECT_EQ(line.problem->subject, c.subject);
    // rfind with position 0 finds a match only at the start, so this checks that the description
    // begins with the expected text.
    EXPECT_EQ(line.problem->description.rfind(c.description_starts, 0), 0u)
        << line.problem->description;
    // A description must stay on one line.
    EXPECT_EQ(line.problem->description.find('\n'), std::string::npos);
  }
}

TEST(PageOptionsTest, GoodValues) {
  CommandLine line =
      parse({"--line-numbers", "--pages=2-", "--header-left={base}", "--footer-center={{x}",
             "--columns=8", "--gutter=0", "--size=5", "in.txt"});
  ASSERT_FALSE(line.problem) << line.problem->description;
  const PageOptions& p = line.options.page;
  EXPECT_EQ(p.line_numbers_every, 1);
  EXPECT_TRUE(p.pages->contains(2));
  EXPECT_FALSE(p.pages->contains(1));
  EXPECT_EQ(p.marks[kHeaderLeft], std::optional<std::string>("{base}"));
  EXPECT_EQ(p.marks[kFooterCenter], std::optional<std::string>("{{x}"));
  // A slot never given stays empty, and any_marks still holds because others are set.
  EXPECT_FALSE(p.marks[kHeaderRight]);
  EXPECT_TRUE(p.any_marks());
  EXPECT_EQ(line.options.input_name, "in.txt");
  // A value after --line-numbers sets the step.
  EXPECT_EQ(parse({"--line-numbers=5", "x"}).options.page.line_numbers_every, 5);
  // --header is not one of the six mark options, so it leaves every slot empty.
  EXPECT_FALSE(parse({"--header", "x"}).options.page.any_marks());
}

}  // namespace
}  // namespace glyphset
