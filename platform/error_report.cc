/*
 * Builds reports as "subject: description\n"; the error-code overloads pass strerror's text to the
 * string forms, so every report shares one format.
 */
#include "platform/error_report.h"

#include <cstdlib>
#include <cstring>

#include "platform/out_buffer.h"

namespace platform {

std::string error_form(const std::string& subject, int error_code) {
  return error_form(subject, std::strerror(error_code));
}

std::string error_form(const std::string& subject, const std::string& description) {
  return subject + ": " + description + "\n";
}

void fail_with(const std::string& subject, int error_code) {
  fail_saying(subject, std::strerror(error_code));
}

void fail_saying(const std::string& subject, const std::string& description) {
  std::string text = error_form(subject, description);
  write_all(2, text.data(), text.size());
  // The report is written with write_all before _Exit, which flushes no stdio buffers.
  std::_Exit(1);
}

}  // namespace platform
