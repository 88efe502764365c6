// The main of every test program. The tests build their own fonts and folders:
// nothing of the user's environment may choose a font for them, whatever shell
// or folder they are started from.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::unsetenv("GLYPHSET_FONT_PATH");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
