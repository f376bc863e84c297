#pragma once
// `Localization`: interface texts in the player's language.
//
// The text written in the interface (or passed by code) is the key, matched without
// regard to case, in the comma-separated table `translation` (core/TranslationTable.h).
// Language i of `languages` has its texts in column `offset` + i; the first listed
// language is the one the keys are written in, and an unlisted language gets that column.
//
// Wiring still to do (needs UI labels, platform/ui):
//   the scene's localisation component, in its creation hook, calls
//       loc.Awake();                                       // becomes the instance, reads the table
//       for each Label in the scene, inactive ones included:
//           Localization::TranslateLabel(label.gameObject().tag(), label.text);
//   and sets Localization::finder so that Translate() before Awake() finds it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TranslationTable.h"
#include "platform/device/Language.h"

namespace hatch {

class Localization {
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

  // Algorithm 1: reads `translation` through Device::Current().textAssets (a missing table
  // logs a warning and leaves `words` empty).
  void Initialise();
  // Algorithm 1 on table text given directly (tests, tools).
  void InitialiseFromText(std::string_view table);
  // testLanguage when `test`, else the device's language (every Chinese variant is Chinese).
  Language ChosenLanguage() const;
  // max(offset + index of the language, offset); -1 index for an unlisted language.
  int TextColumn() const;

  // Algorithm 2's first half: becomes the instance if none is in use, and initialises.
  void Awake();

  // The one in use, or null. Set by Awake or Translate; SetInstance(nullptr) forgets it
  // (tests).
  static Localization* instance() { return instance_; }
  static void SetInstance(Localization* localization) { instance_ = localization; }
  // Finds the scene's Localization when Translate runs before any Awake. Unset, Translate
  // falls back to a process-wide default one on the shipped table.
  static std::function<Localization*()> finder;

  // The text for `key`, or `key` itself with the warning "No translation: " + key.
  static std::string Translate(std::string_view key);
  // The label pass of Algorithm 2 for one label: labels tagged "IgnoreTranslate" keep
  // their text; every other label's text becomes Translate(text).
  static void TranslateLabel(std::string_view tag, std::string& text);

 private:
  static Localization* instance_;
};

// `L10n.T(key)`: shorthand for Localization::Translate(key).
struct L10n {
  static std::string T(std::string_view key) { return Localization::Translate(key); }
};

}  // namespace hatch
