// The texts of --header-left/center/right and --footer-left/center/right:
// plain text with fields in braces, filled in for every page.
//
//   {file}   the input's name as given      {page}   the page's number
//   {base}   its last component             {pages}  the pages of the document
//   {title}  the document's title           {date}   the day of the run
//   {mtime}  the day the input was changed  {{       one "{"
//
// Days are ISO 8601 (2024-03-09), in UTC, so that a run under
// SOURCE_DATE_EPOCH gives the same bytes wherever it runs.
#ifndef GLYPHSET_HEADER_FIELDS_H_
#define GLYPHSET_HEADER_FIELDS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphset {

// What the fields stand for on one page.
struct FieldValues {
  std::string file;
  std::string title;
  int64_t date = 0;   // seconds since 1970-01-01 UTC
  int64_t mtime = 0;  // likewise
  int64_t page = 0;
  int64_t pages = 0;
};

// Why a text cannot be filled in: "unknown field {name}" for a name not in
// the table above, "a { without its }" for a brace left open. Nothing when
// every field is known. A "}" outside a field is plain text.
std::optional<std::string> field_problem(std::string_view text);

// The text with every field filled in; a text with a problem keeps the
// faulty part as it stands.
std::string expand_fields(std::string_view text, const FieldValues& values);

// The day of a time as YYYY-MM-DD, the proleptic Gregorian calendar in UTC;
// times before 1970 are days before 1970-01-01.
std::string iso_date(int64_t seconds);

// The last component of a path: what follows the last "/", or the path
// itself when a "/" ends it or there is none.
std::string_view base_name(std::string_view path);

// A --header=TEXT as a field text that stands for TEXT itself.
std::string literal_field_text(std::string_view text);

}  // namespace glyphset

#endif  // GLYPHSET_HEADER_FIELDS_H_
