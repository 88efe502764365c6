/*
 * Tests option_words, nearest_option_name and unknown_option_text against tables. The cases cover
 * splitting at each kind of white space with no quoting, prefixes, misspellings, names too far to
 * suggest, and both forms of the report.
 */
#include "platform/option_words.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Quotes are kept as ordinary characters, so a quoted value with a blank still falls into two
// words.
TEST(OptionWordsTest, SplitsAtWhiteSpace) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } kCases[] = {
      {nullptr, {}},
      {"", {}},
      {" \t\n ", {}},
      {"-f", {"-f"}},
      {"-f -e32767 --encoding=utf-8 --paper=a4",
       {"-f", "-e32767", "--encoding=utf-8", "--paper=a4"}},
      {"\t -p\n\n--header=a\"b'c  ", {"-p", "--header=a\"b'c"}},
      {"--header=\"two words\"", {"--header=\"two", "words\""}},
      {"-e5\r\n-c2\v-f\f", {"-e5", "-c2", "-f"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
    EXPECT_EQ(option_words(c.text), c.words);
  }
}

// "he" begins two names, so the prefix rule hands it to the distance. It is 2 from "help" against
// an allowance of 4/3 = 1, and 4 from "header" against 2, so nothing is suggested.
TEST(OptionWordsTest, NearestName) {
  const std::vector<std::string_view> kNames = {"encoding", "tab-size", "wrap", "paper",  "pdf",
                                                "dsc",      "header",   "help", "version"};
  const struct {
    const char* name;
    const char* nearest;  // null: none
  } kCases[] = {
      {"papr", "paper"},        // a letter left out
      {"encodng", "encoding"},  // the same
      {"pdff", "pdf"},          // one too many
      {"ppaer", "paper"},       // two neighbours swapped
      {"heder", "header"},
      {"tabsize", "tab-size"},
      {"enc", "encoding"},  // the start of one name only
      {"ver", "version"},
      {"he", nullptr},  // the start of two, and near neither
      {"p", nullptr},   // the start of three, and near none
      {"x", nullptr},
      {"", nullptr},
      {"verbose", nullptr},
      {"quiet", nullptr},
      {"Paper", "paper"},  // capitals are other letters
      {"encoding-name", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string_view> nearest = nearest_option_name(c.name, kNames);
    // has_value is compared first, so an unexpected match or miss fails even where the value check
    // below is skipped.
    EXPECT_EQ(nearest.has_value(), c.nearest != nullptr);
    if (nearest && c.nearest != nullptr) {
      EXPECT_EQ(*nearest, c.nearest);
    }
  }
}

// "--=a4" gives an empty name, which nearest_option_name refuses at once, so the report points to
// --help.
TEST(OptionWordsTest, UnknownOptionText) {
  const std::vector<std::string_view> kNames = {"paper", "pdf", "encoding"};
  const struct {
    const char* arg;
    const char* text;
  } kCases[] = {
      {"--papr=a4", "unknown option --papr=a4 (did you mean --paper?)"},
      {"--encodng=utf-8", "unknown option --encodng=utf-8 (did you mean --encoding?)"},
      {"--x", "unknown option --x (--help lists the options)"},
      {"--=a4", "unknown option --=a4 (--help lists the options)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(unknown_option_text(c.arg, kNames), c.text);
  }
}

}  // namespace
}  // namespace platform
