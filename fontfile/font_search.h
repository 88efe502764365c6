// Finding a font file by name. A name is tried as it is first (a bare name in
// the current directory); only when no file of that name exists there, a bare
// name is looked for in each folder of GLYPHSET_FONT_PATH (colon-separated)
// and then in the folder where the fonts are installed beside the program. A name with a "/" is
// taken as it is.
#ifndef FONTFILE_FONT_SEARCH_H_
#define FONTFILE_FONT_SEARCH_H_

#include <string>
#include <vector>

#include "fontfile/fontfile.h"

namespace fontfile {

// The paths to try, in order. `search_path` may be null (variable unset);
// empty entries of it are skipped, and so is an empty `installed_dir`.
std::vector<std::string> font_candidates(const std::string& name, const char* search_path,
                                         const std::string& installed_dir);

// The folder the fonts are installed in: share/glyphset/fonts beside the
// folder of the running program, as the installation lays them out.
std::string installed_font_dir();

// Opens the first candidate that exists. On failure returns false with errno
// from the attempt with the name as given, so reports read as they always did.
bool open_font(FontFile& file, const std::string& name);

}  // namespace fontfile

#endif  // FONTFILE_FONT_SEARCH_H_
