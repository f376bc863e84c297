/*
 * Maps between the Language enum and text with two tables: one row per language with its name and
 * code, and a list of other spellings. ParseLanguage lowercases its input once, then tries looser
 * and looser matches: the whole name, the whole alias, then the part before the first separator as
 * a code and as an alias. What matches nothing is Unknown.
 */
#include "platform/device/Language.h"

#include <cctype>
#include <string>

namespace hatch {
namespace {

struct Info {
  Language language;
  std::string_view name;
  std::string_view code;  // ISO 639-1 (or -2 where there is none)
};

// Names are lowercased when compared, but codes are not, so a code must be written in lower case
// here.
constexpr Info kLanguages[] = {
    {Language::Unknown, "Unknown", ""},
    {Language::Afrikaans, "Afrikaans", "af"},
    {Language::Arabic, "Arabic", "ar"},
    {Language::Basque, "Basque", "eu"},
    {Language::Belarusian, "Belarusian", "be"},
    {Language::Bulgarian, "Bulgarian", "bg"},
    {Language::Catalan, "Catalan", "ca"},
    {Language::Chinese, "Chinese", "zh"},
    {Language::Czech, "Czech", "cs"},
    {Language::Danish, "Danish", "da"},
    {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"},
    {Language::Estonian, "Estonian", "et"},
    {Language::Faroese, "Faroese", "fo"},
    {Language::Finnish, "Finnish", "fi"},
    {Language::French, "French", "fr"},
    {Language::German, "German", "de"},
    {Language::Greek, "Greek", "el"},
    {Language::Hebrew, "Hebrew", "he"},
    {Language::Hindi, "Hindi", "hi"},
    {Language::Hungarian, "Hungarian", "hu"},
    {Language::Icelandic, "Icelandic", "is"},
    {Language::Indonesian, "Indonesian", "id"},
    {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"},
    {Language::Korean, "Korean", "ko"},
    {Language::Latvian, "Latvian", "lv"},
    {Language::Lithuanian, "Lithuanian", "lt"},
    {Language::Norwegian, "Norwegian", "no"},
    {Language::Polish, "Polish", "pl"},
    {Language::Portuguese, "Portuguese", "pt"},
    {Language::Romanian, "Romanian", "ro"},
    {Language::Russian, "Russian", "ru"},
    {Language::SerboCroatian, "SerboCroatian", "sh"},
    {Language::Slovak, "Slovak", "sk"},
    {Language::Slovenian, "Slovenian", "sl"},
    {Language::Spanish, "Spanish", "es"},
    {Language::Swedish, "Swedish", "sv"},
    {Language::Thai, "Thai", "th"},
    {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"},
    {Language::Vietnamese, "Vietnamese", "vi"},
};

// Other codes and names that mean one of the languages above.
constexpr struct {
  // Compared as it stands with lowercased input, so it must be lower case too.
  std::string_view alias;
  Language language;
} kAliases[] = {
    {"chinesesimplified", Language::Chinese},
    {"chinesetraditional", Language::Chinese},
    {"zh-hans", Language::Chinese},
    {"zh-hant", Language::Chinese},
    {"nb", Language::Norwegian},
    {"nn", Language::Norwegian},
    {"iw", Language::Hebrew},
    {"in", Language::Indonesian},
    {"sr", Language::SerboCroatian},
    {"hr", Language::SerboCroatian},
    {"bs", Language::SerboCroatian},
    {"zho", Language::Chinese},
    {"chi", Language::Chinese},
    {"cmn", Language::Chinese},
    {"yue", Language::Chinese},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a non-ASCII byte is negative
  // where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Scans the table by value, so the order of rows need not follow the enum. The returned view
// points at a string literal and stays valid.
std::string_view LanguageName(Language language) {
  for (const Info& info : kLanguages)
    if (info.language == language) return info.name;
  return "Unknown";
}

Language ParseLanguage(std::string_view text) {
  const std::string lower = Lower(text);
  // "C.UTF-8" arrives as "c.utf-8" and is caught by the "c." test.
  if (lower.empty() || lower == "c" || lower == "posix" || lower.starts_with("c."))
    return Language::Unknown;
  for (const Info& info : kLanguages)
    if (Lower(info.name) == lower) return info.language;
  // Aliases holding a separator, such as "zh-hans", can match only here, before the text is cut.
  for (const auto& a : kAliases)
    if (a.alias == lower) return a.language;
  // A locale: language code up to the first '_', '-', '.' or '@'.
  const std::string code = lower.substr(0, lower.find_first_of("_-.@"));
  // "de_DE@euro" has been cut to "de" and gives German; text without a separator is kept whole.
  // The empty check keeps text that starts with a separator from matching the row of Unknown.
  for (const Info& info : kLanguages)
    if (!info.code.empty() && info.code == code) return info.language;
  // Regional codes land here: "nb_NO" is cut to "nb", which no row has as its code, and gives
  // Norwegian.
  for (const auto& a : kAliases)
    if (a.alias == code) return a.language;
  return Language::Unknown;
}

}  // namespace hatch
