// glyphfont: writes a 16x16 GB 2312 font file from one or more source fonts,
// describes font files, and writes the specimen text.
#include "glyphfont/driver.h"

int main(int argc, char** argv) { return glyphfont::run_glyphfont(argc, argv); }
