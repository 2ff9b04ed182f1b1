/*
 * Gathers the command line's texts into one list and matches the user's preferred languages
 * against the catalogues.
 */
#include "cli/cli_texts.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/languages.h"

namespace {
constexpr std::array kCliTextList{kCliUsageHead,    kCliUsageTail,     kCliUnknownCommand, kCliNeedsCommandName,
                                  kCliTakesNoValue, kCliUnknownOption, kCliTryHelp};
}  // namespace

const std::span<const ResourceText> kCliTexts = kCliTextList;

const LanguageTexts* ChooseCliLanguage(std::span<const std::string> preferences) {
  // Filled in the order of kCliLanguages, so that the chosen index fits both; a negative index
  // means English.
  std::vector<std::string_view> shipped;
  for (const LanguageTexts& language : kCliLanguages) shipped.push_back(language.language);
  const int chosen = ChooseLanguage(preferences, shipped);
  return chosen >= 0 ? &kCliLanguages[static_cast<std::size_t>(chosen)] : nullptr;
}
