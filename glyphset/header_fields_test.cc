// The fields of the header and footer texts: what they become, which texts
// are refused, and the days they show.
#include "glyphset/header_fields.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace glyphset {
namespace {

// Each case is first checked to have no problem, so no expected output depends on how
// expand_fields copies faulty text.
TEST(HeaderFieldsTest, ExpandTable) {
  FieldValues v;
  v.file = "src/notes.txt";
  v.title = "Notes";
  v.date = 1700000000;  // 2023-11-14 22:13:20 UTC
  v.mtime = 86399;      // the last second of 1970-01-01
  v.page = 3;
  v.pages = 12;
  const struct {
    const char* text;
    const char* want;
  } kCases[] = {
      {"", ""},
      {"plain", "plain"},
      {"{file}", "src/notes.txt"},
      {"{base}", "notes.txt"},
      {"{title}", "Notes"},
      {"{page} / {pages}", "3 / 12"},
      {"Page {page} of {pages}", "Page 3 of 12"},
      {"{date}", "2023-11-14"},
      {"{mtime}", "1970-01-01"},
      {"{{page}", "{page}"},
      {"{{{page}}", "{3}"},
      {"}{page}}", "}3}"},
      {"{page}{pages}{base}", "312notes.txt"},
      {"\xB0\xA1{page}",
       "\xB0\xA1"
       "3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(field_problem(c.text), std::nullopt);
    EXPECT_EQ(expand_fields(c.text, v), c.want);
  }
}

TEST(HeaderFieldsTest, ProblemTable) {
  const struct {
    const char* text;
    const char* problem;
  } kCases[] = {
      {"{nope}", "unknown field {nope}"}, {"{}", "unknown field {}"},
      {"{Page}", "unknown field {Page}"}, {"a {page", "a { without its }"},
      {"{", "a { without its }"},         {"{page} {pages} {x y}", "unknown field {x y}"},
      {"{{{", "a { without its }"},
  };
  // Messages are compared whole. "{{{" is refused because the doubled pair is taken as one literal
  // brace and the third brace stays open.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(field_problem(c.text), std::optional<std::string>(c.problem));
  }
}

// Against the C library's calendar, over a wide stretch of days and around
// the ends of months, years and the leap days.
TEST(HeaderFieldsTest, IsoDateAgreesWithGmtime) {
  // Each step is a week plus 3607 seconds, so the time of day moves on by just over an hour at
  // every sample and the days are met at many different hours. The first mismatch stops the loop
  // and prints t.
  for (int64_t t = -2208988800; t < 4102444800; t += 86400 * 7 + 3607) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    ASSERT_NE(gmtime_r(&tt, &tm), nullptr);
    char want[32];
    std::strftime(want, sizeof want, "%Y-%m-%d", &tm);
    ASSERT_EQ(iso_date(t), want) << t;
  }
  // The last two cases fall outside the four-digit years and show the clamping: a far-future time
  // gives the last day of the range and INT64_MIN gives the first.
  const struct {
    int64_t seconds;
    const char* want;
  } kCases[] = {
      {0, "1970-01-01"},          {-1, "1969-12-31"},           {951782400, "2000-02-29"},
      {4107542400, "2100-03-01"}, {253402300799, "9999-12-31"}, {int64_t{1} << 50, "9999-12-31"},
      {INT64_MIN, "0000-01-01"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(iso_date(c.seconds), c.want);
  }
}

// A path ending in "/" and the empty path both come back as they are.
TEST(HeaderFieldsTest, BaseNameTable) {
  const struct {
    const char* path;
    const char* want;
  } kCases[] = {
      {"a.txt", "a.txt"}, {"dir/a.txt", "a.txt"}, {"/x/y/z", "z"}, {"dir/", "dir/"}, {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(base_name(c.path), c.want);
  }
}

// page is set to 7 so that a field left unescaped would show up as "7" instead of its own text.
// Each literal text must also pass field_problem.
TEST(HeaderFieldsTest, LiteralTextStaysItself) {
  FieldValues v;
  v.page = 7;
  for (const char* text : {"plain", "{page}", "{{", "a{b}c{", "}"}) {
    SCOPED_TRACE(text);
    const std::string literal = literal_field_text(text);
    EXPECT_EQ(field_problem(literal), std::nullopt);
    EXPECT_EQ(expand_fields(literal, v), text);
  }
}

}  // namespace
}  // namespace glyphset
