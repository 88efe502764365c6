// GB 2312 and Unicode: which character each GB 2312 code stands for, and the
// way back. A code is counted as the record of a full font file:
//
//   record = (lead - 0xA1) * 94 + (trail - 0xA1)
//   lead 0xA1..0xF7, trail 0xA1..0xFE  ->  records 0..8177
//
// The table follows the GB2312 converter of the GNU C library, and is kept in
// the sources (gb2312_table.inc, made by gb2312_table_maker) so that it does
// not change with the machine the programs run on.
#ifndef PLATFORM_GB_UNICODE_H_
#define PLATFORM_GB_UNICODE_H_

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

constexpr int kGb2312Records = 87 * 94;  // 8178

// The code point of a record, 0 where GB 2312 assigns no character or the
// record lies outside 0..8177.
uint32_t gb2312_code_point(int record);

// The record that stands for a code point, -1 when GB 2312 lacks it. Besides
// the code points gb2312_code_point gives, U+00B7 is read as 0xA1A4 (U+30FB)
// and U+2014 as 0xA1AA (U+2015): GBK and GB 18030 write those two codes with
// the same bytes, and texts hold these forms far more often.
int gb2312_record_for(uint32_t code_point);

// The code point of every record of a full file, 0 where GB 2312 assigns no
// character. Always there; the optional stays for its callers.
std::optional<std::vector<uint32_t>> gb2312_code_points();

}  // namespace platform

#endif  // PLATFORM_GB_UNICODE_H_
