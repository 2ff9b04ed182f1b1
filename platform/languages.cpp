/*
 * Picks the language the program runs in and supplies its texts in that language. Language names
 * are first brought to one form by NormaliseLanguage, then ChooseLanguage matches the user's
 * preferences, in order, against the shipped ones. UseProgramLanguage remembers the result in
 * programLanguage and builds translated copies of the dialogs and accessibility texts in
 * localised. ProgramText reads the same pointer, so UseProgramLanguage has to run before texts are
 * asked for in the chosen language.
 */
#include "platform/languages.h"

#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "platform/window_api.h"

namespace {

// Comparing ranges directly keeps the answer independent of the C locale, and a byte outside ASCII
// is simply no letter.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllLetters(std::string_view part) {
  for (char c : part) {
    if (!IsAsciiLetter(c)) return false;
  }
  return !part.empty();
}
bool AllDigits(std::string_view part) {
  for (char c : part) {
    if (!IsAsciiDigit(c)) return false;
  }
  return !part.empty();
}

// Without a '_' the whole name is returned. The result is a view into the argument, which must
// outlive it.
std::string_view LanguageOf(std::string_view normalised) { return normalised.substr(0, normalised.find('_')); }

}  // namespace

// Gives the language in lower case, with its region in upper case if there is one: "zh-hans-cn"
// skips "hans" and becomes "zh_CN", "de_DE.UTF-8" becomes "de_DE", "es-419" becomes "es_419". A
// name that doesn't start with two or three letters gives an empty string, which callers treat as
// no language.
std::string NormaliseLanguage(std::string_view name) {
  // The encoding and the modifier of a POSIX name are not the language's.
  name = name.substr(0, name.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (!name.empty()) {
    const std::size_t end = name.find_first_of("-_");
    parts.push_back(name.substr(0, end));
    name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
  }
  if (parts.empty() || !AllLetters(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return {};
  std::string language;
  for (char c : parts[0]) language += Lower(c);
  // "C" and "POSIX" are no language: C is too short, POSIX too long.
  // A script ("Hans") may stand between the language and its region.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if ((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part))) {
      language += '_';
      for (char c : part) language += Upper(c);
      break;
    }
    // Any other part ends the search, so nothing behind it is mistaken for a region; the empty
    // part in "en--US" leaves just "en".
    if (!(part.size() == 4 && AllLetters(part))) break;
  }
  return language;
}

// Returns an index into shipped, or -1 for the program's own English, which is also the answer
// when nothing matches.
int ChooseLanguage(std::span<const std::string> preferences, std::span<const std::string_view> shipped) {
  std::vector<std::string> names;
  // A name that can't be normalised stays in the list as an empty string, so that positions in
  // names and shipped agree; find skips it.
  for (std::string_view name : shipped) names.push_back(NormaliseLanguage(name));
  const auto find = [&names](auto&& matches) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!names[i].empty() && matches(names[i])) return static_cast<int>(i);
    }
    return -1;
  };
  for (const std::string& preference : preferences) {
    const std::string wanted = NormaliseLanguage(preference);
    if (wanted.empty()) continue;
    const std::string_view language = LanguageOf(wanted);
    // English is the program's own language: asked for, it wins over any
    // later preference.
    if (language == "en") return -1;
    // Each preference tries all three matches before the next one gets a turn: the same name, the
    // language without a region, then the first shipped region of it. With "pt_BR" and "pt"
    // shipped, "pt_PT" gives 1; with "pt_BR" alone it gives 0.
    if (const int exact = find([&](const std::string& name) { return name == wanted; }); exact >= 0) return exact;
    if (const int alone = find([&](const std::string& name) { return name == language; }); alone >= 0) return alone;
    if (const int region = find([&](const std::string& name) { return LanguageOf(name) == language; }); region >= 0) {
      return region;
    }
  }
  return -1;
}

