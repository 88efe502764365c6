#include "glyphset/object_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace glyphset {
namespace {

// Offsets come back as set, in any order and of any size: those written one
// after another, and those far from their block's first (a font object
// numbered among the pages, written gigabytes later, or before it).
TEST(ObjectTableTest, OffsetsComeBackAsSet) {
  const uint64_t kFar = uint64_t{5} << 32;
  const struct {
    const char* name;
    int number;
    uint64_t offset;
  } kCases[] = {
      {"first of a block", 5, 1000},
      {"after it", 6, 1200},
      {"unset between", 8, 0},
      {"4 GB past the base", 7, 1000 + (uint64_t{1} << 32)},
      {"far", 4000, kFar},
      {"below the base", 4, 10},
      {"next block", 4096, kFar + 100},
      {"last", 9999, kFar + 2000},
      {"0 past the base", 9000, 0},
  };
  ObjectTable table(5);
  while (table.count() < 10000) table.add();
  for (const auto& c : kCases) {
    if (c.offset != 0) table.set_offset(c.number, c.offset);
  }
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.offset(c.number), c.offset);
  }
  EXPECT_EQ(table.offset(0), 0u);
  table.set_offset(7, 1300);  // set again, near now
  EXPECT_EQ(table.offset(7), 1300u);
}

// Pages come back in order of their numbers, across words and blocks.
TEST(ObjectTableTest, PagesInOrder) {
  const std::vector<int> kPages = {6, 63, 64, 65, 127, 4095, 4096, 12000, 12287};
  ObjectTable table(5);
  while (table.count() < 12288) table.add();
  for (int page : kPages) table.mark_page(page);
  std::vector<int> found;
  for (int page = table.next_page(-1); page >= 0; page = table.next_page(page)) {
    found.push_back(page);
  }
  EXPECT_EQ(found, kPages);
  EXPECT_EQ(table.pages(), static_cast<int64_t>(kPages.size()));
  ObjectTable none(5);
  EXPECT_EQ(none.next_page(-1), -1);
}

}  // namespace
}  // namespace glyphset
