#pragma once
// The command line of qorcalc-cli:
//   qorcalc-cli [--json] [-c COMMAND | --command COMMAND] [LINE...]

#include <string>
#include <string_view>
#include <vector>

#include "engine/command_names.h"
#include "platform/resources.h"

struct CliArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  bool json = false;
  const CommandEntry* command = nullptr;  // set for Run
  bool hasLine = false;                   // LINE words were given, even empty ones
  std::string line;                       // the LINE words joined by single spaces
  std::string error;                      // for UsageError, without the program name
};

// Each text below is in the language given, English for nullptr (see
// cli/cli_texts.h).

// Reads the arguments after the program name. Options may stand anywhere
// before "--". A word that starts with '-' is an option only when a letter
// or a second '-' follows; "-", "-4", "-.5" and "-(2+3)" are LINE words.
// The first --help, --version or mistake decides the action.
CliArguments ParseCliArguments(const std::vector<std::string_view>& words, const LanguageTexts* language = nullptr);

// The text of --help.
std::string CliUsage(const LanguageTexts* language = nullptr);

// The line after a usage error, without its line end.
std::string CliTryHelp(const LanguageTexts* language = nullptr);

// The list of valid command names, comma separated.
std::string CliCommandNames();
