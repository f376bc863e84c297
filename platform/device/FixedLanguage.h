/*
 * Answers with the language last given to the constructor or Set, so a test does not depend on the
 * machine's locale.
 */
#pragma once
#include "platform/device/SystemLanguage.h"

namespace hatch {

// Test double.
class FixedLanguage final : public SystemLanguage {
 public:
  explicit FixedLanguage(Language language = Language::English) : language_(language) {}
  Language Get() const override { return language_; }
  void Set(Language language) { language_ = language; }

 private:
  Language language_;
};

}  // namespace hatch
