/*
 * Scans a BDF text line by line for the keywords whose numbers are pixel sizes or offsets, checks
 * up to four numbers after each with metric_in_range, and reports the first number out of range as
 * a message, or empty when there is none.
 */
#include "glyphfont/font_metrics.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace glyphfont {
namespace {

// The lines of a BDF whose numbers are sizes or offsets in pixels.
constexpr std::string_view kMetricKeywords[] = {
    "SIZE", "FONTBOUNDINGBOX", "PIXEL_SIZE", "FONT_ASCENT", "FONT_DESCENT", "BBX", "DWIDTH",
};

// substr clamps to the text, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The numbers after the keyword: the first one out of range, as text.
std::string out_of_range_in(std::string_view keyword, std::string_view rest) {
  size_t at = 0;
  // Four numbers cover the longest of these lines, FONTBOUNDINGBOX and BBX.
  for (int numbers = 0; numbers < 4; ++numbers) {
    while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t')) ++at;
    size_t end = at;
    if (end < rest.size() && (rest[end] == '-' || rest[end] == '+')) ++end;
    while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
    // Stops at the first word that is not an optionally signed run of digits.
    if (end == at) return "";
    const std::string number(rest.substr(at, end - at));
    // Cleared so that ERANGE can only come from this strtol, which saturates on a number too long
    // for long.
    errno = 0;
    const long value = std::strtol(number.c_str(), nullptr, 10);
    if (errno == ERANGE || !metric_in_range(value)) {
      // A number longer than 24 characters is shown cut, followed by "...".
      const std::string shown = number.size() > 24 ? number.substr(0, 24) + "..." : number;
      return std::string(keyword) + " " + shown + " is beyond " + std::to_string(kMaxMetric) +
             " pixels";
    }
    at = end;
  }
  return "";
}

}  // namespace

std::string bdf_metric_out_of_range(std::string_view text) {
  if (!starts_with(text, "STARTFONT")) return "";
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    for (std::string_view keyword : kMetricKeywords) {
      // The keyword must be followed by a space or a tab, so FONT_ASCENTX or a bare keyword is
      // passed over.
      if (!starts_with(line, keyword) || line.size() == keyword.size() ||
          (line[keyword.size()] != ' ' && line[keyword.size()] != '\t')) {
        continue;
      }
      std::string problem = out_of_range_in(keyword, line.substr(keyword.size()));
      if (!problem.empty()) return problem;
    }
  }
  return "";
}

}  // namespace glyphfont
