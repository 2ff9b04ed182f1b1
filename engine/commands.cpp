#include "engine/commands.h"

#include <array>

#include "engine/operations.h"

namespace {

constexpr std::array kCommands{
    CalculationCommand{IDC_EQUALS, "equals", "work out the expression, left to right (\"=\")"},
    CalculationCommand{IDC_RATIO, "ratio", "solve the proportion (A=B)(C=D) with one place a '?'"},
    CalculationCommand{IDC_ADD, "add", "the sum of the numbers (\"+\")"},
    CalculationCommand{IDC_SUBTRACT, "subtract", "the first number minus each later one (\"-\")"},
    CalculationCommand{IDC_MULTIPLY, "multiply", "the product of the numbers (\"*\")"},
    CalculationCommand{IDC_DIVIDE, "divide", "the first number divided by each later one (\"/\")"},
    CalculationCommand{IDC_MEAN, "mean", "the mean of the numbers"},
    CalculationCommand{IDC_MIN, "min", "the smallest number"},
    CalculationCommand{IDC_MAX, "max", "the largest number"},
    CalculationCommand{IDC_F_TO_C, "f-to-c", "degrees Fahrenheit to degrees Celsius"},
    CalculationCommand{IDC_C_TO_F, "c-to-f", "degrees Celsius to degrees Fahrenheit"},
    CalculationCommand{IDC_INCH_TO_CM, "inch-to-cm", "inches to centimetres"},
    CalculationCommand{IDC_CM_TO_INCH, "cm-to-inch", "centimetres to inches"},
    CalculationCommand{IDC_YARD_TO_METRE, "yard-to-metre", "yards to metres"},
    CalculationCommand{IDC_METRE_TO_YARD, "metre-to-yard", "metres to yards"},
    CalculationCommand{IDC_MILE_TO_KM, "mile-to-km", "miles to kilometres"},
    CalculationCommand{IDC_KM_TO_MILE, "km-to-mile", "kilometres to miles"},
    CalculationCommand{IDC_POUND_TO_KILO, "pound-to-kilo", "pounds to kilograms"},
    CalculationCommand{IDC_KILO_TO_POUND, "kilo-to-pound", "kilograms to pounds"},
};

}  // namespace

std::span<const CalculationCommand> CalculationCommands() { return kCommands; }

const CalculationCommand* FindCalculationCommand(ControlId id) {
  for (const CalculationCommand& command : kCommands) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

const CalculationCommand* FindCalculationCommandNamed(std::string_view name) {
  for (const CalculationCommand& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

bool RunCalculationCommand(HWND dialog, const CalculationCommand& command) {
  // "=" and "Ratio" have their own operations; every other command is a list
  // operation or a conversion.
  switch (command.id) {
    case IDC_EQUALS:
      EvaluateExpression(dialog);
      return true;
    case IDC_RATIO:
      SolveRatio(dialog);
      return true;
    default:
      return ApplyListOperation(dialog, command.id);
  }
}
