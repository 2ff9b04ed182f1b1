#pragma once
// The calculator's commands as the command line names them, and running one
// of them on a dialog through the engine's own operations.

#include <span>
#include <string_view>

#include "platform/dialog_api.h"
#include "resources/control_ids.h"

struct CliCommand {
  std::string_view name;         // as typed after -c, e.g. "f-to-c"
  ControlId id;                  // the button that the window sends
  std::string_view description;  // one line of --help
};

// Every command, "equals" first.
std::span<const CliCommand> CliCommands();

// The command of that name, or nullptr.
const CliCommand* FindCliCommand(std::string_view name);

// "equals", the command of the "=" button.
const CliCommand& DefaultCliCommand();

// Runs the command on the dialog's input line, as the window does when its
// button is pressed: the engine reads the line, shows its alerts and writes
// the result line.
void RunCliCommand(HWND dialog, const CliCommand& command);
