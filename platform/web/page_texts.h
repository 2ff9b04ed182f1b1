#pragma once
// The page's own words, which it shows around the program's dialog: the
// note and the button once the program has ended, and the footer's link to
// the licences; and the installed page's name and description, which its
// manifest carries in every language (the build writes them in from the
// catalogues). Each is translated with the program's other texts; what
// the page must show before the program runs (its English page, a note when
// its WebAssembly cannot be loaded) is in page.html and page_start.js.

#include <array>

#include "platform/resources.h"

inline constexpr ResourceText kPageEnded{"page", "%s has ended.",
                                         "Shown instead of the calculator once it has been quit: its window's caption"};
inline constexpr ResourceText kPageEndedWithCode{
    "page", "%s has ended (exit code %s).",
    "Shown instead of the calculator once it has ended with an error: its window's caption, then the code"};
inline constexpr ResourceText kPageStartAgain{"page", "Start again",
                                              "The button under the ended note, which loads the page again"};
inline constexpr ResourceText kPageLicences{"page", "Licences and sources",
                                            "The link under the calculator to its licences and sources"};

inline constexpr ResourceText kPageAppName{"page", "QORCALC",
                                           "The installed page's name, under its icon in the system's launcher"};
inline constexpr ResourceText kPageAppDescription{
    "page", "A desk calculator with memory lines, ratios and unit conversions",
    "What the installed page is, where the system lists it"};

inline constexpr std::array kPageTexts{kPageEnded, kPageEndedWithCode, kPageStartAgain, kPageLicences, kPageAppName,
                                       kPageAppDescription};
