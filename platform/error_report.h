// The one form in which the programs report a failure: "subject: description\n"
// on standard error, the description being the C library's text for an error
// code ("Success" for code 0) or words of the program's own.
#ifndef PLATFORM_ERROR_REPORT_H_
#define PLATFORM_ERROR_REPORT_H_

#include <string>

namespace platform {

// The text of the report, line end included.
std::string error_form(const std::string& subject, int error_code);
std::string error_form(const std::string& subject, const std::string& description);

// Writes the report to standard error and ends the process with status 1.
// Only the programs' drivers call these; library code returns its failures.
[[noreturn]] void fail_with(const std::string& subject, int error_code);
[[noreturn]] void fail_saying(const std::string& subject, const std::string& description);

}  // namespace platform

#endif  // PLATFORM_ERROR_REPORT_H_
