// The language a program speaks: which shipped language a list of
// preferences picks, what a POSIX environment prefers, how a language's
// texts replace the English ones, and how values fill a text.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/languages.h"
#include "platform/window_api.h"

// The tables made of tables/xx.po and tables/yy_ZZ.po at build time.
extern const std::span<const LanguageTexts> kFixtureLanguages;

namespace {

TEST(Languages, NamesAreNormalisedFromBcp47AndPosix) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases{
      {"de", "de"},
      {"de-AT", "de_AT"},
      {"de_AT.UTF-8", "de_AT"},
      {"de_AT.UTF-8@euro", "de_AT"},
      {"PT-br", "pt_BR"},
      {"zh-Hans-CN", "zh_CN"},  // the script is passed over
      {"es-419", "es_419"},     // a region of digits
      {"sr@latin", "sr"},
      {"fil", "fil"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"1x", ""},
  };
  for (const auto& [name, normalised] : cases) EXPECT_EQ(NormaliseLanguage(name), normalised) << name;
}

TEST(Languages, TheFirstPreferenceShippedWinsRegionsFallBackEnglishOtherwise) {
  const std::vector<std::string_view> shipped{"de", "fr", "pt_BR", "ja"};
  struct Case {
    std::vector<std::string> preferences;
    int chosen;  // index into shipped, -1: English
  };
  const std::vector<Case> cases{
      {{"de"}, 0},
      {{"de_DE"}, 0},        // no de_DE shipped: de
      {{"de-AT"}, 0},        // another region of German
      {{"pt_PT"}, 2},        // the only Portuguese shipped is Brazil's
      {{"pt-BR"}, 2},
      {{"pt"}, 2},
      {{"fr_CA", "de"}, 1},  // the first preference decides
      {{"sv", "ja_JP"}, 3},  // one not shipped is passed over
      {{"sv"}, -1},          // none shipped: English
      {{}, -1},
      {{"en_US", "de"}, -1}, // English asked for before German
      {{"en"}, -1},
      {{"C", "fr"}, 1},      // a name with no language is passed over
  };
  for (const Case& c : cases) {
    std::string said;
    for (const std::string& p : c.preferences) said += p + " ";
    EXPECT_EQ(ChooseLanguage(c.preferences, shipped), c.chosen) << said;
  }
  // An exact region beats the language alone and another region.
  const std::vector<std::string_view> regions{"pt", "pt_BR", "pt_PT"};
  EXPECT_EQ(ChooseLanguage(std::vector<std::string>{"pt_PT"}, regions), 2);
  EXPECT_EQ(ChooseLanguage(std::vector<std::string>{"pt_AO"}, regions), 0);
  const std::vector<std::string_view> brazil{"pt_BR", "pt_PT"};
  EXPECT_EQ(ChooseLanguage(std::vector<std::string>{"pt_AO"}, brazil), 0);
}

TEST(Languages, PosixEnvironmentIsReadAsGettextReadsIt) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    Variables environment;
    std::vector<std::string> preferences;
  };
  const std::vector<Case> cases{
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, {"ja_JP"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, {"de_DE"}},  // an empty one counts as unset
      // LANGUAGE is a list, taken instead of the locale...
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_PT:fr::es"}}, {"pt_PT", "fr", "es"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE"}},
      // ...but only when the locale is not C.
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, {}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
      {{{"LANGUAGE", "de"}}, {}},  // no locale at all is C
      {{}, {}},
  };
  for (const Case& c : cases) {
    const auto environment = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found != c.environment.end() ? found->second.c_str() : nullptr;
    };
    std::string said;
    for (const auto& [name, value] : c.environment) said += name + "=" + value + " ";
    EXPECT_EQ(PosixLanguagePreferences(environment), c.preferences) << said;
  }
}

TEST(Languages, ValuesFillTheirPlaceholdersInOrder) {
  const std::string_view two[] = {"Result", "9"};
  EXPECT_EQ(FillText("%s %s", two), "Result 9");
  EXPECT_EQ(FillText("Kopiert: %s %s", two), "Kopiert: Result 9");
  const std::string_view percent[] = {"%s"};
  // A value is not read again for placeholders; a '%' alone stays.
  EXPECT_EQ(FillText("'%s' 15% %", percent), "'%s' 15% %");
  EXPECT_EQ(FillText("%s and %s", percent), "%s and %s");
  EXPECT_EQ(FillText("no value", {}), "no value");
}

