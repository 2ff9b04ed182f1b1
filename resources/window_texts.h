#pragma once
// The texts of the calculator window beyond its template: the captions and
// texts of its alerts, and the Help and About boxes, in English with their
// roles. The window shows each in the program's language (ProgramText).

#include <span>

#include "platform/resources.h"

// The caption of the Help and About boxes, and their texts.
extern const ResourceText kBoxCaptionText;
extern const ResourceText kHelpBoxText;
extern const ResourceText kAboutBoxText;

// The captions of the alerts.
extern const ResourceText kInputErrorCaption;
extern const ResourceText kDivideByZeroCaption;
extern const ResourceText kOverflowCaption;

// The alerts' texts: of the scanner, of "=" and of "Ratio". That of the
// invalid character holds it as "%s".
extern const ResourceText kTooManyDigitsAlert;
extern const ResourceText kTooManyBracketsAlert;
extern const ResourceText kInvalidCharacterAlert;
extern const ResourceText kTwoPercentsAlert;
extern const ResourceText kTwoFunctionsAlert;
extern const ResourceText kTwoNumbersAlert;
extern const ResourceText kBracketsDontMatchAlert;
extern const ResourceText kEqualsOnlyForRatioAlert;
extern const ResourceText kQuestionOnlyForRatioAlert;
extern const ResourceText kDivideByZeroAlert;
extern const ResourceText kOverflowAlert;
extern const ResourceText kRatioFormatAlert;
extern const ResourceText kRatioFirstZeroAlert;
extern const ResourceText kRatioSecondZeroAlert;
extern const ResourceText kRatioThirdZeroAlert;
extern const ResourceText kRatioLastZeroAlert;

// The program's answers on its command line: qorcalc --help, and its
// refusal of an option or of another argument, whose "%s" is the argument
// as given (every character shown). qorcalc --version is data and stays as
// it is.
extern const ResourceText kCommandLineUsage;
extern const ResourceText kUnknownOptionRefusal;
extern const ResourceText kUnknownArgumentRefusal;

// Every one of them, as a translator meets them.
extern const std::span<const ResourceText> kWindowTexts;
