#pragma once
// The one table of the calculator's 19 calculation commands: for each, the
// button that sends it to the window and the name and summary that a command
// line shows for it. The window and qorcalc-cli both find their commands
// here; the engine's core knows only the commands themselves.

#include <span>
#include <string_view>

#include "engine/calculation_command.h"
#include "resources/control_ids.h"

struct CommandEntry {
  CalculationCommand command;
  ControlId button;          // the button that the window sends
  std::string_view name;     // as a command line names it, e.g. "f-to-c"
  std::string_view summary;  // what it computes, in one line
};

// Every calculation command, "=" first, in the order of CalculationCommand.
std::span<const CommandEntry> CalculationCommands();

// The command of that button, or nullptr.
const CommandEntry* FindCalculationCommand(ControlId button);

// The command of that name, or nullptr.
const CommandEntry* FindCalculationCommandNamed(std::string_view name);
