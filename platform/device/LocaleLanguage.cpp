/*
 * Works out the language afresh on each call; an override that names no language falls through to
 * the environment.
 */
#include <cstdlib>

#include "platform/device/LocaleLanguage.h"

namespace hatch {

Language LocaleLanguage::Get() const {
  if (!override_.empty()) {
    Language forced = ParseLanguage(override_);
    if (forced != Language::Unknown) return forced;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even if it parses to Unknown: LC_ALL=C hides
    // LANG=ru_RU.
    if (value && value[0]) return ParseLanguage(value);
  }
  return Language::Unknown;
}

}  // namespace hatch
