#pragma once
// The languages the calculator speaks besides English, as tables of its
// texts made at build time from the catalogues of po/.

#include <span>

#include "platform/resources.h"

extern const std::span<const LanguageTexts> kCalculatorLanguages;
