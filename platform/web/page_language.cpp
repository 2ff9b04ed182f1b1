// The page's language: the browser's preferred languages handed to the
// shared choice of a language, the page's own words and the document's
// language set to match, and the dialogs told when the choice changes.

#include "page_language.h"

#include <string>
#include <vector>

#include "page_bridge.h"
#include "page_texts.h"
#include "platform/dialog_manager/dialog_manager.h"
#include "platform/languages.h"

namespace {

// The program's resources as it handed them over, in English.
const ProgramResources* programResources = nullptr;

// A language's name ("de", "pt_BR") as a BCP 47 tag ("pt-BR").
std::string TagOf(const LanguageTexts* language) {
  if (language == nullptr) return "en";
  std::string tag(language->language);
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

void SpeakPageWords() {
  const std::string footer = ProgramText(kPageLicences), wholeText = ProgramText(kWholeTextDescription);
  const std::string tag = TagOf(ProgramLanguage());
  page::Speak(page::PageWords{tag, footer, wholeText});
}

}  // namespace

// The browser's: navigator.languages, or navigator.language.
std::vector<std::string> PreferredLanguages() { return page::PreferredLanguages(); }

const ProgramResources& UseBrowserLanguage(const ProgramResources& resources) {
  programResources = &resources;
  const ProgramResources& shown = UseProgramLanguage(resources, PreferredLanguages());
  SpeakPageWords();
  return shown;
}

void SpeakBrowserLanguage() {
  if (programResources == nullptr) return;
  const std::vector<std::string> preferences = PreferredLanguages();
  std::vector<std::string_view> shipped;
  for (const LanguageTexts& language : programResources->languages) shipped.push_back(language.language);
  const int chosen = ChooseLanguage(preferences, shipped);
  const LanguageTexts* wanted = chosen >= 0 ? &programResources->languages[static_cast<std::size_t>(chosen)] : nullptr;
  if (wanted == ProgramLanguage()) return;
  UseDialogLanguage(UseProgramLanguage(*programResources, preferences));
  SpeakPageWords();
}
