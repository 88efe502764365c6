#include "platform/error_report.h"

#include <cstdlib>
#include <cstring>

#include "platform/out_buffer.h"

namespace platform {

std::string error_form(const std::string& subject, int error_code) {
  return subject + ": " + std::strerror(error_code) + "\n";
}

void fail_with(const std::string& subject, int error_code) {
  std::string text = error_form(subject, error_code);
  write_all(2, text.data(), text.size());
  std::_Exit(1);
}

}  // namespace platform
