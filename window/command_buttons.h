#pragma once
// The buttons of the calculation commands: which button of the dialog sends
// which of the engine's 19 calculation commands to the window procedure.

#include <optional>
#include <span>

#include "engine/calculation_command.h"
#include "resources/control_ids.h"

struct CommandButton {
  CalculationCommand command;
  ControlId button;
};

// Every calculation command's button, "=" first, in the order of
// CalculationCommand.
std::span<const CommandButton> CommandButtons();

// The calculation command that the button sends, if it sends one.
std::optional<CalculationCommand> CommandOfButton(ControlId button);
