/*
 * Keeps a fixed table that ties each command name to a button's control id, and runs an entry on a
 * dialog by that id. A caller finds an entry by name or takes the default, then passes it on to be
 * run; the outcome is left on the dialog, as nothing is returned.
 */
#include "cli/commands.h"

#include <array>

#include "engine/evaluator.h"
#include "engine/list_operations.h"
#include "engine/ratio.h"

namespace {

// The order matters: the first entry is also the default command. The array has static storage, so
// the spans, pointers and references handed out stay valid for the whole run.
constexpr std::array kCommands{
    CliCommand{"equals", IDC_EQUALS, "work out the expression, left to right (\"=\")"},
    CliCommand{"ratio", IDC_RATIO, "solve the proportion (A=B)(C=D) with one place a '?'"},
    CliCommand{"add", IDC_ADD, "the sum of the numbers (\"+\")"},
    CliCommand{"subtract", IDC_SUBTRACT, "the first number minus each later one (\"-\")"},
    CliCommand{"multiply", IDC_MULTIPLY, "the product of the numbers (\"*\")"},
    CliCommand{"divide", IDC_DIVIDE, "the first number divided by each later one (\"/\")"},
    CliCommand{"mean", IDC_MEAN, "the mean of the numbers"},
    CliCommand{"min", IDC_MIN, "the smallest number"},
    CliCommand{"max", IDC_MAX, "the largest number"},
    CliCommand{"f-to-c", IDC_F_TO_C, "degrees Fahrenheit to degrees Celsius"},
    CliCommand{"c-to-f", IDC_C_TO_F, "degrees Celsius to degrees Fahrenheit"},
    CliCommand{"inch-to-cm", IDC_INCH_TO_CM, "inches to centimetres"},
    CliCommand{"cm-to-inch", IDC_CM_TO_INCH, "centimetres to inches"},
    CliCommand{"yard-to-metre", IDC_YARD_TO_METRE, "yards to metres"},
    CliCommand{"metre-to-yard", IDC_METRE_TO_YARD, "metres to yards"},
    CliCommand{"mile-to-km", IDC_MILE_TO_KM, "miles to kilometres"},
    CliCommand{"km-to-mile", IDC_KM_TO_MILE, "kilometres to miles"},
    CliCommand{"pound-to-kilo", IDC_POUND_TO_KILO, "pounds to kilograms"},
    CliCommand{"kilo-to-pound", IDC_KILO_TO_POUND, "kilograms to pounds"},
};

}  // namespace

std::span<const CliCommand> CliCommands() { return kCommands; }

// Compares whole names byte by byte, so "Mean" or an empty name finds nothing.
const CliCommand* FindCliCommand(std::string_view name) {
  for (const CliCommand& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

const CliCommand& DefaultCliCommand() { return kCommands[0]; }

void RunCliCommand(HWND dialog, const CliCommand& command) {
  // The same routing as the window's: "=" and "Ratio" have their own
  // operations, every other button is a list operation or a conversion.
  switch (command.id) {
    case IDC_EQUALS:
      EvaluateExpression(dialog);
      break;
    case IDC_RATIO:
      SolveRatio(dialog);
      break;
    default:
      // Takes every id without a case above: "mean" and "f-to-c" both come here, told apart only
      // by the id passed on. A command with an operation of its own needs its own case.
      ApplyListOperation(dialog, command.id);
      break;
  }
}
