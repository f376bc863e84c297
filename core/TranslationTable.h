#pragma once
// The translation table format, as read:
// - lines split at LF; the first line is a header and is not read;
// - cells split at commas; in each cell "&#44;" becomes a comma, then '"', CR and LF are
//   trimmed from both ends; there is no other quoting;
// - the key is the cell in `keyColumn`, the text the cell in `textColumn`;
// - a line with no cell `textColumn` stops the reading: it and every later line are
//   ignored (so a blank line ends the table);
// - keys are stored lower-cased (LowerKey); a later line replaces an earlier same key.
// Any bytes are accepted: invalid UTF-8 is kept as it is, nothing throws.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hatch {

using TranslationWords = std::unordered_map<std::string, std::string>;

// One line's cells, escaped and trimmed.
std::vector<std::string> SplitTranslationLine(std::string_view line);

// textColumn is at least keyColumn; any pair of columns is accepted.
TranslationWords ParseTranslationTable(std::string_view table, size_t keyColumn, size_t textColumn);

// Lower-cases letters of the Latin, Greek and Cyrillic scripts (UTF-8), leaving every other
// byte as it is, invalid sequences included: the case-insensitive match of keys.
std::string LowerKey(std::string_view key);

}  // namespace hatch
