#pragma once
// The game's language names: the names the translation table's header and the
// Localization's `languages` list use ("English", "Russian", ..., "Chinese").
// Every Chinese variant is Chinese; a language we do not know is Unknown.
#include <optional>
#include <string_view>

namespace hatch {

enum class Language {
  Unknown,
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// "English", "Chinese", "Unknown", ...
std::string_view LanguageName(Language language);
// Accepts a name ("Russian", case-insensitive; "ChineseSimplified" and
// "ChineseTraditional" give Chinese), an ISO 639 code ("ru", "zh", "pt") or a POSIX locale
// ("ru_RU.UTF-8", "zh_TW", "pt-BR", "de_DE@euro"). "C"/"POSIX"/"" give Unknown.
Language ParseLanguage(std::string_view text);

}  // namespace hatch
