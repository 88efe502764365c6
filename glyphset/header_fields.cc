/*
 * Checks and fills in the brace fields of header and footer texts, and formats the days and file
 * names those fields show. field_problem and expand_fields scan a text the same way: a doubled "{"
 * is one literal brace, and any other "{" runs to the next "}". Both look up the name between the
 * braces in field_value, the one table of names.
 */
#include "glyphset/header_fields.h"

#include <cstdio>

namespace glyphset {
namespace {

// The value of a field named `name`; false for an unknown name.
bool field_value(std::string_view name, const FieldValues& v, std::string* out) {
  if (name == "file") {
    *out = v.file;
  } else if (name == "base") {
    *out = std::string(base_name(v.file));
  } else if (name == "title") {
    *out = v.title;
  } else if (name == "page") {
    *out = std::to_string(v.page);
  } else if (name == "pages") {
    *out = std::to_string(v.pages);
  } else if (name == "date") {
    *out = iso_date(v.date);
  } else if (name == "mtime") {
    *out = iso_date(v.mtime);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> field_problem(std::string_view text) {
  // Default values are enough here: only whether field_value knows the name matters, and the value
  // it writes is thrown away.
  const FieldValues none;
  std::string ignored;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // A doubled brace stands for one "{". Skipping its second brace keeps that brace from opening
    // a field, so "{{{" leaves the third brace open and is refused.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    if (close == std::string_view::npos) return std::string("a { without its }");
    const std::string_view name = text.substr(i + 1, close - i - 1);
    if (!field_value(name, none, &ignored)) return "unknown field {" + std::string(name) + "}";
    i = close;
  }
  return std::nullopt;
}

std::string expand_fields(std::string_view text, const FieldValues& values) {
  std::string out;
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    // An unknown name or a missing "}" copies only the "{" and goes on at the next byte, so
    // "{nope}" comes out exactly as written.
    if (close != std::string_view::npos &&
        field_value(text.substr(i + 1, close - i - 1), values, &value)) {
      out += value;
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string iso_date(int64_t seconds) {
  // Held within the years 0000..9999, which four digits show.
  constexpr int64_t kLast = 253402300799;   // 9999-12-31 23:59:59
  constexpr int64_t kFirst = -62167219200;  // 0000-01-01 00:00:00
  if (seconds > kLast) seconds = kLast;
  if (seconds < kFirst) seconds = kFirst;
  // Days to a civil date (Howard Hinnant's algorithm).
  int64_t days = seconds / 86400;
  // Division truncates toward zero, and this step turns it into floor division. For -1 second the
  // quotient is 0 and the remainder -1, so days becomes -1, which is 1969-12-31.
  if (seconds % 86400 < 0) --days;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day));
  return text;
}

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // A path that ends in "/" has no last component and comes back whole: "dir/" stays "dir/".
  if (slash == std::string_view::npos || slash + 1 == path.size()) return path;
  return path.substr(slash + 1);
}

std::string literal_field_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    // Doubling every "{" lets expand_fields turn each pair back into one brace, so no field can
    // form. A "}" needs no doubling, since outside a field it is plain text.
    if (c == '{') out += '{';
  }
  return out;
}

}  // namespace glyphset
