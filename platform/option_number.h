// Numbers given in option arguments (-e5, -c-3, -c70).
#ifndef PLATFORM_OPTION_NUMBER_H_
#define PLATFORM_OPTION_NUMBER_H_

#include <cstdint>

namespace platform {

// Reads a decimal integer the way the C library's atoi reads one: leading
// white space, an optional sign, then digits up to the first other character;
// no digits give 0. A value outside the signed 16-bit range is held at its
// end, however many digits it has: 40000 and 70000 give 32767, -99999 gives
// -32768; leading zeros count for nothing (000005 is 5).
int16_t option_number(const char* text);

}  // namespace platform

#endif  // PLATFORM_OPTION_NUMBER_H_
