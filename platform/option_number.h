// Numbers given in option arguments (-e5, -c-3, -c70).
#ifndef PLATFORM_OPTION_NUMBER_H_
#define PLATFORM_OPTION_NUMBER_H_

#include <cstdint>

namespace platform {

// Reads a decimal integer the way the C library's atoi reads one: leading
// white space, an optional sign, then digits up to the first other character;
// no digits give 0. The value is reduced to its low 16 bits read as signed,
// however many digits there are (70000 gives 4464, 40000 gives -25536).
int16_t option_number(const char* text);

}  // namespace platform

#endif  // PLATFORM_OPTION_NUMBER_H_
