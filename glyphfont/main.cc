// glyphfont: writes a 16x16 GB 2312 font file from one or more source fonts,
// describes font files, and writes the specimen text.
#include "glyphfont/driver.h"
#include "platform/error_report.h"
#include "platform/process_start.h"

int main(int argc, char** argv) {
  if (int error = platform::prepare_process()) platform::fail_with("glyphfont: /dev/null", error);
  return glyphfont::run_glyphfont(argc, argv);
}
