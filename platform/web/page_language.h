#pragma once
// The language the page speaks: the first of the browser's languages that
// the program's resources carry, English otherwise, chosen as the program
// starts and again whenever the browser's languages change.

#include "platform/window_api.h"

// The program's resources in the browser's language, to be shown, its
// dialogs not yet made; the page's own words and the document's language
// follow it.
const ProgramResources& UseBrowserLanguage(const ProgramResources& resources);

// The browser's languages changed: when that changes the language chosen,
// the dialogs shown take their new captions and accessible texts (their
// lines kept), and the page its words.
void SpeakBrowserLanguage();
