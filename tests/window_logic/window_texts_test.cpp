// The window's texts: in English exactly the engine's alerts, and in each
// shipped language the catalogue's, with the alert's character in place,
// on the alerts the user sees and in what is announced.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/alerts.h"
#include "platform/dialog_manager/announcer.h"
#include "platform/languages.h"
#include "platform/memory/memory_dialog.h"
#include "resources/calculator_resources.h"
#include "resources/window_texts.h"
#include "window/dialog_calculation.h"

namespace {

// The loops below run from 0 to this value, so an alert kind with a greater value stays untested
// until this constant names it.
constexpr AlertKind kLastKind = AlertKind::RatioLastZero;

Alert WithCharacter(AlertKind kind, std::string_view character) {
  Alert alert{kind};
  // characterLength is both the next position to write and the final length, so it has to start at
  // 0. The text must fit into alert.character.
  for (char c : character) alert.character[alert.characterLength++] = c;
  return alert;
}

// English stays the engine's texts, which qorcalc-cli writes.
TEST(WindowTexts, EnglishIsTheEnginesTextOfEveryAlert) {
  // An empty list of languages selects English.
  UseProgramLanguage(kCalculatorResources, {});
  for (int k = 0; k <= static_cast<int>(kLastKind); ++k) {
    const auto kind = static_cast<AlertKind>(k);
    // One short and one longer text for the character's place, so the message is compared at two
    // lengths.
    for (std::string_view character : {"a", "U+202E"}) {
      const Alert alert = WithCharacter(kind, character);
      AlertTextBuffer buffer;
      EXPECT_EQ(AlertMessage(alert), AlertText(alert, buffer)) << "alert " << k;
    }
    EXPECT_EQ(AlertCaptionOf(kind).english, AlertCaption(kind)) << "alert " << k;
  }
}

// The translators' template is written from kWindowTexts: a text the window
// shows but the list lacks would never be translated.
TEST(WindowTexts, EveryTextTheWindowShowsIsListedForTheTemplate) {
  const auto listed = [](const ResourceText& text) {
    for (const ResourceText& entry : kWindowTexts) {
      // Context and English text together identify an entry, since a translation is looked up by
      // both. The same English under another context does not count as listed.
      if (entry.context == text.context && entry.english == text.english) return true;
    }
    return false;
  };
  for (int k = 0; k <= static_cast<int>(kLastKind); ++k) {
    EXPECT_TRUE(listed(AlertTextOf(static_cast<AlertKind>(k)))) << "alert " << k;
    EXPECT_TRUE(listed(AlertCaptionOf(static_cast<AlertKind>(k)))) << "alert " << k;
  }
  // The texts that belong to no alert kind are named one by one, so a new one has to be added here
  // to be checked.
  for (const ResourceText* text : {&kBoxCaptionText, &kHelpBoxText, &kAboutBoxText, &kCommandLineUsage,
                                   &kUnknownOptionRefusal, &kUnknownArgumentRefusal}) {
    EXPECT_TRUE(listed(*text)) << text->english;
  }
}

struct Shown {
  std::string caption;
  std::string text;
  bool operator==(const Shown&) const = default;
};

// Returns a pointer into kCalculatorResources itself, not to a copy, so it can be compared by
// address with ProgramLanguage(); nullptr if no language has the name.
const LanguageTexts* ShippedLanguage(std::string_view name) {
  for (const LanguageTexts& language : kCalculatorResources.languages) {
    if (language.language == name) return &language;
  }
  return nullptr;
}

// Each shipped language, by its name.
class EveryLanguage : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { UseProgramLanguage(kCalculatorResources, std::vector<std::string>{Language()}); }
  // The language is set for the whole program, so it goes back to English here; otherwise the next
  // test would start in this one's language.
  void TearDown() override { UseProgramLanguage(kCalculatorResources, {}); }
  std::string Language() const { return GetParam(); }
  // Looks the text up in the named language's catalogue directly, so the expected text does not
  // depend on the language the program has selected.
  std::string Translated(std::string_view context, std::string_view english) const {
    return std::string(TranslateText(ShippedLanguage(GetParam()), context, english));
  }
};

