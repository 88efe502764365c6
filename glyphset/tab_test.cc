// --tab-size: tabs move the pen to the next stop, or end the line.
#include <gtest/gtest.h>

#include <string>

#include "glyphset/options.h"
#include "glyphset/test_fixture.h"

namespace glyphset {
namespace {

const std::string kPage = "b /W 10 def /H 10 def f\n";

Options tabs(int size) {
  Options options = with_threshold(0);
  options.tab_size = size;
  return options;
}

using TabTest = DocumentTest;

// A column is 5 points with the defaults, so stops of 8 columns stand every 40
// points from x 72.
TEST_F(TabTest, Table) {
  const struct {
    const char* name;
    std::string input;
    Options options;
    std::string body;
  } kCases[] = {
      {"without the option tabs vanish", "a\tb", with_threshold(0), "72 712 m (ab) s\n"},
      {"a tab ends the run and jumps", "a\tb", tabs(8), "72 712 m (a) s\n112 712 m (b) s\n"},
      {"from a stop to the next one", "12345678\tx", tabs(8),
       "72 712 m (12345678) s\n152 712 m (x) s\n"},
      {"tab size 1", "ab\tc", tabs(1), "72 712 m (ab) s\n87 712 m (c) s\n"},
      {"two tabs", "\t\tx", tabs(4), "112 712 m (x) s\n"},
      {"after a glyph", "\xB0\xA1\tx", tabs(8),
       "72 710 d{<" + glyph_hex(1410) + ">}i\n112 712 m (x) s\n"},
      {"stops before the right limit are taken, one past it ends the line",
       "<MR 80>a\t\t\t\t\t\t\t\t\t\tb\tc\td", tabs(8),
       "72 712 m (a) s\n472 712 m (b) s\n512 712 m (c) s\n72 700 m (d) s\n"},
      // The right limit is 512, eleven stops of 40 from 72: the line feed
      // after the last tab makes the only new line.
      {"a stop exactly at the right limit is taken", "<MR 100>a" + std::string(11, '\t') + "\nb",
       tabs(8), "72 712 m (a) s\n72 700 m (b) s\n"},
      {"stops count from the left margin", "<ML 100>\tx", tabs(2), "110 712 m (x) s\n"},
      {"spacing widens the columns", "<OC 2>\tx", tabs(8), "120 712 m (x) s\n"},
      // Columns of 5.1 points: eight of them add up to a shade under 40.8, which
      // still counts as the stop reached.
      {"a stop reached by columns that do not add up exactly", "<OC 0.2>12345678\tx", tabs(8),
       "72 712 m (12345678) s\n153.6 712 m (x) s\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Typeset t = typeset(c.input, c.options);
    EXPECT_EQ(t.body(), kPage + c.body + "e\nend\n\x04");
  }
}

}  // namespace
}  // namespace glyphset
