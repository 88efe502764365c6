// glyphart: prints a GB 2312 text file as 16-row character art.
#include <csignal>

#include "glyphart/driver.h"
#include "platform/error_report.h"
#include "platform/process_start.h"

int main(int argc, char** argv) {
  if (int error = platform::prepare_process()) platform::fail_with("/dev/null", error);
  // A reader that goes away must show up as a failed write ("stdout: Broken
  // pipe"), not as a silent death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  return glyphart::run_glyphart(argc, argv);
}
