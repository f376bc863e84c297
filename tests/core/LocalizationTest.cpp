/*
 * Covers the translation table from raw bytes to translated labels: choosing a column, splitting
 * and unescaping lines, case-insensitive lookup and the pass over a scene's labels. Most tests
 * parse a table given as text and force the language, while those about waking and lookup supply
 * both through a device scope. Lookups go through one static instance, which the fixture clears
 * before and after each test and which a test sets itself or lets the component claim. A lookup
 * without a result returns the key and logs a warning, so the log is part of what is checked.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/device/Device.h"
#include "platform/device/FixedLanguage.h"
#include "platform/device/MemoryTextAssets.h"
#include "platform/log/Log.h"
#include "platform/render/WorldText.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Label.h"

namespace hatch {
namespace {

// Column 0 is a note, column 1 holds the English text that doubles as the key, and the other
// languages follow. The rows plant one special case each: an escaped comma with quotes and a
// carriage return, an empty cell, and a second line for the key Level.
constexpr const char* kTable =
    "Note,English,Russian,German\n"
    "badge,Level,Уровень,Stufe\n"
    "hud,World #,Мир #,Welt #\n"
    "comma,\"Yes&#44; please\",Да&#44; пожалуйста,\"Ja&#44; bitte\"\r\n"
    "empty,Empty,,Leer\n"
    "dup,Level,Уровень!,Stufe!\n";

class LocalizationTest : public ::testing::Test {
 protected:
  // The instance is static and would otherwise carry over between tests. The destructor clears it
  // while the runtime, a member, still exists.
  LocalizationTest() { Localization::SetInstance(nullptr); }
  ~LocalizationTest() override { Localization::SetInstance(nullptr); }
  static Localization& Add() {
    return *GameObject::Create("localization")->AddComponent<Localization>();
  }
  // The component has already woken inside Add, before its languages were set, so the table has to
  // be read explicitly afterwards. The test flag makes testLanguage count instead of the device's
  // language.
  Localization* Make(Language language, std::string_view table = kTable) {
    Localization& loc = Add();
    loc.languages = {Language::English, Language::Russian, Language::German};
    loc.test = true;
    loc.testLanguage = language;
    loc.InitialiseFromText(table);
    return &loc;
  }
  Runtime rt;
  LogCapture log;
};

// The column is the position in the list plus one, to step over the note: German at position 2
// gives 3. A language not in the list gets column 1, the English one.
TEST_F(LocalizationTest, ColumnRule) {
  const struct {
    Language language;
    int column;
  } rows[] = {{Language::English, 1},
              {Language::Russian, 2},
              {Language::German, 3},
              {Language::Japanese, 1},
              {Language::Unknown, 1}};
  for (const auto& row : rows) {
    Localization& loc = Add();
    loc.languages = {Language::English, Language::Russian, Language::German};
    loc.test = true;
    loc.testLanguage = row.language;
    EXPECT_EQ(loc.TextColumn(), row.column) << LanguageName(row.language);
  }
}

TEST_F(LocalizationTest, EdgeCasesOfPart15) {
  Localization* ru = Make(Language::Russian);
  Localization::SetInstance(ru);
  const struct {
    const char* key;
    const char* expected;
  } rows[] = {
      {"Level", "Уровень!"},  // a later line with the same key replaces
      {"level", "Уровень!"},  // case-insensitive
      {"LEVEL", "Уровень!"},
      {"World #", "Мир #"},
      {"Yes, please", "Да, пожалуйста"},  // escape, not a split; quotes and CR trimmed
      {"Empty", "Empty"},                 // an empty text: the key itself
      {"Nope", "Nope"},                   // missing: the key itself
  };
  for (const auto& row : rows) EXPECT_EQ(L10n::T(row.key), row.expected) << row.key;
  // The returned text alone cannot show that a lookup failed, as it equals the key. The warning
  // can, and it must be absent for a key that was found.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No translation: Empty"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No translation: Nope"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "No translation: Level"));
}

// The keys are asked for in lower case on purpose. A failed lookup would return them unchanged, so
// the capitals prove that the text came from the table.
TEST_F(LocalizationTest, UnlistedLanguageGetsTheKeyColumnAsWritten) {
  Localization* ja = Make(Language::Japanese);
  Localization::SetInstance(ja);
  EXPECT_EQ(L10n::T("level"), "Level");
  EXPECT_EQ(L10n::T("world #"), "World #");
  EXPECT_EQ(L10n::T("yes, please"), "Yes, please");
}

// German needs four cells, and the line for Two has three. Reading stops there for good, so the
// complete line for Three is not picked up either and one word remains.
TEST_F(LocalizationTest, ShortLineStopsTheReading) {
  Localization* de = Make(Language::German,
                          "h,English,Russian,German\n"
                          "a,One,Один,Eins\n"
                          "b,Two,Два\n"  // no German cell: the table ends here
                          "c,Three,Три,Drei\n");
  EXPECT_EQ(de->words.size(), 1u);
  EXPECT_EQ(de->words.at("one"), "Eins");
  EXPECT_FALSE(de->words.contains("three"));
  // The English column is long enough for every line: all are read.
  Localization* en = Make(Language::English, "h,English\na,One\n\nb,Two\n");
  EXPECT_EQ(en->words.size(), 1u) << "a blank line ends the table";
}

TEST_F(LocalizationTest, NonUtf8BytesAreKeptAsTheyAre) {
  // 0xC3 announces a two-byte character in UTF-8, but a comma follows. The comma must still split
  // the cells, and lowering must change only the ASCII letters for the lookup to match.
  Localization* ru = Make(Language::Russian, "h,English,Russian\nx,Bad\xFF\xC3,\xFE\x80Z\n");
  Localization::SetInstance(ru);
  EXPECT_EQ(L10n::T("BAD\xFF\xC3"), "\xFE\x80Z");
}

// TranslateLabel rewrites the string in place, and the tag alone decides whether it does.
TEST_F(LocalizationTest, LabelPassSkipsIgnoreTranslate) {
  Localization* de = Make(Language::German);
  Localization::SetInstance(de);
  std::string plain = "Level", ignored = "Level";
  Localization::TranslateLabel("Untagged", plain);
  Localization::TranslateLabel("IgnoreTranslate", ignored);
  EXPECT_EQ(plain, "Stufe!");
  EXPECT_EQ(ignored, "Level");
}

// UI labels and 3D text labels alike.
TEST_F(LocalizationTest, WakingTranslatesEveryLabelOfTheSceneButIgnoredOnes) {
  MemoryTextAssets assets;
  assets.Set("l10n/translation.csv", kTable);
  // No test language is set in this test, so the choice of Russian has to come from the device.
  FixedLanguage language(Language::Russian);
  DeviceScope device({.language = &language, .textAssets = &assets});
  const struct {
    const char* text;
    const char* tag;
    bool active;
    const char* woken;
  } rows[] = {
      {"Level", "Untagged", true, "Уровень!"},
      {"world #", "Untagged", false, "Мир #"},  // inactive ones too
      {"Level", "IgnoreTranslate", true, "Level"},
      {"Score", "Untagged", true, "Score"},  // unknown: kept, with a warning
  };
  // Pointers into the components let the texts be read again after waking. Nothing is destroyed in
  // between, so they stay valid.
  std::vector<std::string*> uiTexts, worldTexts;
  for (const auto& row : rows) {
    for (bool world : {false, true}) {
      GameObject* object = GameObject::Create(row.text);
      object->tag = row.tag;
      object->SetActive(row.active);
      std::string& text =
          world ? object->AddComponent<WorldText>()->text : object->AddComponent<Label>()->text;
      text = row.text;
      (world ? worldTexts : uiTexts).push_back(&text);
    }
  }
  GameObject* holder = GameObject::Create("localization");
  // Keeping the holder inactive delays waking until the languages are set and all eight labels
  // exist. Activating it runs the translation pass.
  holder->SetActive(false);
  holder->AddComponent<Localization>()->languages = {Language::English, Language::Russian};
  holder->SetActive(true);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(*uiTexts[i], rows[i].woken) << "label " << rows[i].text << " " << rows[i].tag;
    EXPECT_EQ(*worldTexts[i], rows[i].woken) << "3D text " << rows[i].text << " " << rows[i].tag;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No translation: Score"));
}

TEST_F(LocalizationTest, TranslateFindsAnInstanceAndReadsTheTableThroughDevice) {
  MemoryTextAssets assets;
  assets.Set("l10n/translation.csv", kTable);
  FixedLanguage language(Language::German);
  DeviceScope device({.language = &language, .textAssets = &assets});
  // On an inactive object it has not woken, so Translate must find it.
  GameObject* holder = GameObject::Create("localization");
  holder->SetActive(false);
  auto* scene = holder->AddComponent<Localization>();
  scene->languages = {Language::English, Language::Russian, Language::German};
  // The lookup both finds the sleeping component and makes it the instance, reading its table on
  // the way.
  EXPECT_EQ(L10n::T("World #"), "Welt #");
  EXPECT_EQ(Localization::instance(), scene);
  Add();  // an instance is in use already
  EXPECT_EQ(Localization::instance(), scene);
  DestroyImmediate(holder);
  // Destroying the instance clears the static reference and does not promote the second component
  // that is still around.
  EXPECT_EQ(Localization::instance(), nullptr);
}

TEST_F(LocalizationTest, ShippedTableHasEveryLanguageForEveryKey) {
  FixedLanguage language(Language::English);
  DeviceScope device({.language = &language});
  auto table = Device::Current().textAssets->Read(Localization::kDefaultTable);
  ASSERT_TRUE(table.has_value());
  const std::vector<Language> languages = Localization::DefaultLanguages();
  size_t keys = 0;
  for (size_t i = 0; i < languages.size(); ++i) {
    // Key and text column coincide for the first language, so that pass gives the number of keys
    // to expect. A line too short for a later language ends its reading early and shows up as a
    // smaller count.
    const auto words = ParseTranslationTable(*table, 1, 1 + i);
    if (i == 0) keys = words.size();
    EXPECT_EQ(words.size(), keys) << LanguageName(languages[i]) << " stops early";
    for (const auto& [key, text] : words) EXPECT_FALSE(text.empty()) << key;
  }
  EXPECT_GT(keys, 30u);
  // Columns are chosen by position, so the header must name the languages in exactly the order of
  // the default list, after the note cell.
  const auto header = SplitTranslationLine(table->substr(0, table->find('\n')));
  ASSERT_EQ(header.size(), languages.size() + 1);
  for (size_t i = 0; i < languages.size(); ++i)
    EXPECT_EQ(header[i + 1], LanguageName(languages[i]));
}

// Generated corpus of mutated tables: random bytes, truncations, quotes, commas, escapes.
TEST_F(LocalizationTest, MutatedTablesNeverCrash) {
  // The fixed seed and the plain remainders give the same tables on each run, since the standard
  // defines this generator's output.
  std::mt19937 rng(99);
  const std::string base = kTable;
  const std::string pieces[] = {",", "\"", "&#44;", "&#4", "\r", "\n", "\xFF", "\xC3", ",,,", ""};
  for (int round = 0; round < 1500; ++round) {
    std::string t = base;
    const int edits = 1 + static_cast<int>(rng() % 10);
    for (int e = 0; e < edits && !t.empty(); ++e) {
      // The position may equal the length. Inserting, resizing and erasing accept that, but
      // indexing for a byte change does not, hence the check in that case.
      const size_t at = rng() % (t.size() + 1);
      switch (rng() % 4) {
        case 0:
          t.insert(at, pieces[rng() % std::size(pieces)]);
          break;
        case 1:
          t.resize(at);
          break;
        case 2:
          if (at < t.size()) t[at] = static_cast<char>(rng());
          break;
        case 3:
          t.erase(at, rng() % 8);
          break;
      }
    }
    Localization* loc = Make(static_cast<Language>(rng() % 45), t);
    // The offset, from -1 to 3, is set after Make has read the table, so the text is parsed a
    // second time with it.
    loc->offset = static_cast<int>(rng() % 5) - 1;
    loc->InitialiseFromText(t);
    Localization::SetInstance(loc);
    // Lowering a stored key again must change nothing, even with broken bytes, or a lookup could
    // miss its own entry.
    for (const auto& [key, text] : loc->words) EXPECT_EQ(key, LowerKey(key));
    (void)L10n::T(t.substr(0, rng() % 12));
    // Removing the component and emptying the log in each round keeps 1500 rounds from piling up
    // objects and warnings.
    DestroyImmediate(&loc->gameObject());
    log.Clear();
  }
}

TEST(LowerKey, LatinGreekCyrillicAndBytes) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {{"World #", "world #"},
              {"ÉCOLE", "école"},
              {"ÇA", "ça"},
              {"İSTANBUL", "istanbul"},
              {"ŞEKER", "şeker"},
              {"УРОВЕНЬ", "уровень"},
              {"ЁЖ", "ёж"},
              {"ΑΒΓ", "αβγ"},
              {"日本", "日本"},
              {"\xFF\x41",
               "\xFF"
               "a"}};
  for (const auto& row : rows) EXPECT_EQ(LowerKey(row.in), row.out) << row.in;
}

}  // namespace
}  // namespace hatch
