// What glyphset and glyphart share about options beyond one argument: the
// words of an options variable (GLYPHSET_OPTIONS, GLYPHART_OPTIONS), read
// before the command line's own, and the report of a long option that the
// program does not have, with the nearest name it does have.
#ifndef PLATFORM_OPTION_WORDS_H_
#define PLATFORM_OPTION_WORDS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The words of an options variable: split at blanks, tabs and line ends,
// with no quoting of any kind (a value cannot hold a blank). Null or only
// white space gives none.
std::vector<std::string> option_words(const char* text);

// The name among `names` that `name` most likely misspells: one that begins
// with it (when only one does), else the nearest by edit distance (an
// insertion, a deletion, a change or two neighbours swapped each count 1),
// when that distance is at most a third of the longer of the two names, and
// at least 1; the first of equally near names. Nothing for an empty name or
// when no name is near.
std::optional<std::string_view> nearest_option_name(std::string_view name,
                                                    const std::vector<std::string_view>& names);

// "unknown option --papr=a4 (did you mean --paper?)" for the argument as
// given; without a near name, "unknown option --x (--help lists the options)".
std::string unknown_option_text(std::string_view arg, const std::vector<std::string_view>& names);

}  // namespace platform

#endif  // PLATFORM_OPTION_WORDS_H_
