// Pieces of PDF syntax that the PDF document is made of, as pure functions:
// numbers, dates and the ToUnicode character map of a font.
#ifndef GLYPHSET_PDF_SYNTAX_H_
#define GLYPHSET_PDF_SYNTAX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glyphset {

// Longest text format_pdf_number can produce.
constexpr std::size_t kMaxPdfNumberText = 40;
// Numbers beyond this magnitude are written as this magnitude: the largest
// real a PDF 1.4 reader must take. Only absurd statements reach it (a page is
// at most 14400 points), and larger values crash some readers: Ghostscript
// 10 on a glyph 3e9 points wide.
constexpr double kMaxPdfNumber = 32767;

// A real number as PDF reads it: rounded to `digits` significant digits
// (1..17), always in plain notation, since PDF has no exponent form; trailing
// zeros after the point, and then a trailing point, are dropped. With six
// digits the value is the one the PostScript document writes with "%g", so
// both documents hand their interpreters the same numbers. Infinities and
// magnitudes above kMaxPdfNumber come out as +-kMaxPdfNumber, NaN as 0, and
// magnitudes below 5e-16 as 0. Returns the length written
// into out (no NUL).
std::size_t format_pdf_number(double v, char* out, int digits = 6);
std::string format_pdf_number(double v, int digits = 6);

// Longest text of one byte in a literal string: "\\ddd".
constexpr std::size_t kMaxPdfStringByte = 4;

// One byte as it is written inside a literal string "(...)", so that every
// reader reads that byte back: "\\(", "\\)" and "\\\\" for the delimiters
// and the backslash, "\\n" and "\\r" for the two line ends (a reader takes a
// raw CR, LF or CR LF in a string for one line feed, and Ghostscript draws
// only the first of two raw line feeds), "\\ddd" in octal for every other
// byte below 32, and every other byte as it is. Returns the length written
// into out (no NUL).
std::size_t pdf_string_byte(int byte, char* out);
// The bytes of a text, each as pdf_string_byte writes it.
std::string pdf_string_text(const std::string& text);

// A date as the document information dictionary holds it, in universal time:
// "D:YYYYMMDDHHmmSSZ" for the second `seconds` after 1970-01-01 00:00:00.
// Seconds before 1970 give 1970's first second, seconds after 9999 its last.
std::string pdf_date(int64_t seconds);

// The ToUnicode CMap of a simple font with one-byte codes: code i stands for
// code_points[i] (at most 256 codes); a code point of 0 maps nothing.
std::string to_unicode_cmap(const std::vector<uint32_t>& code_points);

}  // namespace glyphset

#endif  // GLYPHSET_PDF_SYNTAX_H_
