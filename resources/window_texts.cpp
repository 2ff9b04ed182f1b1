/*
 * Defines the window's English texts as constants, each with the context it is translated under
 * and, for most, a note to the translator. Code that shows a text names its constant, while the
 * template maker walks kWindowTexts, a view of the array at the end that holds copies of them all.
 * A new text therefore needs three things: its definition here, its extern declaration in the
 * header and its place in that array. The header has to be included here, because a const at
 * namespace scope is private to its file unless an extern declaration comes first.
 */
#include "resources/window_texts.h"

#include <array>

namespace {
// Shared by the alerts that ask nothing special of a translator. An alert with a placeholder or
// with signs to keep has a note of its own instead.
constexpr std::string_view kAlertNote = "An alert, in a message box under its caption";
}  // namespace

// The context "box" keeps this entry apart from the dialog's own caption, which the template lists
// under "window", even where the words are the same.
const ResourceText kBoxCaptionText{"box", "QORCALC", "The caption of the Help and About boxes"};

// The adjacent literals join into one text, so a line breaks only where a \n stands. The examples
// have to agree with the rules the box states: from left to right, 5+4*(6-2)/4 goes 9, 36, 9, and
// (1000=1)(1075=?) asks for 1.075.
const ResourceText kHelpBoxText{
    "box",
    "Welcome to QORCALC, the calculator with the functions I always wanted in a calculator. View inputs, store values or expressions in memory that you can see and edit.\n"
    "\n"
    " QORCALC has four modes of operation: \n"
    " 1) Enter numbers only and press: + - * / Mean Min Max\n"
    " 2) Enter numbers/functions, press equals '=' :\n"
    "      5+4*(6-2)/4 or 125+15% or 3.45/7 \n"
    " 3) Enter ratios, if 1000m = 1km then 1075m = ? :\n"
    "      Enter (1000=1)(1075=?) Press the Ratio button.\n"
    " 4) Enter a single number. Press a Conversion button.\n"
    "      5 Miles equals ? KM. Enter 5, Press the Mile> button.\n"
    " - Input is processed left to right, use brackets to change this order if you wish.\n"
    " - A maximum of 9 decimal places are diplayed in results with trailing zeros automatically removed (0.100=> 0.1).\n"
    " - Notes: '-1' is treated differently from '- 1', in all other cases spaces are ignored. Watch out for rounding errors which may start to creep in for very large numbers.",
    "The Help box. The examples are typed as shown in every language: the numbers keep '.', the signs + - * / ( ) = ? % stay"};

// The version is part of the text, so changing it makes a new English text and with it a new entry
// in the template.
const ResourceText kAboutBoxText{"box",
                                 "QORCALC Version 1.0 \n"
                                 "\n"
                                 "Written by the QORCALC developers.\n"
                                 "Free software under the MIT License.",
                                 "The About box"};

// The captions leave the note at its default. Several alerts can stand under one caption, so these
// have a context of their own.
const ResourceText kInputErrorCaption{"alert caption", "Input Error"};
const ResourceText kDivideByZeroCaption{"alert caption", "Divide by Zero Error"};
const ResourceText kOverflowCaption{"alert caption", "Overflow Error"};

// By the rule in this text, 10 digits, a point and 8 more digits count as 19 and just fit.
const ResourceText kTooManyDigitsAlert{
    "alert",
    "Input line contains a number with too many digits. The maximum size of any input number is 19 digits. Count a "
    "decimal point as a digit and count all numbers before and after the decimal point.",
    kAlertNote};
const ResourceText kTooManyBracketsAlert{"alert", "Too Many Brackets Error. Bracket nesting too deep on input line.",
                                         kAlertNote};
// A translation has to keep the %s, which stands for the character.
const ResourceText kInvalidCharacterAlert{"alert", "'%s' is not a valid input character.",
                                          "An alert; %s is the character the input line cannot hold"};
// Here the percent sign is the character itself and not a place to fill in, unlike the %s above.
const ResourceText kTwoPercentsAlert{
    "alert", "Input Format Error. There are two '%' characters not separated by a function on the input line.",
    kAlertNote};
const ResourceText kTwoFunctionsAlert{
    "alert", "Input Format Error. There are two functions not separated by a number on the input line.", kAlertNote};
const ResourceText kTwoNumbersAlert{
    "alert",
    "Input Format Error. There are two numbers not separated by a function on the input line.\nFunctions:   + - / * (",
    "An alert; the signs after \"Functions:\" stay as they are"};
const ResourceText kBracketsDontMatchAlert{
    "alert", "Brackets Don't Match Error. One or more brackets are not matched on input line.", kAlertNote};