TEST_P(EveryLanguage, AlertsAreShownInTheLanguageWithTheirCharacter) {
  // Stops at once if the program did not select this language, as the comparisons below would then
  // say nothing about it.
  ASSERT_EQ(ProgramLanguage(), ShippedLanguage(GetParam()));
  const int lines[] = {IDC_INPUT, IDC_RESULT};
  const HWND dialog = CreateMemoryDialog(lines, 2);
  std::vector<Shown> shown;
  SetMemoryAlertHandler(
      dialog,
      [](void* context, std::string_view text, std::string_view caption, UINT) {
        static_cast<std::vector<Shown>*>(context)->push_back({std::string(caption), std::string(text)});
      },
      &shown);
  SetMemoryLineText(dialog, IDC_INPUT, "2a");
  CalculatorState state;
  // Both calculations report into the same vector: the invalid character first, then the division
  // by zero.
  RunCalculation(dialog, state, CalculationCommand::Equals);
  SetMemoryLineText(dialog, IDC_INPUT, "5/0");
  RunCalculation(dialog, state, CalculationCommand::Equals);
  DestroyMemoryDialog(dialog);

  const std::string_view character[] = {"a"};
  const std::vector<Shown> expected{
      {Translated("alert caption", "Input Error"),
       FillText(Translated("alert", "'%s' is not a valid input character."), character)},
      {Translated("alert caption", "Divide by Zero Error"),
       Translated("alert", "Input line contains an invalid divide by '0'.")},
  };
  EXPECT_EQ(shown, expected);
  EXPECT_NE(shown.at(0).text.find('a'), std::string::npos);
  // Both sides of the comparison above come from the same catalogue, so a caption left in English
  // would pass there; this line catches it.
  EXPECT_NE(shown.at(0).caption, "Input Error") << "the catalogue translates the caption";
}

TEST_P(EveryLanguage, AnnouncementsJoinTheLanguagesWords) {
  const ProgramResources& resources = UseProgramLanguage(kCalculatorResources, std::vector<std::string>{Language()});
  const std::string result(FindControlAccessibility(resources, IDC_RESULT)->name);
  const std::string memory(FindControlAccessibility(resources, IDC_MEMORY2)->name);
  EXPECT_EQ(result, Translated("accessible name", "Result"));
  // The announcer tells lines apart by address, so two separate variables stand for the two lines
  // and their equal values do not matter.
  const int resultLine = 0;
  const int memoryLine = 0;
  Announcer announcer;
  // The calls keep the order of one message: it begins, lines are written or copied, it ends, and
  // only then is the announcement taken.
  announcer.MessageBegins();
  announcer.LineWritten(&resultLine);
  announcer.LineCopied(&memoryLine, "9");
  // At the end of the message the announcer asks for each line's name and text. The answer is
  // "12.5" for both lines, yet the copied line is expected with "9": its text is the one given to
  // LineCopied.
  announcer.MessageEnds([&](const void* line) {
    return Announcer::LineState{false, line == &resultLine ? result : memory, "12.5"};
  });
  const std::string_view written[] = {result, "12.5"};
  const std::string_view copied[] = {memory, "9"};
  // The full quiet time has passed, so the announcement is due. In English it starts "Result 12.5,
  // Copied", followed by the memory line's name and 9.
  EXPECT_EQ(announcer.TakeDue(Announcer::kQuietTime, false),
            FillText(Translated("announcement", "%s %s"), written) + Translated("announcement", ", ") +
                FillText(Translated("announcement", "Copied %s %s"), copied));
}

// Reads the languages from the resources, so one added there is tested without a change here.
std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> languages;
  for (const LanguageTexts& language : kCalculatorResources.languages) languages.emplace_back(language.language);
  return languages;
}

// The language's name becomes part of the test's name, where GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLanguage, ::testing::ValuesIn(ShippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
