// Opening font files by name. A job is given a FontOpener and opens every font
// file through it, so that where fonts come from is the program's choice: the
// programs search the file system (FontSearch), tests and fuzzing hand over
// fonts held in memory (FontsInMemory).
//
// FontSearch tries a name as it is first (a bare name in the current
// directory); only when no file of that name exists there, a bare name is
// looked for in each folder of a search path (colon-separated; the programs
// pass GLYPHSET_FONT_PATH) and then in the folder where the fonts are
// installed. A name with a "/" is taken as it is.
#ifndef FONTFILE_FONT_SEARCH_H_
#define FONTFILE_FONT_SEARCH_H_

#include <map>
#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace fontfile {

class FontOpener {
 public:
  virtual ~FontOpener() = default;
  // Opens the font file of that name into `file`. Returns 0, or the error code
  // of the failure, and then leaves `file` as it was.
  virtual int open(const std::string& name, FontFile& file) = 0;
  // Where a name is looked for, in order, for a message about a missing file.
  virtual std::vector<std::string> places(const std::string& name) const { return {name}; }
};

// The paths to try, in order. `search_path` may be null (variable unset);
// empty entries of it are skipped, and so is an empty `installed_dir`.
std::vector<std::string> font_candidates(const std::string& name, const char* search_path,
                                         const std::string& installed_dir);

// The folder the fonts are installed in: share/glyphset/fonts beside the
// folder of the program file, as the installation lays them out. Relative to
// the program, so a staged or moved installation finds its own fonts, and a
// program run from the build tree never finds installed ones. Empty when the
// program's path is not known.
std::string installed_font_dir(const std::string& program_file);

class FontSearch : public FontOpener {
 public:
  // `search_path` may be null.
  FontSearch(const char* search_path, std::string installed_dir)
      : search_path_(search_path != nullptr ? search_path : ""),
        has_search_path_(search_path != nullptr),
        installed_dir_(std::move(installed_dir)) {}

  // Opens the first candidate that exists. The error is that of the attempt
  // with the name as given, so reports read as they always did.
  int open(const std::string& name, FontFile& file) override;
  std::vector<std::string> places(const std::string& name) const override {
    return candidates(name);
  }
  std::vector<std::string> candidates(const std::string& name) const {
    return font_candidates(name, has_search_path_ ? search_path_.c_str() : nullptr, installed_dir_);
  }

 private:
  std::string search_path_;
  bool has_search_path_;
  std::string installed_dir_;
};

// Fonts held in memory under their names; any other name is missing (ENOENT).
class FontsInMemory : public FontOpener {
 public:
  void add(const std::string& name, std::vector<uint8_t> bytes) { fonts_[name] = std::move(bytes); }
  void remove(const std::string& name) { fonts_.erase(name); }
  int open(const std::string& name, FontFile& file) override;

 private:
  std::map<std::string, std::vector<uint8_t>> fonts_;
};

}  // namespace fontfile

#endif  // FONTFILE_FONT_SEARCH_H_
