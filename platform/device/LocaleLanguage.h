#pragma once
#include <string>
#include <string_view>

#include "platform/device/SystemLanguage.h"

namespace hatch {

// Real: the locale environment in POSIX order of precedence, LC_ALL, then LC_MESSAGES,
// then LANG (the first one that is set and not empty). `--lang CODE` sets an override,
// which wins when it names a language ("ru", "Russian", "zh_TW", ...).
class LocaleLanguage final : public SystemLanguage {
 public:
  LocaleLanguage() = default;
  explicit LocaleLanguage(std::string_view overrideText) : override_(overrideText) {}
  Language Get() const override;
  void SetOverride(std::string_view text) { override_ = std::string(text); }

 private:
  std::string override_;
};

}  // namespace hatch
