#pragma once
// `Localization`: interface texts in the player's language.
//
// The text written in the interface (or passed by code) is the key, matched without
// regard to case, in the comma-separated table `translation` (core/TranslationTable.h).
// Language i of `languages` has its texts in column `offset` + i; the first listed
// language is the one the keys are written in, and an unlisted language gets that column.
// The scene's Localization translates every label of the scene, UI labels and 3D text
// labels alike, when it wakes.
#include <string>
#include <string_view>
#include <vector>

#include "core/TranslationTable.h"
#include "platform/device/Language.h"
#include "platform/scene/Component.h"

namespace hatch {

class Localization : public Component {
  HATCH_COMPONENT(Localization, Component)

 public:
  static constexpr std::string_view kIgnoreTag = "IgnoreTranslate";
  static constexpr std::string_view kDefaultTable = "l10n/translation.csv";
  // The column order of the shipped assets/l10n/translation.csv.
  static std::vector<Language> DefaultLanguages();

  // Authored members.
  std::string translation = std::string(kDefaultTable);  // text asset, path under assets/
  int offset = 1;                                        // column of the keys
  std::vector<Language> languages = DefaultLanguages();
  bool test = false;
  Language testLanguage = Language::English;
  // Built by Initialise: lower-cased key -> text.
  TranslationWords words;

  // Reads `translation` through Device::Current().textAssets (a missing table
  // logs a warning and leaves `words` empty).
  void Initialise();
  // The same on table text given directly (tests, tools).
  void InitialiseFromText(std::string_view table);
  // testLanguage when `test`, else the device's language (every Chinese variant is Chinese).
  Language ChosenLanguage() const;
  // max(offset + index of the language, offset); -1 index for an unlisted language.
  int TextColumn() const;

  // Becomes the instance if none is in use (and initialises), then translates every label
  // and WorldText of the scene, inactive ones included.
  void Awake() override;

  // The one in use, or null. Set by Awake or Translate; reads null once it is destroyed
  // (even one that never woke); SetInstance(nullptr) forgets it (tests).
  static Localization* instance() { return instance_.get(); }
  static void SetInstance(Localization* localization) { instance_ = localization; }

  // The text for `key`, or `key` itself with the warning "No translation: " + key. With
  // no instance in use, the scene's Localization (inactive ones too) becomes it.
  static std::string Translate(std::string_view key);
  // The label pass for one label: labels tagged "IgnoreTranslate" keep their text; every
  // other label's text becomes Translate(text).
  static void TranslateLabel(std::string_view tag, std::string& text);

 private:
  static Ref<Localization> instance_;
};

// `L10n.T(key)`: shorthand for Localization::Translate(key).
struct L10n {
  static std::string T(std::string_view key) { return Localization::Translate(key); }
};

}  // namespace hatch
