#pragma once
// The command line on Qt: which arguments are Qt's own options, and how a
// program's answer to the others is given on the terminal.

#include <string_view>
#include <vector>

#include "platform/window_api.h"

struct QtCommandLine {
  // For QApplication: the program's name, Qt's options with their values,
  // and a terminating nullptr. Qt takes out what it reads.
  std::vector<char*> qtArguments;
  int qtArgumentCount = 0;
  // Whether Qt's options choose the display (-platform, -display), so that
  // the environment need not name one.
  bool choosesDisplay = false;
  // Every other argument after the program's name, in order.
  std::vector<std::string_view> programArguments;
};

// Sorts the arguments after the first (the name the program was started
// under) into Qt's options and the program's own.
QtCommandLine SplitCommandLine(char* programName, ProgramArguments arguments);

// Gives a ShowText or Refuse answer on standard output or standard error and
// returns the program's exit code.
int AnswerOnTerminal(const CommandLineAnswer& answer, std::string_view programName);
