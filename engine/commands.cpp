#include "engine/commands.h"

#include <array>
#include <cstddef>

namespace {

using enum CalculationCommand;

constexpr std::array kCommands{
    CommandEntry{Equals, IDC_EQUALS, "equals", "work out the expression, left to right (\"=\")"},
    CommandEntry{Ratio, IDC_RATIO, "ratio", "solve the proportion (A=B)(C=D) with one place a '?'"},
    CommandEntry{Add, IDC_ADD, "add", "the sum of the numbers (\"+\")"},
    CommandEntry{Subtract, IDC_SUBTRACT, "subtract", "the first number minus each later one (\"-\")"},
    CommandEntry{Multiply, IDC_MULTIPLY, "multiply", "the product of the numbers (\"*\")"},
    CommandEntry{Divide, IDC_DIVIDE, "divide", "the first number divided by each later one (\"/\")"},
    CommandEntry{Mean, IDC_MEAN, "mean", "the mean of the numbers"},
    CommandEntry{Min, IDC_MIN, "min", "the smallest number"},
    CommandEntry{Max, IDC_MAX, "max", "the largest number"},
    CommandEntry{FahrenheitToCelsius, IDC_F_TO_C, "f-to-c", "degrees Fahrenheit to degrees Celsius"},
    CommandEntry{CelsiusToFahrenheit, IDC_C_TO_F, "c-to-f", "degrees Celsius to degrees Fahrenheit"},
    CommandEntry{InchToCm, IDC_INCH_TO_CM, "inch-to-cm", "inches to centimetres"},
    CommandEntry{CmToInch, IDC_CM_TO_INCH, "cm-to-inch", "centimetres to inches"},
    CommandEntry{YardToMetre, IDC_YARD_TO_METRE, "yard-to-metre", "yards to metres"},
    CommandEntry{MetreToYard, IDC_METRE_TO_YARD, "metre-to-yard", "metres to yards"},
    CommandEntry{MileToKm, IDC_MILE_TO_KM, "mile-to-km", "miles to kilometres"},
    CommandEntry{KmToMile, IDC_KM_TO_MILE, "km-to-mile", "kilometres to miles"},
    CommandEntry{PoundToKilo, IDC_POUND_TO_KILO, "pound-to-kilo", "pounds to kilograms"},
    CommandEntry{KiloToPound, IDC_KILO_TO_POUND, "kilo-to-pound", "kilograms to pounds"},
};

// Every command once, in its own order: the table's entry i is command i.
constexpr bool InCommandOrder() {
  if (kCommands.size() != static_cast<std::size_t>(kCalculationCommandCount)) return false;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (static_cast<std::size_t>(kCommands[i].command) != i) return false;
  }
  return true;
}
static_assert(InCommandOrder());

}  // namespace

std::span<const CommandEntry> CalculationCommands() { return kCommands; }

const CommandEntry* FindCalculationCommand(ControlId button) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.button == button) return &entry;
  }
  return nullptr;
}

const CommandEntry* FindCalculationCommandNamed(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
