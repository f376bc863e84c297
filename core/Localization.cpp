/*
 * Loads one column of the translation table into `words` and answers key lookups from it.
 * TextColumn picks the column for the chosen language, Initialise fills `words`, and Translate
 * reads them through the shared `instance_`. Whichever of Awake and Translate runs first claims
 * that instance and loads its table, so the other finds it ready. A later change of `offset`,
 * `languages` or device language shows only after Initialise runs again.
 */
#include "core/Localization.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/WorldText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"

namespace hatch {

// Languages are authored by name ("English", "Russian", ...).
template <>
const EnumInfo& EnumNames<Language>() {
  static const EnumInfo info = [] {
    EnumInfo names{"hatch::Language", false, {}};
    // Relies on the enumerators running from 0 without gaps up to Vietnamese; a language added
    // after it gets no authored name until this bound moves.
    for (int v = 0; v <= static_cast<int>(Language::Vietnamese); ++v)
      names.values.emplace_back(std::string(LanguageName(static_cast<Language>(v))), v);
    return names;
  }();
  return info;
}

HATCH_REGISTER(Localization, [](auto& f) {
  f("translation", &Localization::translation, AssetName::File);
  f("offset", &Localization::offset);
  f("languages", &Localization::languages);
  f("test", &Localization::test);
  f("testLanguage", &Localization::testLanguage);
})

Ref<Localization> Localization::instance_;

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
  // With offset 1, French at index 5 reads column 6; an unlisted language (-1) reads column 1. A
  // sum that would overflow int falls back to the key column.
  return index > 0 && offset > std::numeric_limits<int>::max() - index
             ? offset
             : offset + std::max(index, 0);
}

void Localization::InitialiseFromText(std::string_view table) {
  // Cleared before the offset check, so a table that cannot be used leaves no words from an
  // earlier load.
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
  if (!instance_) {
    instance_ = this;
    Initialise();
  }
  Scene& scene = gameObject().scene();
  for (Label* label : scene.FindObjectsOfType<Label>(true))
    TranslateLabel(label->gameObject().tag, label->text);
  for (WorldText* label : scene.FindObjectsOfType<WorldText>(true))
    TranslateLabel(label->gameObject().tag, label->text);
}

std::string Localization::Translate(std::string_view key) {
  if (!instance_) {
    Scene* scene = Scene::CurrentOrNull();
    if (Localization* found = scene ? scene->FindObjectOfType<Localization>(true) : nullptr) {
      instance_ = found;
      // Its Awake may not have run yet; when it does, it sees `instance_` set and skips loading.
      found->Initialise();
    }
  }
  if (instance_) {
    const TranslationWords& words = instance_->words;
    auto it = words.find(LowerKey(key));
    // An empty cell counts as untranslated, so the key is shown instead of a blank.
    if (it != words.end() && !it->second.empty()) return it->second;
  }
  Log::Warning("No translation: " + std::string(key));
  return std::string(key);
}

void Localization::TranslateLabel(std::string_view tag, std::string& text) {
  if (tag == kIgnoreTag) return;
  text = Translate(text);
}

}  // namespace hatch
