#pragma once
// The name and the one-line summary by which a command line knows each of
// the calculator's 19 calculation commands. qorcalc-cli takes its commands
// from here; which button of the window sends which command is the window's
// business (window/command_buttons.h).

#include <span>
#include <string_view>

#include "engine/calculation_command.h"

struct CommandEntry {
  CalculationCommand command;
  std::string_view name;     // as a command line names it, e.g. "f-to-c"
  std::string_view summary;  // what it computes, in one line
};

// Every calculation command, "=" first, in the order of CalculationCommand.
std::span<const CommandEntry> CalculationCommands();

// The command of that name, or nullptr.
const CommandEntry* FindCalculationCommandNamed(std::string_view name);
