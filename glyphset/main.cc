#include <new>

#include "glyphset/driver.h"
#include "platform/error_report.h"
#include "platform/process_start.h"

int main(int argc, char** argv) {
  if (int error = platform::prepare_process()) platform::fail_with("/dev/null", error);
  // Unwinding to here removes a named output's temporary file.
  try {
    return glyphset::run_glyphset(argc, argv);
  } catch (const std::bad_alloc&) {
    platform::fail_saying("glyphset", "out of memory");
  }
}
