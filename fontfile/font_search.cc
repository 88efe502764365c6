/*
 * Builds the ordered paths at which a font name is tried, and opens fonts either through them or
 * from bytes held in memory. font_candidates puts the name as given first and, only for a bare
 * name, adds each non-empty colon-separated folder of the search path and then the installed
 * folder. FontSearch::open walks that list, while FontsInMemory looks the name up in its map.
 */
#include "fontfile/font_search.h"

#include <cerrno>

namespace fontfile {

std::vector<std::string> font_candidates(const std::string& name, const char* search_path,
                                         const std::string& installed_dir) {
  std::vector<std::string> paths = {name};
  if (name.empty() || name.find('/') != std::string::npos) return paths;
  if (search_path != nullptr) {
    std::string folders = search_path;
    std::string::size_type start = 0;
    // The test is <= rather than < so that an empty string or a trailing ':' is still visited
    // once, then dropped by end > start.
    while (start <= folders.size()) {
      std::string::size_type end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      // Folders are joined as given, so "/b/" yields "/b//kai16.fon".
      if (end > start) paths.push_back(folders.substr(start, end - start) + "/" + name);
      start = end + 1;
    }
  }
  if (!installed_dir.empty()) paths.push_back(installed_dir + "/" + name);
  return paths;
}

std::string installed_font_dir(const std::string& program_file) {
#ifdef GLYPHSET_FONT_DIR_FROM_BIN
  std::string::size_type slash = program_file.rfind('/');
  if (slash == std::string::npos) return "";
  return program_file.substr(0, slash + 1) + GLYPHSET_FONT_DIR_FROM_BIN;
#else
  (void)program_file;
  return "";
#endif
}

int FontSearch::open(const std::string& name, FontFile& file) {
  std::vector<std::string> paths = candidates(name);
  // paths[0] is always the name itself, so the first attempt is the bare name in the current
  // directory.
  if (file.open(paths[0])) return 0;
  // errno is saved before the later opens overwrite it, since it is the code this function
  // returns.
  const int first_error = errno;
  // Only a name that is not there at all is looked for elsewhere: a file that
  // exists but cannot be opened is reported as it is.
  if (first_error == ENOENT) {
    for (std::size_t i = 1; i < paths.size(); ++i) {
      if (file.open(paths[i])) return 0;
    }
  }
  return first_error;
}

int FontsInMemory::open(const std::string& name, FontFile& file) {
  auto found = fonts_.find(name);
  if (found == fonts_.end()) return ENOENT;
  // found->second is an lvalue, so from_bytes gets a copy and the map keeps its bytes for later
  // opens.
  file = FontFile::from_bytes(found->second);
  return 0;
}

}  // namespace fontfile
