// Where the running program's file is, for the drivers, which look for the
// installed fonts beside it. Nothing below a driver asks.
#ifndef PLATFORM_PROGRAM_FILE_H_
#define PLATFORM_PROGRAM_FILE_H_

#include <string>

namespace platform {

// The absolute path of the running program's file, or "" when the system
// does not tell it.
std::string program_file();

}  // namespace platform

#endif  // PLATFORM_PROGRAM_FILE_H_
