// Columns, line numbers, page selection and the header and footer texts, in
// the PostScript the job writes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "glyphset/page_marks.h"
#include "glyphset/test_fixture.h"

namespace glyphset {
namespace {

using testsupport::repeat;

// The pages of a PostScript body, each from its "b" line to its "e" line.
std::vector<std::string> pages_of(const std::string& body) {
  std::vector<std::string> pages;
  std::string::size_type at = 0;
  while ((at = body.find("b /W ", at)) != std::string::npos) {
    const std::string::size_type end = body.find("e\n", at);
    pages.push_back(body.substr(at, end + 2 - at));
    at = end;
  }
  return pages;
}

// The text runs of a document: (x, y, text) for every "x y m (text) s".
struct TextRun {
  double x, y;
  std::string text;
};
std::vector<TextRun> runs_of(const std::string& doc) {
  std::vector<TextRun> runs;
  static const std::regex kRun(R"(([-0-9.e]+) ([-0-9.e]+) m \(([^)]*)\) s)");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), kRun); it != std::sregex_iterator();
       ++it) {
    runs.push_back(TextRun{std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  }
  return runs;
}

const TextRun* find_run(const std::vector<TextRun>& runs, const std::string& text) {
  for (const TextRun& r : runs) {
    if (r.text == text) return &r;
  }
  return nullptr;
}

// "L<from>\n" up to "L<to>\n".
std::string numbered_lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "L" + std::to_string(i) + "\n";
  return text;
}

std::string numbered_lines(int n) { return numbered_lines(1, n); }

Options with_page(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"glyphset"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back("in.txt");
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  CommandLine line = parse_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_FALSE(line.problem);
  return line.options;
}

class PageLayoutTest : public DocumentTest {};

// Two columns on Letter: 53 lines fill the first (baselines 710 down to 86),
// the 54th begins the second at 72 + 216 + 36 = 324, the 107th the next page.
TEST_F(PageLayoutTest, ColumnsFillOneAfterTheOther) {
  const std::vector<TextRun> runs =
      runs_of(typeset(numbered_lines(120), with_page({"--columns=2"})).body());
  const struct {
    const char* text;
    double x, y;
  } kCases[] = {
      {"L1", 72, 712}, {"L53", 72, 88}, {"L54", 324, 712}, {"L106", 324, 88}, {"L107", 72, 712},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const TextRun* r = find_run(runs, c.text);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->x, c.x);
    EXPECT_DOUBLE_EQ(r->y, c.y);
  }
  EXPECT_EQ(pages_of(typeset(numbered_lines(120), with_page({"--columns=2"})).body()).size(), 2u);
}

// A line wraps at the column's right limit, and the statements measure
// within the column: ML moves the start of every column's lines, MR the end.
TEST_F(PageLayoutTest, StatementsActWithinTheColumn) {
  std::string text = numbered_lines(55) + "<ML 100 MR 100>" + repeat("x", 60) + "\nM1\n";
  const std::vector<TextRun> runs = runs_of(typeset(text, with_page({"--columns=2"})).body());
  // Column 2 spans 324..540; MR 100 of its 360-point page ends it at 260 + 252.
  const TextRun* xs = find_run(runs, repeat("x", 32));
  ASSERT_NE(xs, nullptr);
  EXPECT_DOUBLE_EQ(xs->x, 100 + 252);
  const TextRun* m1 = find_run(runs, "M1");
  ASSERT_NE(m1, nullptr);
  EXPECT_DOUBLE_EQ(m1->x, 100 + 252);
  EXPECT_NE(find_run(runs, repeat("x", 28)), nullptr);
}