// A small program: one dialog, one control's accessible texts, a language.
constexpr std::array<ControlTemplate, 3> kControls{{
    {1, ControlClass::Button, "Clear", 0, 0, 10, 10, 0},
    {2, ControlClass::Edit, "Clear", 0, 0, 10, 10, 0},  // a line's text is the user's
    {3, ControlClass::Button, "  Yard >", 0, 0, 10, 10, 0},
}};
const DialogTemplate kDialog{"TEST", 0, 0, 0, 50, 50, "TEST", "Calculator", 8, "System", kControls};
constexpr std::array<ControlAccessibility, 1> kAccessibility{{{1, "Clear", "Empty the line"}}};
constexpr std::array<TranslatedText, 6> kGerman{{
    {"button", "Clear", "Löschen"},
    {"window", "Calculator", "Rechner"},
    {"accessible name", "Clear", "Löschen"},
    {"accessible description", "Empty the line", "Die Zeile leeren"},
    {"announcement", "Copied %s %s", "Kopiert: %s %s"},
    {"alert", "Clear", "not a caption"},  // the same English in another role
}};
constexpr std::array<LanguageTexts, 1> kLanguages{{{"de", kGerman}}};
const ProgramResources kProgram{.programName = "test",
                                .desktopEntryId = "test",
                                .dialogs = {&kDialog, 1},
                                .accessibility = kAccessibility,
                                .languages = kLanguages};

TEST(Languages, TheResourcesAreShownInTheLanguageChosen) {
  const ProgramResources& german = UseProgramLanguage(kProgram, std::vector<std::string>{"de_CH"});
  ASSERT_NE(ProgramLanguage(), nullptr);
  const DialogTemplate& dialog = german.dialogs[0];
  EXPECT_EQ(dialog.caption, "Rechner");
  EXPECT_EQ(dialog.controls[0].caption, "Löschen");
  EXPECT_EQ(dialog.controls[1].caption, "Clear");
  EXPECT_EQ(dialog.controls[2].caption, "  Yard >");  // not in the catalogue: English
  EXPECT_EQ(dialog.controls[0].width, 10);
  EXPECT_EQ(german.accessibility[0].name, "Löschen");
  EXPECT_EQ(german.accessibility[0].description, "Die Zeile leeren");
  const std::string_view values[] = {"Ergebnis", "9"};
  EXPECT_EQ(ProgramText({"announcement", "Copied %s %s"}, values), "Kopiert: Ergebnis 9");
  EXPECT_EQ(ProgramText({"announcement", "%s %s"}, values), "Ergebnis 9");
  // The resources themselves are left as they are.
  EXPECT_EQ(kDialog.caption, "Calculator");

  const ProgramResources& english = UseProgramLanguage(kProgram, std::vector<std::string>{"sv", "en"});
  EXPECT_EQ(&english, &kProgram);
  EXPECT_EQ(ProgramLanguage(), nullptr);
  EXPECT_EQ(ProgramText({"announcement", "Copied %s %s"}, values), "Copied Ergebnis 9");
}

TEST(Languages, TablesHoldEveryTranslatedEntryOfTheirCatalogues) {
  ASSERT_EQ(kFixtureLanguages.size(), 2u);
  EXPECT_EQ(kFixtureLanguages[0].language, "xx");
  EXPECT_EQ(kFixtureLanguages[1].language, "yy_ZZ");
  std::vector<std::array<std::string_view, 3>> entries;
  for (const TranslatedText& text : kFixtureLanguages[0].texts) {
    entries.push_back({text.context, text.english, text.translation});
  }
  // The header, the fuzzy, the untranslated and the obsolete entries are
  // left out; escapes, ';', brackets and strings over several lines kept.
  const std::vector<std::array<std::string_view, 3>> expected{
      {"", "Plain", "Schlicht"},
      {"button", "Clear", "Löschen; [ganz]"},
      {"alert", "'%s' is not a valid input character.", "'%s' ist \"kein\" gültiges\\Zeichen."},
      {"box", "Line one\nLine two", "Zeile eins\nZeile zwei"},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(TranslateText(&kFixtureLanguages[1], "button", "Clear"), "Yy");
  EXPECT_EQ(TranslateText(&kFixtureLanguages[0], "button", "Fuzzy"), "Fuzzy");
}

}  // namespace
