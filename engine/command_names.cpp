/*
 * Serves one constant table of command names and summaries, whole as a span or searched by name. A
 * compile-time check ties the table's order to the enum's numbering, so an index can stand for its
 * command. Both functions point into the table itself, which lasts as long as the program, so
 * callers free nothing.
 */
#include "engine/command_names.h"

#include <array>
#include <cstddef>

namespace {

using enum CalculationCommand;

constexpr std::array kCommands{
    CommandEntry{Equals, "equals", "work out the expression, left to right (\"=\")"},
    CommandEntry{Ratio, "ratio", "solve the proportion (A=B)(C=D) with one place a '?'"},
    CommandEntry{Add, "add", "the sum of the numbers (\"+\")"},
    CommandEntry{Subtract, "subtract", "the first number minus each later one (\"-\")"},
    CommandEntry{Multiply, "multiply", "the product of the numbers (\"*\")"},
    CommandEntry{Divide, "divide", "the first number divided by each later one (\"/\")"},
    CommandEntry{Mean, "mean", "the mean of the numbers"},
    CommandEntry{Min, "min", "the smallest number"},
    CommandEntry{Max, "max", "the largest number"},
    CommandEntry{FahrenheitToCelsius, "f-to-c", "degrees Fahrenheit to degrees Celsius"},
    CommandEntry{CelsiusToFahrenheit, "c-to-f", "degrees Celsius to degrees Fahrenheit"},
    CommandEntry{InchToCm, "inch-to-cm", "inches to centimetres"},
    CommandEntry{CmToInch, "cm-to-inch", "centimetres to inches"},
    CommandEntry{YardToMetre, "yard-to-metre", "yards to metres"},
    CommandEntry{MetreToYard, "metre-to-yard", "metres to yards"},
    CommandEntry{MileToKm, "mile-to-km", "miles to kilometres"},
    CommandEntry{KmToMile, "km-to-mile", "kilometres to miles"},
    CommandEntry{PoundToKilo, "pound-to-kilo", "pounds to kilograms"},
    CommandEntry{KiloToPound, "kilo-to-pound", "kilograms to pounds"},
};

// Every command once, in its own order: the table's entry i is command i.
constexpr bool InCommandOrder() {
  // The array takes its size from its entries, and the loop alone would pass a table that lacks
  // the last commands.
  if (kCommands.size() != static_cast<std::size_t>(kCalculationCommandCount)) return false;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    // With Min and Max swapped, i = 7 would find command 8 and stop the build.
    if (static_cast<std::size_t>(kCommands[i].command) != i) return false;
  }
  return true;
}
static_assert(InCommandOrder());

}  // namespace

std::span<const CommandEntry> CalculationCommands() { return kCommands; }

// Compares exactly, case included: "f-to-c" is found, "F-to-C" gives nullptr. The first match
// wins, so names must stay unique.
const CommandEntry* FindCalculationCommandNamed(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}
