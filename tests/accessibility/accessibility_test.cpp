// Every control of the calculator dialog has a name and a description for
// assistive technology, and no two controls share a name.

#include "resources/accessibility.h"
#include "resources/dialog_template.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/dialog_template.h"

namespace {

// The dialog's controls, as its template lists them.
std::vector<ControlId> DialogControls() {
  std::vector<ControlId> ids;
  for (const ControlTemplate& control : kCalculatorDialog.controls) ids.push_back(static_cast<ControlId>(control.id));
  return ids;
}

TEST(AccessibleText, EveryControlHasANameAndADescription) {
  for (ControlId id : DialogControls()) {
    const AccessibleText text = AccessibleTextOf(id);
    ASSERT_NE(text.name, nullptr) << "control " << id;
    ASSERT_NE(text.description, nullptr) << "control " << id;
    EXPECT_NE(std::string(text.name), "") << "control " << id;
    EXPECT_NE(std::string(text.description), "") << "control " << id;
  }
}

TEST(AccessibleText, NamesAreUnique) {
  std::set<std::string> names;
  for (ControlId id : DialogControls()) {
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
      {IDC_EQUALS, "= Equals", "Work out the expression from left to right"},
      {IDC_F_TO_C, "F, Fahrenheit to Celsius", nullptr},
      {IDC_PI, "Pi", nullptr},
      {IDC_MEMORY4, "Memory line 4", nullptr},
      {IDC_MEMORY5, "Memory line 5", nullptr},
      {IDC_STORE4, "S, store to memory 4", "Store the last result in memory line 4"},
      {IDC_RECALL4, "R, recall memory 4",
       "Insert the text of memory line 4 into the input line at the caret"},
      {IDC_STORE5, "S, store to memory 5", "Store the last result in memory line 5"},
      {IDC_RECALL5, "R, recall memory 5",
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

// A user who says what a button shows ("click plus", "click Mile") finds it:
// its name begins with its caption, without the padding spaces and the
// arrows of the unit buttons, and goes on with a space or a comma.
TEST(AccessibleText, ButtonNamesBeginWithTheirCaption) {
  for (const ControlTemplate& control : kCalculatorDialog.controls) {
    if (control.controlClass != ControlClass::Button) continue;
    std::string caption;
    for (const char c : control.caption) {
      if (c != ' ' && c != '<' && c != '>') caption += c;
    }
    const std::string name = AccessibleTextOf(control.id).name;
    ASSERT_FALSE(caption.empty()) << "control " << control.id;
    EXPECT_TRUE(name.starts_with(caption) &&
                (name.size() == caption.size() || name[caption.size()] == ' ' || name[caption.size()] == ','))
        << "control " << control.id << ": \"" << name << "\" does not begin with \"" << caption << "\"";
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
