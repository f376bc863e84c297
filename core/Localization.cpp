#include "core/Localization.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace hatch {

Localization* Localization::instance_ = nullptr;
std::function<Localization*()> Localization::finder;

std::vector<Language> Localization::DefaultLanguages() {
  return {Language::English,  Language::Russian, Language::Spanish, Language::Portuguese,
          Language::German,   Language::French,  Language::Italian, Language::Turkish,
          Language::Japanese, Language::Chinese};
}

Language Localization::ChosenLanguage() const {
  return test ? testLanguage : Device::Current().language->Get();
}

int Localization::TextColumn() const {
  const Language language = ChosenLanguage();
  auto it = std::find(languages.begin(), languages.end(), language);
  const int index = it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
  return std::max(offset + index, offset);
}

void Localization::InitialiseFromText(std::string_view table) {
  words.clear();
  if (offset < 0) return;  // no key column: nothing can be looked up
  words =
      ParseTranslationTable(table, static_cast<size_t>(offset), static_cast<size_t>(TextColumn()));
}

void Localization::Initialise() {
  std::optional<std::string> table = Device::Current().textAssets->Read(translation);
  if (!table) {
    words.clear();
    Log::Warning("Translation table " + translation + " is missing");
    return;
  }
  InitialiseFromText(*table);
}

void Localization::Awake() {
  if (instance_) return;
  instance_ = this;
  Initialise();
}

std::string Localization::Translate(std::string_view key) {
  if (!instance_) {
    Localization* found = finder ? finder() : nullptr;
    if (!found) {
      static Localization fallback;
      found = &fallback;
    }
    instance_ = found;
    found->Initialise();
  }
  auto it = instance_->words.find(LowerKey(key));
  if (it != instance_->words.end() && !it->second.empty()) return it->second;
  Log::Warning("No translation: " + std::string(key));
  return std::string(key);
}

void Localization::TranslateLabel(std::string_view tag, std::string& text) {
  if (tag == kIgnoreTag) return;
  text = Translate(text);
}

}  // namespace hatch
