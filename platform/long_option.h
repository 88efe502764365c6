// Long options, "--name" or "--name=value", which glyphset and glyphart take
// beside their one-letter options and which no command line of the old form
// holds: there, an argument "--..." was an option with the letter "-" and was
// ignored.
#ifndef PLATFORM_LONG_OPTION_H_
#define PLATFORM_LONG_OPTION_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/text_decoder.h"

namespace platform {

struct LongOption {
  std::string_view name;                  // between "--" and "=" (or the end)
  std::optional<std::string_view> value;  // after the first "=", when there is one
};

// Splits an argument that begins with "--".
LongOption split_long_option(std::string_view arg);

// A long option the command line got wrong: the report's subject (the
// argument as given) and what is wrong with it.
struct OptionProblem {
  std::string subject;
  std::string description;
};

// Reads the value of --encoding into *encoding; a problem when it is missing
// or names no encoding.
std::optional<OptionProblem> read_encoding_option(std::string_view arg, const LongOption& option,
                                                  Encoding* encoding);

// Reads the value of --ambiguous (wide or narrow) into *width; a problem when
// it is missing or neither.
std::optional<OptionProblem> read_ambiguous_option(std::string_view arg, const LongOption& option,
                                                   AmbiguousWidth* width);

// Reads a value of decimal digits alone, from least to most, into *value; a
// problem when it is missing, holds anything else (a sign, a blank) or lies
// out of range. The report reads "give <what> from <least> to <most>, as in
// <example>".
std::optional<OptionProblem> read_whole_number_option(std::string_view arg,
                                                      const LongOption& option, int least, int most,
                                                      std::string_view what,
                                                      std::string_view example, int* value);

// A problem when an option that takes no value was given one.
std::optional<OptionProblem> refuse_value(std::string_view arg, const LongOption& option);

}  // namespace platform

#endif  // PLATFORM_LONG_OPTION_H_
