/*
 * Finds the running program's file by reading the /proc/self/exe link, giving "" on failure.
 */
#include "platform/program_file.h"

#include <unistd.h>

namespace platform {

std::string program_file() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  return std::string(path, static_cast<std::size_t>(n));
}

}  // namespace platform
