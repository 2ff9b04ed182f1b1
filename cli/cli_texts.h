#pragma once
// The texts of qorcalc-cli that speak its user's language: its --help and the
// messages on a mistake in its options. What it computes (its results, its
// alerts and its refusals, on whichever stream they go) is data for scripts
// and stays English, as do the command names and the options themselves.

#include <span>
#include <string>

#include "platform/resources.h"

// The role of every text of qorcalc-cli in the catalogues.
inline constexpr std::string_view kCliContext = "cli";

inline constexpr ResourceText kCliUsageHead{
    kCliContext,
    "Usage: qorcalc-cli [--json] [-c COMMAND | --command COMMAND] [LINE...]\n"
    "Runs one of the calculator's commands on input lines, as its window does.\n"
    "\n"
    "With LINE words, joins them by single spaces into one input line and runs\n"
    "COMMAND on it once. Without them, runs COMMAND on each line of standard\n"
    "input in turn, keeping the result line and the last result from one line\n"
    "to the next; the calculator starts as after \"Clear\".\n"
    "\n"
    "Options:\n"
    "  -c, --command COMMAND  the command to run (default: equals)\n"
    "      --json             one JSON object per input line on standard output:\n"
    "                         {\"input\", \"command\", \"alerts\", \"result\"}\n"
    "  -h, --help             show this help and exit\n"
    "      --version          show the version and exit\n"
    "      --                 end the options: every later word is a LINE word\n"
    "A word such as \"-4\", \"-.5\" or \"-\" is a LINE word, not an option.\n"
    "\n"
    "Commands:\n",
    "The start of qorcalc-cli --help, before its list of commands. Keep the lines within 80 columns, the "
    "options, the words in capitals that the options name (COMMAND, LINE), equals, the JSON names and the "
    "examples as they are; \"Clear\" is the window's button"};
inline constexpr ResourceText kCliUsageTail{
    kCliContext,
    "\n"
    "Each input line gives one line on standard output: the new text of the\n"
    "result line, or an empty line when the command left the result line as it\n"
    "was. Each alert goes to standard error as \"Caption: text\". A line of more\n"
    "than 149 characters is not computed.\n"
    "\n"
    "Exit status: 0 when no alert was shown, 1 when any was, 2 on a usage error,\n"
    "a line of more than 149 characters, a failed read or write, or too little\n"
    "memory.\n",
    "The end of qorcalc-cli --help, after its list of commands. Keep the lines within 80 columns. The "
    "alerts themselves stay English"};
inline constexpr ResourceText kCliUnknownCommand{
    kCliContext, "unknown command '%s'; the commands are: %s",
    "A mistake in qorcalc-cli's options, after \"qorcalc-cli: \". The first %s is the name given, the second "
    "the list of the command names, which stay English"};
inline constexpr ResourceText kCliNeedsCommandName{kCliContext, "option '%s' needs a command name",
                                                   "A mistake in qorcalc-cli's options; %s is the option, -c or "
                                                   "--command"};
inline constexpr ResourceText kCliTakesNoValue{kCliContext, "option '%s' takes no value",
                                               "A mistake in qorcalc-cli's options; %s is the option"};
inline constexpr ResourceText kCliUnknownOption{
    kCliContext, "unknown option '%s' (put '--' before a LINE word that begins with '-')",
    "A mistake in qorcalc-cli's options; %s is the word given. LINE is a word of --help"};
inline constexpr ResourceText kCliTryHelp{kCliContext, "Try 'qorcalc-cli --help'.",
                                          "The line after a mistake in qorcalc-cli's options"};

// The texts above; the one-line summaries of the commands in --help
// (CommandEntry::summary) are texts of the same role.
extern const std::span<const ResourceText> kCliTexts;

// The languages of the catalogues, with qorcalc-cli's texts in each (made
// from po/ by the build).
extern const std::span<const LanguageTexts> kCliLanguages;

// The language that the user's preferences choose among kCliLanguages,
// nullptr for English.
const LanguageTexts* ChooseCliLanguage(std::span<const std::string> preferences);
