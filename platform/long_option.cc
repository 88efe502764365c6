/*
 * Splits a "--name=value" argument into its name and optional value, and reads the values of the
 * encoding, ambiguous-width and whole-number options. Each reader either stores its result through
 * the out pointer and returns nothing, or leaves the pointer untouched and returns a problem that
 * names the argument as given; the LongOption it takes comes from split_long_option.
 */
#include "platform/long_option.h"

namespace platform {

LongOption split_long_option(std::string_view arg) {
  LongOption option;
  // An argument shorter than two characters is emptied rather than overrun. The views point into
  // arg's storage, so they live only as long as it does.
  arg.remove_prefix(arg.size() >= 2 ? 2 : arg.size());
  std::string_view::size_type equals = arg.find('=');
  option.name = arg.substr(0, equals);
  // Only the first '=' splits: "--header=a=b" gives the value "a=b", and "--x=" gives an empty
  // value, which is present, unlike that of "--x".
  if (equals != std::string_view::npos) option.value = arg.substr(equals + 1);
  return option;
}

std::optional<OptionProblem> read_encoding_option(std::string_view arg, const LongOption& option,
                                                  Encoding* encoding) {
  const char kChoices[] = "gb2312, utf-8, gbk, gb18030 or big5";
  if (!option.value) {
    return OptionProblem{
        std::string(arg),
        std::string("give the encoding of the text, as in --encoding=utf-8 (") + kChoices + ")"};
  }
  std::optional<Encoding> named = encoding_named(*option.value);
  if (!named) {
    return OptionProblem{std::string(arg), std::string("unknown encoding; use ") + kChoices};
  }
  *encoding = *named;
  return std::nullopt;
}

std::optional<OptionProblem> read_ambiguous_option(std::string_view arg, const LongOption& option,
                                                   AmbiguousWidth* width) {
  std::optional<AmbiguousWidth> named;
  if (option.value) named = ambiguous_width_named(*option.value);
  if (!named) {
    return OptionProblem{std::string(arg),
                         "give the width of East Asian Ambiguous characters, as in "
                         "--ambiguous=wide (wide or narrow)"};
  }
  *width = *named;
  return std::nullopt;
}

std::optional<OptionProblem> read_whole_number_option(std::string_view arg,
                                                      const LongOption& option, int least, int most,
                                                      std::string_view what,
                                                      std::string_view example, int* value) {
  long long number = 0;
  bool good = option.value && !option.value->empty();
  if (good) {
    for (char c : *option.value) {
      // Stops growing once past the range, so a long run of digits cannot overflow.
      if (c < '0' || c > '9') good = false;
      // Once number exceeds most, later digits are only checked: for "123456" with most 999,
      // number stops at 1234, and the range test rejects it.
      if (!good || number > most) continue;
      number = number * 10 + (c - '0');
    }
  }
  if (!good || number < least || number > most) {
    return OptionProblem{std::string(arg),
                         "give " + std::string(what) + " from " + std::to_string(least) + " to " +
                             std::to_string(most) + ", as in " + std::string(example)};
  }
  *value = static_cast<int>(number);
  return std::nullopt;
}

std::optional<OptionProblem> refuse_value(std::string_view arg, const LongOption& option) {
  if (!option.value) return std::nullopt;
  return OptionProblem{std::string(arg), "takes no value"};
}

}  // namespace platform
