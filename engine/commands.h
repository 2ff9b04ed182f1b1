#pragma once
// The calculator's 19 calculation commands: "=", "Ratio", the seven list
// operations and the ten unit conversions, each with its button's identifier
// and the name and summary that a command line shows for it. The window and
// qorcalc-cli both route these commands through this one table.

#include <span>
#include <string_view>

#include "platform/dialog_api.h"
#include "resources/control_ids.h"

struct CalculationCommand {
  ControlId id;              // the button that the window sends
  std::string_view name;     // as a command line names it, e.g. "f-to-c"
  std::string_view summary;  // what it computes, in one line
};

// Every calculation command, "=" first.
std::span<const CalculationCommand> CalculationCommands();

// The command of that button, or nullptr.
const CalculationCommand* FindCalculationCommand(ControlId id);

// The command of that name, or nullptr.
const CalculationCommand* FindCalculationCommandNamed(std::string_view name);

// Runs the command on the dialog's input line: its operation reads the line,
// shows its alerts and writes the result line. Answers false only when a list
// operation or a conversion could not scan the line.
bool RunCalculationCommand(HWND dialog, const CalculationCommand& command);
