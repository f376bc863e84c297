/*
 * Splits tagged text into styled runs in one pass from left to right. Run offers each bracketed
 * piece to Apply, which changes the open styles or adds a sprite run; whatever Apply refuses goes
 * through Append as plain text. Output elements and tag stacks are reused, so the count of used
 * runs, not the list's size, marks the end until Run trims the list.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace hatch {
namespace {

std::optional<int> ParseIndex(std::string_view s) {
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole string must be digits: "3x" and the empty string are refused, as is a negative
  // number.
  if (error != std::errc() || end != s.data() + s.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<float> ParseSize(std::string_view s) {
  float value = 0.f;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (error != std::errc() || end != s.data() + s.size() || !(value > 0.f)) return std::nullopt;
  return value;
}

std::optional<Color> ParseHexColor(std::string_view s) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  // Takes two hex digits per channel: "#FF8000" gives 1, about 0.502 and 0, and alpha stays 1 when
  // only six digits are given.
  for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(s.data() + i, s.data() + i + 2, value, 16);
    if (error != std::errc() || end != s.data() + i + 2) return std::nullopt;
    channels[c] = static_cast<float>(value) / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The open tags' values, kept between parses so that nesting allocates only once.
struct TagStacks {
  std::vector<Color> colors;
  std::vector<float> sizes;
};

class Parser {
 public:
  Parser(const TextStyle& base, std::vector<TextRun>& runs, TagStacks& stacks)
      : base_(base), runs_(runs), colors_(stacks.colors), sizes_(stacks.sizes) {
    // The stacks are shared between parses, and a text may have ended with tags still open.
    colors_.clear();
    sizes_.clear();
  }

  void Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
      if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
      // Only one byte is taken after a refused tag, so a tag inside it still counts: in "<<b>x"
      // the first bracket stays as text and "<b>" applies. The bytes of a UTF-8 character land in
      // the same run because no style changes between them.
      Append(text.substr(i, 1));
      ++i;
    }
    // Drops runs left over from a longer earlier text.
    runs_.resize(used_);
  }

 private:
  TextStyle Current() const {
    TextStyle s = base_;
    // The innermost open tag wins; colour and size have separate stacks, so their closing tags may
    // cross.
    if (!colors_.empty()) s.color = colors_.back();
    if (!sizes_.empty()) s.size = sizes_.back();
    s.bold = bold_ > 0;
    return s;
  }

  // The next run, in an element the list already holds when it can (its text keeps its
  // capacity).
  TextRun& Open(int sprite, const TextStyle& style) {
    if (used_ == runs_.size()) runs_.emplace_back();
    TextRun& run = runs_[used_++];
    run.text.clear();
    run.sprite = sprite;
    run.style = style;
    return run;
  }

  void Append(std::string_view text) {
    const TextStyle style = Current();
    TextRun* last = used_ > 0 ? &runs_[used_ - 1] : nullptr;
    // A sprite run never takes text, so text after an icon starts a new run even in the same
    // style.
    if (!last || last->isSprite() || !(last->style == style)) last = &Open(-1, style);
    last->text.append(text);
  }

  // Applies a known, well-formed tag; false leaves it as text.
  bool Apply(std::string_view tag) {
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      // Needs the exact name followed by an equals sign, so "colorful=1" is not taken for a
      // colour.
      if (tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=')
        return tag.substr(name.size() + 1);
      return std::nullopt;
    };
    if (auto v = value("sprite")) {
      const std::optional<int> index = ParseIndex(*v);
      if (!index) return false;
      Open(*index, Current());
      return true;
    }
    if (auto v = value("color")) {
      const std::optional<Color> c = ParseHexColor(*v);
      if (!c) return false;
      // The label's own alpha still applies, so fading a label fades its tagged parts.
      colors_.push_back({c->r, c->g, c->b, c->a * base_.color.a});
      return true;
    }
    if (auto v = value("size")) {
      const std::optional<float> s = ParseSize(*v);
      if (!s) return false;
      sizes_.push_back(*s);
      return true;
    }
    if (tag == "b") return ++bold_, true;
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    // With no bold tag open this is false before the decrement, so the count never goes below
    // zero.
    if (tag == "/b") return bold_ > 0 && (--bold_, true);
    return false;
  }

  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<TextRun>& runs_;
  std::size_t used_ = 0;
  std::vector<Color>& colors_;
  std::vector<float>& sizes_;
  int bold_ = 0;
};

}  // namespace

void ParseRichText(std::string_view text, const TextStyle& base, std::vector<TextRun>& out) {
  thread_local TagStacks stacks;
  Parser(base, out, stacks).Run(text);
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  ParseRichText(text, base, runs);
  return runs;
}

}  // namespace hatch
