// The title of a PDF document, as its information dictionary holds it: the
// text the header would show for the same name (GB 2312 characters and
// single bytes), given back as Unicode.
#ifndef GLYPHSET_PDF_TITLE_H_
#define GLYPHSET_PDF_TITLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "glyphset/page_header.h"

namespace glyphset {

// The code points of a header text: a single byte 32..126 as itself, any
// other single byte left out; a GB 2312 character through gb_code_points
// (the record's Unicode value, platform/gb_unicode.h), U+FFFD where that has
// none.
std::vector<uint32_t> title_code_points(const HeaderText& text,
                                        const std::vector<uint32_t>& gb_code_points);

// A PDF text string: "(...)" with "\", "(" and ")" escaped when every code
// point is printable ASCII, else "<FEFF...>", UTF-16BE after its byte-order
// mark in hexadecimal (a pair of surrogates beyond the basic plane).
std::string pdf_text_string(const std::vector<uint32_t>& code_points);

}  // namespace glyphset

#endif  // GLYPHSET_PDF_TITLE_H_