const ResourceText kEqualsOnlyForRatioAlert{"alert", "'=' is only valid input for the RATIO function.", kAlertNote};
const ResourceText kQuestionOnlyForRatioAlert{"alert", "'?' is only valid input for the RATIO function.", kAlertNote};
const ResourceText kDivideByZeroAlert{"alert", "Input line contains an invalid divide by '0'.", kAlertNote};
const ResourceText kOverflowAlert{
    "alert", "Calculation Overflow Error. A result on the input line is too large for the calculator to hold.",
    kAlertNote};
const ResourceText kRatioFormatAlert{"alert", "Input is not in correct ratio format: (N=N) (N=?)",
                                     "An alert; \"(N=N) (N=?)\" is the form the input line must have"};
// Each place in the ratio has a whole sentence of its own, so a translation can inflect the
// ordinal as its language needs. In (1000=1)(1075=?) the first three values are 1000, 1 and 1075.
const ResourceText kRatioFirstZeroAlert{"alert", "First value of ratio can't be Zero.", kAlertNote};
const ResourceText kRatioSecondZeroAlert{"alert", "Second value of ratio can't be Zero.", kAlertNote};
const ResourceText kRatioThirdZeroAlert{"alert", "Third value of ratio can't be Zero.", kAlertNote};
const ResourceText kRatioLastZeroAlert{"alert", "Last value of ratio can't be Zero.", kAlertNote};

// The line breaks are set by hand for a terminal, and the text brings its own final newline, which
// the two refusals below do not.
const ResourceText kCommandLineUsage{
    "command line",
    "Usage: qorcalc [-h | --help | --version]\n"
    "\n"
    "Opens the calculator window: lists of numbers, expressions worked out from\n"
    "left to right, proportions and unit conversions on one input line, with\n"
    "five memory lines.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "On Linux, Qt's own options, such as -platform NAME, -display DISPLAY and\n"
    "-session ID, go to Qt. To calculate from a terminal or a script, use\n"
    "qorcalc-cli.\n",
    "qorcalc --help, on a terminal. Keep the lines within 80 columns, and the options (-h, --help, --version, "
    "-platform NAME, -display DISPLAY, -session ID) and the names qorcalc, qorcalc-cli and Qt as they are. On "
    "Windows a message box shows it, joining the lines of a paragraph with a space: keep the blank lines between "
    "paragraphs and the indented lines of the options"};
// Starts in lower case because it follows "qorcalc: " on the same line, as in: qorcalc: unknown
// option '--foo' (see qorcalc --help).
const ResourceText kUnknownOptionRefusal{
    "command line", "unknown option '%s' (see qorcalc --help)",
    "qorcalc's answer to an option it does not know, after \"qorcalc: \" on a terminal; %s is the option as "
    "given. Keep qorcalc --help as it is"};
const ResourceText kUnknownArgumentRefusal{
    "command line", "unknown argument '%s' (qorcalc-cli calculates from the command line)",
    "qorcalc's answer to an argument that is not an option (such as 1+1), after \"qorcalc: \" on a terminal; %s "
    "is the argument as given. Keep qorcalc-cli as it is"};

namespace {
// The array copies the texts, so it stands after their definitions. A text left out here still
// compiles and can still be shown, but it does not reach the template through kWindowTexts. The
// size is written out: with more than 25 texts the code does not compile, and with fewer the last
// places hold empty entries, which the template maker skips.
const std::array<ResourceText, 25> kAllTexts{
    kBoxCaptionText,         kHelpBoxText,          kAboutBoxText,          kInputErrorCaption,
    kDivideByZeroCaption,    kOverflowCaption,      kTooManyDigitsAlert,    kTooManyBracketsAlert,
    kInvalidCharacterAlert,  kTwoPercentsAlert,     kTwoFunctionsAlert,     kTwoNumbersAlert,
    kBracketsDontMatchAlert, kEqualsOnlyForRatioAlert, kQuestionOnlyForRatioAlert, kDivideByZeroAlert,
    kOverflowAlert,          kRatioFormatAlert,     kRatioFirstZeroAlert,   kRatioSecondZeroAlert,
    kRatioThirdZeroAlert,    kRatioLastZeroAlert,   kCommandLineUsage,      kUnknownOptionRefusal,
    kUnknownArgumentRefusal,
};
}  // namespace

// The span owns nothing and views the array above, which lives as long as the program. It stands
// outside the unnamed namespace so that other files can link to it.
const std::span<const ResourceText> kWindowTexts = kAllTexts;
