// Reading a decimal number from the input text, as the numbers of the format
// statements are read.
//
// Accepted: white space (blank, tab, line feed, vertical tab, form feed) is
// skipped first; then an optional sign, decimal digits with at most one point,
// which may stand first or last ("5.", ".5"), and an optional exponent ("e" or
// "E", an optional sign, at least one digit). Not accepted, on purpose: "inf",
// "nan" and hexadecimal numbers; "0x10" reads as 0 and leaves the "x".
//
// The byte that ends the number is given back to the input. An exponent marker
// without digits after it is no part of the number: "1e>" reads 1 and gives
// back the "e" (and the sign of "1e+>") as well. Any number of digits is read;
// beyond the precision of a double they only move the decimal point.
#ifndef PLATFORM_READ_DOUBLE_H_
#define PLATFORM_READ_DOUBLE_H_

#include "platform/text_input.h"

namespace platform {

// Returns 1 with *value set when a number was read, 0 when the next byte after
// the white space cannot begin one (that byte is given back), and -1 when the
// input ends before a number begins. Values beyond the range of a double are
// infinite.
int read_double(TextInput& in, double* value);

}  // namespace platform

#endif  // PLATFORM_READ_DOUBLE_H_
