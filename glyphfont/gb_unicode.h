// Which Unicode character each record of a full font file stands for. A
// record is a GB 2312 code (lead, trail); the C library's iconv converts its
// two EUC-CN bytes, so the table follows the system's own GB 2312 mapping.
//
//   record = (lead - 0xA1) * 94 + (trail - 0xA1)
//   lead 0xA1..0xF7, trail 0xA1..0xFE  ->  records 0..8177
#ifndef GLYPHFONT_GB_UNICODE_H_
#define GLYPHFONT_GB_UNICODE_H_

#include <cstdint>
#include <vector>

#include "platform/gb_unicode.h"

namespace glyphfont {

// The Unicode code point of every record of a full file (platform/, where
// glyphset's PDF writer reads it too).
using platform::gb2312_code_points;

// The code points that stand for the same GB 2312 character as the one
// iconv gives, the iconv one first. Mappings of GB 2312 differ on a few
// symbols (A1AA is U+2015 or U+2014, A1A4 U+30FB or U+00B7), and a font
// may have only the other one.
std::vector<uint32_t> code_points_for(uint32_t code_point);

}  // namespace glyphfont

#endif  // GLYPHFONT_GB_UNICODE_H_