std::vector<std::string> PosixLanguagePreferences(const Environment& environment) {
  const auto value = [&environment](const char* name) {
    const char* text = environment(name);
    return std::string_view(text != nullptr ? text : "");
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    // A variable set to an empty text counts as unset, and the next one is asked.
    if (!locale.empty()) break;
  }
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  // In the C locale LANGUAGE isn't even read; "C.UTF-8" counts as C too, since the encoding is cut
  // off first.
  if (locale.empty() || base == "C" || base == "POSIX") return {};
  std::vector<std::string> preferences;
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    const std::size_t end = list.find(':');
    if (std::string name = NormaliseLanguage(list.substr(0, end)); !name.empty()) preferences.push_back(std::move(name));
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  // The locale itself only steps in when LANGUAGE yields no usable name; it isn't added behind
  // that list.
  if (preferences.empty()) {
    if (std::string name = NormaliseLanguage(locale); !name.empty()) preferences.push_back(std::move(name));
  }
  return preferences;
}

namespace {

// Points into the languages of the resources given to UseProgramLanguage, so these must stay alive
// as long as texts are asked for. Null stands for English.
const LanguageTexts* programLanguage = nullptr;

// The resources in the program's language, kept for the whole run: they
// hold views of these copies.
struct LocalisedResources {
  ProgramResources resources;
  // Adding to the end of a deque leaves the earlier elements in place, so the dialogs' views of
  // their controls stay valid while more are added.
  std::deque<std::vector<ControlTemplate>> controls;
  std::vector<DialogTemplate> dialogs;
  std::vector<ControlAccessibility> accessibility;
};
LocalisedResources localised;

}  // namespace

const ProgramResources& UseProgramLanguage(const ProgramResources& resources,
                                           std::span<const std::string> preferences) {
  std::vector<std::string_view> shipped;
  for (const LanguageTexts& language : resources.languages) shipped.push_back(language.language);
  const int chosen = ChooseLanguage(preferences, shipped);
  programLanguage = chosen >= 0 ? &resources.languages[static_cast<std::size_t>(chosen)] : nullptr;
  // Without a translation the caller gets its own object back, not a copy.
  if (programLanguage == nullptr) return resources;

  // A new choice of language discards the copies made before, and with them whatever still views
  // their contents.
  localised = LocalisedResources{};
  localised.resources = resources;
  for (const DialogTemplate& dialog : resources.dialogs) {
    std::vector<ControlTemplate>& controls = localised.controls.emplace_back(dialog.controls.begin(), dialog.controls.end());
    for (ControlTemplate& control : controls) {
      // An edit line's text is the user's, not a caption.
      if (control.controlClass == ControlClass::Button) {
        control.caption = TranslateText(programLanguage, "button", control.caption);
      }
    }
    DialogTemplate translated = dialog;
    translated.caption = TranslateText(programLanguage, "window", dialog.caption);
    // The copied template still refers to the original controls until it is pointed at the
    // translated ones.
    translated.controls = controls;
    localised.dialogs.push_back(translated);
  }
  for (ControlAccessibility control : resources.accessibility) {
    control.name = TranslateText(programLanguage, "accessible name", control.name);
    control.description = TranslateText(programLanguage, "accessible description", control.description);
    localised.accessibility.push_back(control);
  }
  // The views are set only once both vectors are complete, because a push_back may move their
  // elements.
  localised.resources.dialogs = localised.dialogs;
  localised.resources.accessibility = localised.accessibility;
  return localised.resources;
}

const LanguageTexts* ProgramLanguage() { return programLanguage; }

std::string ProgramText(const ResourceText& text, std::span<const std::string_view> values) {
  // The values are filled in after the translation, so they appear as given.
  return FillText(TranslateText(programLanguage, text.context, text.english), values);
}

namespace {
// The array's size follows from its list, so a text added here is in kPlatformTexts as well.
constexpr std::array kPlatformTextList{kAnnouncedLine, kAnnouncedCopy, kAnnouncementJoin, kWholeTextDescription,
                                       kBoxOkButton};
}  // namespace

const std::span<const ResourceText> kPlatformTexts = kPlatformTextList;
