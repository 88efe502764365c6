#include "glyphset/driver.h"
#include "platform/error_report.h"
#include "platform/process_start.h"

int main(int argc, char** argv) {
  if (int error = platform::prepare_process()) platform::fail_with("/dev/null", error);
  return glyphset::run_glyphset(argc, argv);
}
