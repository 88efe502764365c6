/*
 * Reads paper sizes and lengths from option text: a named paper, WIDTHxHEIGHT with one unit after
 * the height, or a single length with an optional unit. Both split the text where the digits and
 * points end, read the number with read_length, and scale it by points_per; paper sides are then
 * rounded to whole points and kept within 1 to kLargestPaperSide.
 */
#include "glyphset/paper.h"

#include <cmath>
#include <string>

#include "platform/same_name.h"

namespace glyphset {
namespace {

// A decimal number of digits with at most one point ("210", "8.5", ".5");
// false for anything else. Long digit strings are cut off at a value far
// beyond any paper, so nothing overflows.
bool read_length(std::string_view text, double* value) {
  double v = 0;
  double scale = 1;
  bool point = false;
  bool digits = false;
  for (char c : text) {
    // A second point falls to the final branch, so "8.5.1" is refused.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        scale /= 10;
        v += (c - '0') * scale;
      } else if (v < 1e9) {
        v = v * 10 + (c - '0');
      }
    } else {
      return false;
    }
  }
  *value = v;
  // A text with no digit, such as "." or "", is refused.
  return digits;
}

// Points per unit, or 0 for an unknown unit.
double points_per(std::string_view unit) {
  // An empty unit means points; the margins test expects "1CM" to read the same as "1cm".
  if (unit.empty() || platform::same_name(unit, "pt")) return 1;
  if (platform::same_name(unit, "mm")) return 72 / 25.4;
  if (platform::same_name(unit, "cm")) return 72 / 2.54;
  if (platform::same_name(unit, "in")) return 72;
  return 0;
}

std::optional<int> whole_points(double length, double per_unit) {
  // Rounds to the nearest point: 210 mm is 595.28 points, which becomes 595, and 297 mm becomes
  // 842.
  double points = std::floor(length * per_unit + 0.5);
  if (points < 1 || points > kLargestPaperSide) return std::nullopt;
  return static_cast<int>(points);
}

}  // namespace

std::optional<PaperSize> paper_size_named(std::string_view text) {
  static const struct {
    const char* name;
    PaperSize size;
  } kNamed[] = {
      {"letter", {612, 792}}, {"a4", {595, 842}},     {"a5", {420, 595}},
      {"b5", {499, 709}},     {"legal", {612, 1008}},
  };
  for (const auto& named : kNamed) {
    if (platform::same_name(text, named.name)) return named.size;
  }
  // The unit follows only the height and applies to both sides: in "210x297mm" the width "210" is
  // taken in millimetres, and a unit written after the width fails read_length.
  std::string_view::size_type x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  std::string_view width_text = text.substr(0, x);
  std::string_view rest = text.substr(x + 1);
  std::string_view::size_type unit_at = rest.find_first_not_of("0123456789.");
  if (unit_at == std::string_view::npos) unit_at = rest.size();
  double per_unit = points_per(rest.substr(unit_at));
  double width = 0;
  double height = 0;
  if (per_unit == 0 || !read_length(width_text, &width) ||
      !read_length(rest.substr(0, unit_at), &height)) {
    return std::nullopt;
  }
  std::optional<int> w = whole_points(width, per_unit);
  std::optional<int> h = whole_points(height, per_unit);
  if (!w || !h) return std::nullopt;
  return PaperSize{*w, *h};
}

std::optional<double> length_in_points(std::string_view text) {
  // Anything after the digits is the unit, so "-1" or "1 cm" yields an unknown unit and is
  // refused.
  std::string_view::size_type unit_at = text.find_first_not_of("0123456789.");
  if (unit_at == std::string_view::npos) unit_at = text.size();
  const double per_unit = points_per(text.substr(unit_at));
  double length = 0;
  if (per_unit == 0 || !read_length(text.substr(0, unit_at), &length)) return std::nullopt;
  return length * per_unit;
}

std::optional<platform::OptionProblem> read_paper_option(std::string_view arg,
                                                         const platform::LongOption& option,
                                                         PaperSize* paper) {
  const std::string kChoices =
      "letter, a4, a5, b5, legal, or WIDTHxHEIGHT in points or with a unit (210x297mm, "
      "8.5x11in), each side 1 to " +
      std::to_string(kLargestPaperSide) + " points";
  if (!option.value) {
    return platform::OptionProblem{std::string(arg),
                                   "give the paper, as in --paper=a4 (" + kChoices + ")"};
  }
  std::optional<PaperSize> size = paper_size_named(*option.value);
  if (!size) return platform::OptionProblem{std::string(arg), "unknown paper; use " + kChoices};
  *paper = *size;
  return std::nullopt;
}

}  // namespace glyphset
