// The names and descriptions that assistive technology announces for the
// calculator's controls. A button's name begins with its caption as the user
// sees it, without the padding spaces and the arrows of the unit labels
// ("  Yard >"), so that a user who says the caption finds the button; where
// the caption is a sign ("S", "/") or short ("oC", "Min"), words that say what
// the control does follow it. The description says what pressing or using it
// does.

#include "resources/accessibility.h"

#include <array>

namespace {

constexpr std::array<ControlAccessibility, 41> kControlTexts{{
    // The edit lines. A memory line keeps what may be longer than its box, a
    // long result or a note, whose whole text it gives while it is hidden.
    {IDC_INPUT, "Input line",
     "Type a list of numbers, an expression or a ratio here; the buttons work on this line"},
    {IDC_RESULT, "Result", "The result of the last calculation, read-only"},
    {IDC_MEMORY1, "Memory line 1", "An editable line that keeps a result or any text for later use", true},
    {IDC_MEMORY2, "Memory line 2", "An editable line that keeps a result or any text for later use", true},
    {IDC_MEMORY3, "Memory line 3", "An editable line that keeps a result or any text for later use", true},
    {IDC_MEMORY4, "Memory line 4", "An editable line that keeps a result or any text for later use", true},
    {IDC_MEMORY5, "Memory line 5", "An editable line that keeps a result or any text for later use", true},

    // "=" and "Ratio".
    {IDC_EQUALS, "= Equals", "Work out the expression from left to right"},
    {IDC_RATIO, "Ratio", "Solve the proportion (N=N)(N=?) in the input line"},

    // The list operations.
    {IDC_ADD, "+ Add", "Add up the numbers of the input line"},
    {IDC_SUBTRACT, "- Subtract", "Subtract each later number of the input line from the first"},
    {IDC_MULTIPLY, "* Multiply", "Multiply the numbers of the input line together"},
    {IDC_DIVIDE, "/ Divide", "Divide the first number of the input line by each later number"},
    {IDC_MEAN, "Mean", "Work out the mean of the numbers of the input line"},
    {IDC_MIN, "Min, minimum", "Find the smallest number of the input line"},
    {IDC_MAX, "Max, maximum", "Find the largest number of the input line"},

    // The unit conversions.
    {IDC_F_TO_C, "F, Fahrenheit to Celsius", "Convert the first number of the input line from degrees Fahrenheit to degrees Celsius"},
    {IDC_C_TO_F, "oC, Celsius to Fahrenheit", "Convert the first number of the input line from degrees Celsius to degrees Fahrenheit"},
    {IDC_INCH_TO_CM, "Inch, inches to centimetres", "Convert the first number of the input line from inches to centimetres"},
    {IDC_CM_TO_INCH, "CM, centimetres to inches", "Convert the first number of the input line from centimetres to inches"},
    {IDC_YARD_TO_METRE, "Yard, yards to metres", "Convert the first number of the input line from yards to metres"},
    {IDC_METRE_TO_YARD, "Metre, metres to yards", "Convert the first number of the input line from metres to yards"},
    {IDC_MILE_TO_KM, "Mile, miles to kilometres", "Convert the first number of the input line from miles to kilometres"},
    {IDC_KM_TO_MILE, "KM, kilometres to miles", "Convert the first number of the input line from kilometres to miles"},
    {IDC_POUND_TO_KILO, "Pound, pounds to kilograms", "Convert the first number of the input line from pounds to kilograms"},
    {IDC_KILO_TO_POUND, "Kilo, kilograms to pounds", "Convert the first number of the input line from kilograms to pounds"},

    // "Pi".
    {IDC_PI, "Pi", "Insert the digits of pi into the input line at the caret"},

    // The memory rows. Rows 4 and 5 run against the order of the identifiers.
    {IDC_STORE1, "S, store to memory 1", "Store the last result in memory line 1"},
    {IDC_RECALL1, "R, recall memory 1", "Insert the text of memory line 1 into the input line at the caret"},
    {IDC_STORE2, "S, store to memory 2", "Store the last result in memory line 2"},
    {IDC_RECALL2, "R, recall memory 2", "Insert the text of memory line 2 into the input line at the caret"},
    {IDC_STORE3, "S, store to memory 3", "Store the last result in memory line 3"},
    {IDC_RECALL3, "R, recall memory 3", "Insert the text of memory line 3 into the input line at the caret"},
    {IDC_STORE4, "S, store to memory 4", "Store the last result in memory line 4"},
    {IDC_RECALL4, "R, recall memory 4", "Insert the text of memory line 4 into the input line at the caret"},
    {IDC_STORE5, "S, store to memory 5", "Store the last result in memory line 5"},
    {IDC_RECALL5, "R, recall memory 5", "Insert the text of memory line 5 into the input line at the caret"},

    // The window's own commands.
    {IDC_CLEAR, "Clear", "Empty the input line and set the result to 0; the memory lines are kept"},
    {IDC_HELP, "Help", "Show how to use the calculator"},
    {IDC_ABOUT, "About", "Show the calculator's version"},
    {IDC_QUIT, "Quit", "Close the calculator"},
}};

}  // namespace

const std::span<const ControlAccessibility> kControlAccessibility = kControlTexts;

// The table's texts are literals, so each view ends in a terminating zero.
AccessibleText AccessibleTextOf(ControlId id) {
  for (const ControlAccessibility& entry : kControlTexts) {
    if (entry.id == id) return {entry.name.data(), entry.description.data()};
  }
  return {"", ""};
}
