/*
 * Pairs each calculation command with its dialog button in one constant table, which is handed out
 * whole or searched from the button's side.
 */
#include "window/command_buttons.h"

#include <array>

namespace {

using enum CalculationCommand;

// The size is deduced from the rows, so a further command needs only its row here.
constexpr std::array kButtons{
    CommandButton{Equals, IDC_EQUALS},
    CommandButton{Ratio, IDC_RATIO},
    CommandButton{Add, IDC_ADD},
    CommandButton{Subtract, IDC_SUBTRACT},
    CommandButton{Multiply, IDC_MULTIPLY},
    CommandButton{Divide, IDC_DIVIDE},
    CommandButton{Mean, IDC_MEAN},
    CommandButton{Min, IDC_MIN},
    CommandButton{Max, IDC_MAX},
    CommandButton{FahrenheitToCelsius, IDC_F_TO_C},
    CommandButton{CelsiusToFahrenheit, IDC_C_TO_F},
    CommandButton{InchToCm, IDC_INCH_TO_CM},
    CommandButton{CmToInch, IDC_CM_TO_INCH},
    CommandButton{YardToMetre, IDC_YARD_TO_METRE},
    CommandButton{MetreToYard, IDC_METRE_TO_YARD},
    CommandButton{MileToKm, IDC_MILE_TO_KM},
    CommandButton{KmToMile, IDC_KM_TO_MILE},
    CommandButton{PoundToKilo, IDC_POUND_TO_KILO},
    CommandButton{KiloToPound, IDC_KILO_TO_POUND},
};

}  // namespace

std::span<const CommandButton> CommandButtons() { return kButtons; }

std::optional<CalculationCommand> CommandOfButton(ControlId button) {
  for (const CommandButton& entry : kButtons) {
    if (entry.button == button) return entry.command;
  }
  // No match is an ordinary answer: RunCommand asks about other commands too, so IDC_PI passes
  // through the whole table and then reaches its switch.
  return std::nullopt;
}
