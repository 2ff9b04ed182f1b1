// Every control of the calculator dialog has a name and a description for
// assistive technology, and no two controls share a name.

#include "resources/accessibility.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace {

// The dialog's 41 controls in template order.
constexpr std::array<ControlId, 41> kDialogControls{
    IDC_INPUT,         IDC_CLEAR,         IDC_MEMORY1,    IDC_MEMORY2,      IDC_MEMORY3,
    IDC_MEMORY4,       IDC_MEMORY5,       IDC_EQUALS,     IDC_ADD,          IDC_SUBTRACT,
    IDC_MULTIPLY,      IDC_DIVIDE,        IDC_PI,         IDC_RATIO,        IDC_MEAN,
    IDC_MIN,           IDC_MAX,           IDC_F_TO_C,     IDC_C_TO_F,       IDC_INCH_TO_CM,
    IDC_CM_TO_INCH,    IDC_YARD_TO_METRE, IDC_METRE_TO_YARD, IDC_MILE_TO_KM, IDC_KM_TO_MILE,
    IDC_POUND_TO_KILO, IDC_KILO_TO_POUND, IDC_QUIT,       IDC_RESULT,       IDC_ABOUT,
    IDC_HELP,          IDC_STORE1,        IDC_RECALL1,    IDC_STORE2,       IDC_RECALL2,
    IDC_STORE3,        IDC_RECALL3,       IDC_STORE5,     IDC_RECALL5,      IDC_STORE4,
    IDC_RECALL4,
};

TEST(AccessibleText, EveryControlHasANameAndADescription) {
  for (ControlId id : kDialogControls) {
    const AccessibleText text = AccessibleTextOf(id);
    ASSERT_NE(text.name, nullptr) << "control " << id;
    ASSERT_NE(text.description, nullptr) << "control " << id;
    EXPECT_NE(std::string(text.name), "") << "control " << id;
    EXPECT_NE(std::string(text.description), "") << "control " << id;
  }
}

TEST(AccessibleText, NamesAreUnique) {
  std::set<std::string> names;
  for (ControlId id : kDialogControls) {
    EXPECT_TRUE(names.insert(AccessibleTextOf(id).name).second)
        << "control " << id << " repeats the name \"" << AccessibleTextOf(id).name << "\"";
  }
}

// The memory rows 4 and 5 run against the order of their identifiers; each
// button and line must be named after the row the user sees it in.
TEST(AccessibleText, NamesSayWhatTheControlDoes) {
  struct Case {
    ControlId id;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
      {IDC_INPUT, "Input line", nullptr},
      {IDC_RESULT, "Result", nullptr},
      {IDC_EQUALS, "Equals", "Work out the expression from left to right"},
      {IDC_F_TO_C, "Fahrenheit to Celsius", nullptr},
      {IDC_PI, "Pi", nullptr},
      {IDC_MEMORY4, "Memory line 4", nullptr},
      {IDC_MEMORY5, "Memory line 5", nullptr},
      {IDC_STORE4, "Store to memory 4", "Store the last result in memory line 4"},
      {IDC_RECALL4, "Recall memory 4",
       "Insert the text of memory line 4 into the input line at the caret"},
      {IDC_STORE5, "Store to memory 5", "Store the last result in memory line 5"},
      {IDC_RECALL5, "Recall memory 5",
       "Insert the text of memory line 5 into the input line at the caret"},
  };
  for (const Case& c : cases) {
    const AccessibleText text = AccessibleTextOf(c.id);
    EXPECT_EQ(std::string(text.name), c.name) << "control " << c.id;
    if (c.description != nullptr) {
      EXPECT_EQ(std::string(text.description), c.description) << "control " << c.id;
    }
  }
}

TEST(AccessibleText, OtherIdentifiersHaveEmptyTexts) {
  for (ControlId id : {ControlId{0}, ControlId{1}, ControlId{2}, ControlId{21}, ControlId{56},
                       ControlId{1002}, ControlId{1003}, ControlId{-1}}) {
    const AccessibleText text = AccessibleTextOf(id);
    EXPECT_EQ(std::string(text.name), "") << "identifier " << id;
    EXPECT_EQ(std::string(text.description), "") << "identifier " << id;
  }
}

}  // namespace
