// Which Unicode character each GB 2312 code stands for, as the record of a
// full font file. The C library's iconv converts the code's two EUC-CN bytes,
// so the table follows the system's own GB 2312 mapping.
//
//   record = (lead - 0xA1) * 94 + (trail - 0xA1)
//   lead 0xA1..0xF7, trail 0xA1..0xFE  ->  records 0..8177
#ifndef PLATFORM_GB_UNICODE_H_
#define PLATFORM_GB_UNICODE_H_

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The Unicode code point of every record of a full file, 0 where GB 2312
// assigns no character. Nothing comes back, with errno set, when this C
// library cannot convert from GB 2312 at all.
std::optional<std::vector<uint32_t>> gb2312_code_points();

}  // namespace platform

#endif  // PLATFORM_GB_UNICODE_H_
