#pragma once
// The device's language, as the game names languages (platform/device/Language.h).
// Real: LocaleLanguage; test double: FixedLanguage.
#include "platform/device/Language.h"

namespace hatch {

class SystemLanguage {
 public:
  virtual ~SystemLanguage() = default;
  virtual Language Get() const = 0;
};

}  // namespace hatch
