// The main of every test program. The tests build their own fonts and folders:
// nothing of the user's environment may choose a font or an option for them,
// whatever shell or folder they are started from. A test that wants an
// options variable sets it for the program it starts.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::unsetenv("GLYPHSET_FONT_PATH");
  ::unsetenv("GLYPHSET_OPTIONS");
  ::unsetenv("GLYPHART_OPTIONS");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
