#pragma once
// The language a program speaks: chosen from the languages its resources
// carry by the desktop user's preferences, English otherwise, and the
// program's resources and the platform's own words in that language.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

// A language as "ll" or "ll_CC" (lower-case language, upper-case region),
// from a BCP 47 tag ("pt-BR", "zh-Hans-CN") or a POSIX locale name
// ("de_AT.UTF-8@euro"). "" for a name that holds no language, "C" and
// "POSIX" among them.
std::string NormaliseLanguage(std::string_view name);

// The first of the shipped languages that the preferences, in order, ask
// for: for each preference its exact language and region, then the
// language alone, then the same language of any other region (pt_PT takes
// pt_BR, de_AT takes de). -1 when none is shipped before English (or none
// at all) is asked for: the program stays English. Preferences and shipped
// names are normalised first.
int ChooseLanguage(std::span<const std::string> preferences, std::span<const std::string_view> shipped);

// The preferred languages of a POSIX desktop's user, as gettext reads them
// from the environment: the list LANGUAGE ("de:fr"), taken only when the
// locale is not C or POSIX; else the locale itself, the first set of
// LC_ALL, LC_MESSAGES and LANG. Normalised, empty names left out.
using Environment = std::function<const char*(const char* name)>;
std::vector<std::string> PosixLanguagePreferences(const Environment& environment);

// Chooses the program's language from its resources by the preferences and
// makes it the running program's: ProgramText and the platform's own words
// speak it from now on (see window_api.h). Returns the resources as they are to be shown: the
// captions of the dialogs and the accessible texts in that language
// (the resources themselves when it is English), valid for the whole run.
const ProgramResources& UseProgramLanguage(const ProgramResources& resources,
                                           std::span<const std::string> preferences);

// The running program's language, nullptr for English.
const LanguageTexts* ProgramLanguage();

// The platform's own words, which a dialog adds to the program's texts: how
// an announcement joins a line's name and text, and the whole text of a
// line too narrow for it after its description.
inline constexpr ResourceText kAnnouncedLine{"announcement", "%s %s",
                                             "A line's accessible name, then its text: \"Result 9\""};
inline constexpr ResourceText kAnnouncedCopy{"announcement", "Copied %s %s",
                                             "Text copied from a line: the line's accessible name, then the text"};
inline constexpr ResourceText kAnnouncementJoin{"announcement", ", ",
                                                "Between two lines announced at once"};
inline constexpr ResourceText kWholeTextDescription{
    "accessible description", "%s. Whole text: %s",
    "A line's description, then the whole of its text, which is wider than the line"};
inline constexpr ResourceText kBoxOkButton{"button", "OK", "The button that closes an alert, Help or About"};

// All of the platform's own words.
extern const std::span<const ResourceText> kPlatformTexts;
