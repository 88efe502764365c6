#include "platform/long_option.h"

namespace platform {

LongOption split_long_option(std::string_view arg) {
  LongOption option;
  arg.remove_prefix(arg.size() >= 2 ? 2 : arg.size());
  std::string_view::size_type equals = arg.find('=');
  option.name = arg.substr(0, equals);
  if (equals != std::string_view::npos) option.value = arg.substr(equals + 1);
  return option;
}

std::optional<OptionProblem> read_encoding_option(std::string_view arg, const LongOption& option,
                                                  Encoding* encoding) {
  const char kChoices[] = "gb2312, utf-8, gbk or gb18030";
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

std::optional<OptionProblem> refuse_value(std::string_view arg, const LongOption& option) {
  if (!option.value) return std::nullopt;
  return OptionProblem{std::string(arg), "takes no value"};
}

}  // namespace platform
