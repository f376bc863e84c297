#pragma once
#include <string_view>

namespace hatch {

// The next code point of `text` from `pos`, which moves past it. Malformed bytes read as
// U+FFFD, one byte each, so a broken string still shows everything else.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace hatch