// A glyph, a character beyond GB 2312 (drawn as a box here: no Unicode file)
// and a combining mark over it are all moved into the second column.
TEST_F(PageLayoutTest, GlyphsOfEveryKindMoveWithTheColumn) {
  Options options = with_page({"--columns=2", "--encoding=utf-8"});
  std::string text = repeat("\n", 53) +
                     "\xE5\x95\x8A\xE4\xB8\x82"
                     "a";
  std::string doc;
  platform::TextInput in(text);
  ASSERT_TRUE(in.set_encoding(platform::Encoding::kUtf8));
  platform::OutBuffer out(&doc);
  PostScriptWriter writer(out);
  std::string err;
  MessagesToString messages(&err);
  typeset_job(options, in, fonts_, writer, messages);
  out.flush();
  EXPECT_NE(doc.find("\n324 710 d{<" + glyph_hex(1410) + ">}i\n"), std::string::npos);
  EXPECT_NE(doc.find("\n334 710 d{<"), std::string::npos);
  EXPECT_NE(doc.find("\n344 712 m (a) s\n"), std::string::npos);
}

// --line-numbers=5: 5, 10, 15 on the lines of L5, L10, L15 and nowhere else;
// a line that wraps gets its number on its first printed line only; an
// empty line still shows its number.
TEST_F(PageLayoutTest, LineNumbersStandBesideTheirLines) {
  std::string text = numbered_lines(9) + "L10 " + repeat("w", 200) + "\n" + numbered_lines(11, 14) +
                     "\n" + numbered_lines(16, 35);
  const std::vector<TextRun> runs = runs_of(typeset(text, with_page({"--line-numbers=5"})).body());
  std::vector<std::string> numbers;
  for (const TextRun& r : runs) {
    if (!r.text.empty() && r.text.find_first_not_of("0123456789") == std::string::npos) {
      numbers.push_back(r.text);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35"}));
  const TextRun* five = find_run(runs, "5");
  ASSERT_NE(five, nullptr);
  EXPECT_DOUBLE_EQ(five->y, find_run(runs, "L5")->y);
  // Ends half a column left of the margin: 72 - 2 * 5.
  EXPECT_DOUBLE_EQ(five->x, 62);
  const TextRun* ten = find_run(runs, "10");
  ASSERT_NE(ten, nullptr);
  EXPECT_DOUBLE_EQ(ten->x, 57);
  EXPECT_DOUBLE_EQ(ten->y, find_run(runs, "L10 " + repeat("w", 89))->y);
  // Line 15 is the empty one.
  const TextRun* fifteen = find_run(runs, "15");
  ASSERT_NE(fifteen, nullptr);
  EXPECT_DOUBLE_EQ(fifteen->y, find_run(runs, "L14")->y - 12);
  EXPECT_DOUBLE_EQ(find_run(runs, "20")->y, find_run(runs, "L20")->y);
  EXPECT_DOUBLE_EQ(find_run(runs, "35")->y, find_run(runs, "L35")->y);

  // Every line, with --line-numbers alone; the text's runs stay as they were.
  const std::string plain = typeset(numbered_lines(3)).body();
  const std::string numbered = typeset(numbered_lines(3), with_page({"--line-numbers"})).body();
  EXPECT_EQ(std::regex_replace(numbered, std::regex(R"(\d+ \d+ m \(\d+\) s\n)"), ""), plain);
}

// --pages=3-4: the pages are those of the whole document, byte for byte.
TEST_F(PageLayoutTest, PagesAreThoseOfTheWholeDocument) {
  const std::string text =
      numbered_lines(300) + "\xB0\xA1<OZ 20 20 OG 0.5>big\n" + numbered_lines(30);
  const struct {
    std::vector<std::string> args;
    std::vector<int> pages;
  } kCases[] = {
      {{"--pages=3-4"}, {3, 4}},
      {{"--pages=1,6-"}, {1, 6, 7}},
      {{"--pages=-2"}, {1, 2}},
      {{"--pages=2,5", "-p", "--header"}, {2, 5}},
      {{"--pages=3-4", "--columns=2", "--line-numbers"}, {3, 4}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args[0]);
    std::vector<std::string> whole_args(c.args.begin() + 1, c.args.end());
    const std::vector<std::string> whole = pages_of(typeset(text, with_page(whole_args)).body());
    const Typeset some = typeset(text, with_page(c.args));
    const std::vector<std::string> selected = pages_of(some.body());
    ASSERT_EQ(selected.size(), c.pages.size());
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      SCOPED_TRACE(c.pages[i]);
      ASSERT_LE(static_cast<std::size_t>(c.pages[i]), whole.size());
      EXPECT_EQ(selected[i], whole[static_cast<std::size_t>(c.pages[i] - 1)]);
    }
  }
}

TEST(PlaceMarkLineTest, Table) {
  auto text = [](const std::string& s) {
    return read_header_text(s, platform::Encoding::kGb2312).chars;
  };
  const struct {
    const char* name;
    std::string left, centre, right;
    double x0, x1, x2;
    std::size_t n0, n1, n2;
  } kCases[] = {
      // Right: "1 / 2" is 3 * 5 + 2 * 7.5 = 30 wide, ending at 540.
      {"three sides", "ab", "mid", "1 / 2", 72, 298.5, 510, 2, 3, 5},
      {"left alone", "notes.txt", "", "", 72, 306, 540, 9, 0, 0},
      {"centre alone", "", "\xB0\xA1\xB0\xA1", "", 72, 296, 540, 0, 2, 0},
      // The left text stops a box before the centre one (301 - 10).
      {"left cut by the centre", repeat("x", 100), "ab", "", 72, 301, 540, 43, 2, 0},
      // Without a centre, a box before the right one.
      {"left cut by the right", repeat("x", 100), "", "right", 72, 306, 515, 86, 0, 5},
      // The right text longer than the line begins at the left edge and is cut at the right.
      {"right too long", "a", "b", repeat("y", 100), 72, 303.5, 72, 0, 0, 93},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const MarkLine line = place_mark_line({text(c.left), text(c.centre), text(c.right)}, 72, 540);
    EXPECT_DOUBLE_EQ(line.x[0], c.x0);
    EXPECT_DOUBLE_EQ(line.x[1], c.x1);
    EXPECT_DOUBLE_EQ(line.x[2], c.x2);
    EXPECT_EQ(line.chars[0], c.n0);
    EXPECT_EQ(line.chars[1], c.n1);
    EXPECT_EQ(line.chars[2], c.n2);
  }
}

// The header and footer texts with their fields, placed on every page; the
// header of --header fills in the sides they leave empty.
TEST_F(PageLayoutTest, HeaderAndFooterTexts) {
  Options options = with_page({"--header-left={base}", "--header-center={title}",
                               "--footer-right=page {page} of {pages}", "--footer-left={date}",
                               "--footer-center={{}"});
  options.input_name = "dir/in.txt";
  options.title = options.input_name;
  options.run_date = 0;
  const std::vector<TextRun> runs = runs_of(typeset(numbered_lines(60), options).body());
  const struct {
    const char* text;
    double x, y;
  } kCases[] = {
      // "page 1 of 2": four letters, a space of 7.5, 1, a space, "of", a
      // space and 2: 62.5 points, ending at 540.
      {"in.txt", 72, 732},     {"dir\\057in.txt", 281, 732}, {"1970-01-01", 72, 54},
      {"\\173\\175", 301, 54}, {"page", 477.5, 54},          {"of", 517.5, 54},
      {"2", 535, 54},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const TextRun* r = find_run(runs, c.text);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->x, c.x);
    EXPECT_DOUBLE_EQ(r->y, c.y);
  }

  Options header = with_page({"--header=Notes {x}", "--footer-center={page}"});
  const std::vector<TextRun> both = runs_of(typeset(numbered_lines(1), header).body());
  EXPECT_NE(find_run(both, "Notes"), nullptr);
  EXPECT_NE(find_run(both, "\\173x\\175"), nullptr);
  EXPECT_NE(find_run(both, "\\057"), nullptr);
  ASSERT_GE(both.size(), 2u);
  EXPECT_DOUBLE_EQ(both[both.size() - 2].y, 54);
  EXPECT_EQ(both[both.size() - 2].text, "1");
}

}  // namespace
}  // namespace glyphset
