// Names the user types in any case: encodings, paper sizes.
#ifndef PLATFORM_SAME_NAME_H_
#define PLATFORM_SAME_NAME_H_

#include <cstddef>
#include <string_view>

namespace platform {

// True when a and b are the same but for the case of ASCII letters.
inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace platform

#endif  // PLATFORM_SAME_NAME_H_
