/*
 * Checks next_tab_stop against a table of pen positions and settings, and checks that absurd
 * inputs give NaN or a stop beyond the right limit rather than an x on the page.
 */
#include "glyphset/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glyphset {
namespace {

TEST(NextTabStopTest, Table) {
  LayoutSettings plain;  // W 10, OC 0: a column is 5 points, stops every 40 with 8
  LayoutSettings spaced;
  spaced.char_spacing = 0.3;  // 5.15 points a column: sums of it are not exact
  LayoutSettings shifted;
  shifted.left_margin = 100;
  LayoutSettings flat;
  flat.char_width = 0;
  LayoutSettings backwards;
  backwards.char_spacing = -12;
  // With the default margin 72 and a column of 5: from 111.9 the pen is 7.98 columns in, 7.98 / 8
  // floors to 0, so the stop is 72 + 8 * 5 = 112; from 30 it is -8.4 columns in, -1.05 floors to
  // -2, giving 72 - 40 = 32.
  const struct {
    const char* name;
    LayoutSettings settings;
    double pen_x;
    int tab_size;
    double stop;
  } kCases[] = {
      {"from the margin to the first stop", plain, 72, 8, 112},
      {"inside a column", plain, 80.5, 8, 112},
      {"on a stop, to the next one", plain, 112, 8, 152},
      {"just short of a stop", plain, 111.9, 8, 112},
      {"tab size 1: the next column", plain, 73, 1, 77},
      {"left of the margin the stops go on", plain, 30, 8, 32},
      {"stops count from the margin", shifted, 100, 4, 120},
      {"eight spaced columns added one by one", spaced,
       72 + 5.15 + 5.15 + 5.15 + 5.15 + 5.15 + 5.15 + 5.15 + 5.15, 8, 72 + 2 * 8 * 5.15},
      {"no width: the pen stays", flat, 90, 8, 90},
      {"negative width: the pen stays", backwards, 90, 8, 90},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(next_tab_stop(c.pen_x, c.settings, c.tab_size), c.stop);
  }
}

// The NaN pen must give NaN; the other two only need to fail the <= right_limit test, which NaN
// and infinity both do.
TEST(NextTabStopTest, WildValuesGiveNoNumberRatherThanAStopOnThePage) {
  LayoutSettings s;
  EXPECT_FALSE(next_tab_stop(1e308, s, 1000) <= s.right_limit);
  EXPECT_TRUE(std::isnan(next_tab_stop(std::numeric_limits<double>::quiet_NaN(), s, 8)));
  s.left_margin = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(next_tab_stop(s.left_margin, s, 8) <= s.right_limit);
}

}  // namespace
}  // namespace glyphset
