/*
 * Splits an options variable into words, and finds the known name that an unknown long option most
 * likely misspells. unknown_option_text takes the name from the argument, asks nearest_option_name
 * for a match and builds the report. The match is a unique prefix first, else the nearest name by
 * an edit distance that counts a swap of two neighbours as one step.
 */
#include "platform/option_words.h"

#include <algorithm>

#include "platform/long_option.h"

namespace platform {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Edit distance with swaps of two neighbours (optimal string alignment).
std::size_t edit_distance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // d[i][j] is the distance between the first i characters of a and the first j of b. The first
  // row and column count pure insertions and deletions.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // The swap case: "ppaer" reaches "paper" at 1 here, where changes alone would take 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::vector<std::string> option_words(const char* text) {
  std::vector<std::string> words;
  if (text == nullptr) return words;
  std::string word;
  for (const char* p = text;; ++p) {
    if (*p == '\0' || is_blank(*p)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*p == '\0') break;
    } else {
      word += *p;
    }
  }
  return words;
}

std::optional<std::string_view> nearest_option_name(std::string_view name,
                                                    const std::vector<std::string_view>& names) {
  if (name.empty()) return std::nullopt;
  std::optional<std::string_view> only_prefix;
  int prefixes = 0;
  for (std::string_view candidate : names) {
    // "enc" begins only "encoding", so that name is returned whatever its distance.
    if (candidate.substr(0, name.size()) == name) {
      only_prefix = candidate;
      ++prefixes;
    }
  }
  if (prefixes == 1) return only_prefix;
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (std::string_view candidate : names) {
    const std::size_t distance = edit_distance(name, candidate);
    // The allowance is a third of the longer name, at least 1: "papr" against "paper" allows 5/3 =
    // 1, and its distance of 1 passes.
    const std::size_t most = std::max<std::size_t>(1, std::max(name.size(), candidate.size()) / 3);
    if (distance <= most && (!nearest || distance < best)) {
      nearest = candidate;
      best = distance;
    }
  }
  return nearest;
}

std::string unknown_option_text(std::string_view arg, const std::vector<std::string_view>& names) {
  std::string text = "unknown option " + std::string(arg);
  const std::optional<std::string_view> near =
      nearest_option_name(split_long_option(arg).name, names);
  if (near) return text + " (did you mean --" + std::string(*near) + "?)";
  return text + " (--help lists the options)";
}

}  // namespace platform
