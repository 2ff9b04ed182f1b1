// The buttons of the calculation commands: each of the 19 commands is sent
// by exactly one button of the dialog, a push button of the template, and
// no button sends two.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "engine/command_names.h"
#include "resources/dialog_template.h"
#include "window/command_buttons.h"

namespace {

TEST(CommandButtons, EveryCalculationCommandHasExactlyOneButton) {
  const std::span<const CommandButton> buttons = CommandButtons();
  // Together the two loops prove a one-to-one pairing. This one fails with 0 for a command without
  // a button and with 2 for a command on two buttons.
  for (const CommandEntry& command : CalculationCommands()) {
    const auto sent = std::count_if(buttons.begin(), buttons.end(),
                                    [&](const CommandButton& entry) { return entry.command == command.command; });
    EXPECT_EQ(sent, 1) << command.name;
  }
  // The first loop would miss a button listed twice with different commands, since each command
  // would still count 1. Every entry finds itself here, so 1 is the lowest possible count.
  for (const CommandButton& entry : buttons) {
    const auto same = std::count_if(buttons.begin(), buttons.end(),
                                    [&](const CommandButton& other) { return other.button == entry.button; });
    EXPECT_EQ(same, 1) << "button " << entry.button << " sends more than one command";
    // The lookup has to agree with the table it is checked against.
    EXPECT_EQ(CommandOfButton(entry.button), entry.command) << "button " << entry.button;
  }
}

TEST(CommandButtons, EachIsAButtonOfTheDialog) {
  for (const CommandButton& entry : CommandButtons()) {
    const auto control =
        std::find_if(kCalculatorDialog.controls.begin(), kCalculatorDialog.controls.end(),
                     [&](const ControlTemplate& c) { return c.id == entry.button; });
    // The assertion ends the test when the id is absent, because the next line dereferences the
    // iterator.
    ASSERT_NE(control, kCalculatorDialog.controls.end()) << "button " << entry.button;
    EXPECT_EQ(control->controlClass, ControlClass::Button) << "button " << entry.button;
  }
}

TEST(CommandButtons, OtherControlsSendNoCalculation) {
  // For an id outside the table the lookup answers with an empty optional.
  for (const ControlId id : {IDC_INPUT, IDC_RESULT, IDC_PI, IDC_STORE1, IDC_RECALL4, IDC_CLEAR, IDC_QUIT}) {
    EXPECT_FALSE(CommandOfButton(id).has_value()) << id;
  }
}

}  // namespace
