/*
 * Turns the text of a comma-separated table into a map from lower-cased key to translated text.
 * ParseTranslationTable walks the lines, SplitTranslationLine cuts each into cells, and CleanCell
 * unescapes and trims them. LowerKey folds the keys here and again at lookup in Localization, so
 * both sides must go through the same function to match.
 */
#include "core/TranslationTable.h"

namespace hatch {
namespace {

constexpr std::string_view kCommaEscape = "&#44;";

std::string CleanCell(std::string_view raw) {
  std::string cell;
  cell.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    // Near the end of the cell `compare` sees a shorter piece, which cannot equal the escape, so a
    // cut-off escape stays as text.
    if (raw.compare(i, kCommaEscape.size(), kCommaEscape) == 0) {
      cell.push_back(',');
      i += kCommaEscape.size();
    } else {
      cell.push_back(raw[i++]);
    }
  }
  auto trimmed = [](char c) { return c == '"' || c == '\r' || c == '\n'; };
  size_t begin = 0, end = cell.size();
  while (begin < end && trimmed(cell[begin])) ++begin;
  while (end > begin && trimmed(cell[end - 1])) --end;
  return cell.substr(begin, end - begin);
}

// Where capitals and small letters alternate, `c | 1` serves blocks with even capitals (0x100 to
// 0x101), and the odd test serves blocks with odd ones (0x139 to 0x13A). The 0x130 case must come
// before the range containing it, which would give 0x131.
uint32_t LowerCodePoint(uint32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';  // dotted capital I
  if (c >= 0x100 && c <= 0x137) return c | 1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
    return c | 1;
  if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return c | 1;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // fullwidth Latin
  return c;
}

// Writes at most three bytes, enough because LowerKey decodes nothing above 0xFFFF.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string LowerKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(key[i]); };
  const auto continuation = [&](size_t i) { return i < key.size() && (byte(i) & 0xC0) == 0x80; };
  for (size_t i = 0; i < key.size();) {
    const unsigned char b = byte(i);
    if (b < 0x80) {
      out.push_back(static_cast<char>(LowerCodePoint(b)));
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && continuation(i + 1)) {
      // Bytes D0 96 decode to 0x416, become 0x436 and are written as D0 B6. The result can be
      // shorter than the input: 0x130 takes two bytes, its 'i' one.
      AppendUtf8(out, LowerCodePoint((uint32_t(b & 0x1F) << 6) | (byte(i + 1) & 0x3F)));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
      const uint32_t c =
          (uint32_t(b & 0x0F) << 12) | (uint32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) {
        out.append(key.substr(i, 3));  // overlong or surrogate: not ours to change
      } else {
        AppendUtf8(out, LowerCodePoint(c));
      }
      i += 3;
    } else {
      out.push_back(static_cast<char>(b));  // 4-byte sequences and invalid bytes as they are
      ++i;
    }
  }
  return out;
}

std::vector<std::string> SplitTranslationLine(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  // A line with n commas gives n + 1 cells, so an empty line still gives one empty cell.
  while (true) {
    const size_t comma = line.find(',', start);
    cells.push_back(CleanCell(line.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

TranslationWords ParseTranslationTable(std::string_view table, size_t keyColumn,
                                       size_t textColumn) {
  TranslationWords words;
  size_t lineStart = table.find('\n');  // the header is not read
  // Without a line feed there is only a header, and the map stays empty.
  if (lineStart == std::string_view::npos) return words;
  ++lineStart;
  while (true) {
    const size_t end = table.find('\n', lineStart);
    const std::string_view line = table.substr(
        lineStart, end == std::string_view::npos ? std::string_view::npos : end - lineStart);
    std::vector<std::string> cells = SplitTranslationLine(line);
    if (textColumn >= cells.size() || keyColumn >= cells.size()) break;
    // LowerKey builds its own string before the text cell is moved from, so the two columns may be
    // the same.
    words.insert_or_assign(LowerKey(cells[keyColumn]), std::move(cells[textColumn]));
    if (end == std::string_view::npos) break;
    lineStart = end + 1;
  }
  return words;
}

}  // namespace hatch
