#include "platform/error_report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string error_form(const std::string& subject, int error_code) {
  return subject + ": " + std::strerror(error_code) + "\n";
}

void fail_with(const std::string& subject, int error_code) {
  std::string text = error_form(subject, error_code);
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(2, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  std::_Exit(1);
}

}  // namespace platform
