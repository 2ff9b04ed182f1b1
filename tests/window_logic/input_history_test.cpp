// The input line's earlier lines, brought back with Up and Down: which lines
// are kept, in which order they come back, what Down past the most recent
// line gives, and that only the input line's keys are taken. Run on the
// in-memory dialog, through the same calls the message loop makes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog_manager/dialog_manager.h"
#include "platform/memory/memory_dialog.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"
#include "window/input_history.h"

namespace {

// One thing the user does, and what the input line then shows.
enum class Do { Run, Type, Up, Down, Clear };
struct Step {
  Do what;
  std::string text;  // Run, Type: the line; Up, Down, Clear: the input line afterwards
};

class InputHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const int lines[] = {IDC_INPUT, IDC_RESULT, IDC_MEMORY1};
    dialog = CreateMemoryDialog(lines, 3);
  }
  void TearDown() override { DestroyMemoryDialog(dialog); }

  MSG Key(WPARAM key, int control = IDC_INPUT) const {
    return MSG{GetDlgItem(dialog, control), WM_KEYDOWN, key, 0};
  }
  std::string Input() const { return std::string(MemoryLineText(dialog, IDC_INPUT)); }

  // Runs the steps on a fresh history; the first failing step is named.
  void Play(const char* what, const std::vector<Step>& steps) {
    InputHistory history;
    SetMemoryLineText(dialog, IDC_INPUT, "");
    int number = 0;
    for (const Step& step : steps) {
      ++number;
      switch (step.what) {
        case Do::Run:
          SetMemoryLineText(dialog, IDC_INPUT, step.text);
          RememberInputLine(dialog, history);
          continue;
        case Do::Type:
          SetMemoryLineText(dialog, IDC_INPUT, step.text);
          continue;
        case Do::Up:
          EXPECT_TRUE(RecallInputLine(dialog, history, Key(VK_UP))) << what << ", step " << number;
          break;
        case Do::Down:
          EXPECT_TRUE(RecallInputLine(dialog, history, Key(VK_DOWN))) << what << ", step " << number;
          break;
        case Do::Clear:
          SetMemoryLineText(dialog, IDC_INPUT, "");
          history.StartOver();
          break;
      }
      ASSERT_EQ(Input(), step.text) << what << ", step " << number;
      // The caret at the end, counted in characters.
      int end = 0;
      for (const char byte : step.text) end += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
      EXPECT_EQ(MemoryLineSelection(dialog, IDC_INPUT).start, end) << what << ", step " << number << ": caret";
      EXPECT_EQ(MemoryLineSelection(dialog, IDC_INPUT).end, end) << what << ", step " << number << ": caret";
    }
  }

  HWND dialog = nullptr;
};

TEST_F(InputHistoryTest, UpAndDownWalkTheLinesLikeAShell) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"nothing kept: Up and Down leave the line",
       {{Do::Type, "2+"}, {Do::Up, "2+"}, {Do::Down, "2+"}}},
      {"most recent first, Down back to the line being typed",
       {{Do::Run, "1+2"}, {Do::Run, "3*4"}, {Do::Type, "5-"},
        {Do::Up, "3*4"}, {Do::Up, "1+2"}, {Do::Down, "3*4"}, {Do::Down, "5-"}}},
      {"the oldest line stays under further Ups; the typed line under further Downs",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Type, "x"},
        {Do::Up, "2"}, {Do::Up, "1"}, {Do::Up, "1"}, {Do::Down, "2"}, {Do::Down, "x"}, {Do::Down, "x"},
        {Do::Up, "2"}}},
      {"after \"=\" the line shown is the most recent: Up brings the one before",
       {{Do::Run, "1+2"}, {Do::Run, "3*4"}, {Do::Up, "1+2"}, {Do::Down, "3*4"}, {Do::Down, "3*4"}}},
      {"the only line, shown already: nothing older",
       {{Do::Run, "7"}, {Do::Up, "7"}, {Do::Down, "7"}}},
      {"an empty line is not kept",
       {{Do::Run, "1"}, {Do::Run, ""}, {Do::Type, "x"}, {Do::Up, "1"}, {Do::Up, "1"}}},
      {"a line repeated straight after itself is kept once, later again",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Run, "2"}, {Do::Run, "1"}, {Do::Type, ""},
        {Do::Up, "1"}, {Do::Up, "2"}, {Do::Up, "1"}, {Do::Up, "1"}}},
      {"a recalled line changed and left by Up or Down is not kept",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Run, "3"}, {Do::Type, "t"},
        {Do::Up, "3"}, {Do::Type, "3+9"}, {Do::Up, "2"}, {Do::Down, "3"}, {Do::Type, "33"}, {Do::Down, "t"},
        {Do::Up, "3"}}},
      {"the line being typed is kept as it was at the first Up",
       {{Do::Run, "1"}, {Do::Type, "typed"}, {Do::Up, "1"}, {Do::Down, "typed"}, {Do::Type, "typed more"},
        {Do::Up, "1"}, {Do::Down, "typed more"}}},
      {"a command run on a recalled line starts again from the most recent",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Up, "1"}, {Do::Run, "1*5"}, {Do::Type, ""},
        {Do::Up, "1*5"}, {Do::Up, "2"}, {Do::Up, "1"}}},
      {"a command run on a recalled line, unchanged, brings it to the front",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Run, "3"}, {Do::Up, "2"}, {Do::Run, "2"}, {Do::Type, ""},
        {Do::Up, "2"}, {Do::Up, "3"}, {Do::Up, "2"}, {Do::Up, "1"}}},
      {"Clear keeps the lines and starts again from the most recent",
       {{Do::Run, "1"}, {Do::Run, "2"}, {Do::Type, ""}, {Do::Up, "2"}, {Do::Up, "1"}, {Do::Clear, ""},
        {Do::Up, "2"}, {Do::Down, ""}}},
      {"lines of every length up to the limit, and of several bytes a character",
       {{Do::Run, std::string(149, '9')}, {Do::Run, "\xc3\xa9+1"}, {Do::Type, ""},
        {Do::Up, "\xc3\xa9+1"}, {Do::Up, std::string(149, '9')}, {Do::Down, "\xc3\xa9+1"}}},
  };
  for (const Case& c : cases) Play(c.what, c.steps);
}

TEST_F(InputHistoryTest, TheLast100LinesAreKept) {
  InputHistory history;
  for (int n = 1; n <= 250; ++n) history.Remember(std::to_string(n));
  ASSERT_EQ(history.Count(), InputHistory::kLinesKept);
  EXPECT_EQ(history.Line(0), "250");
  EXPECT_EQ(history.Line(99), "151");
  // Walked with Up from an empty line: 250 down to 151, then no further.
  SetMemoryLineText(dialog, IDC_INPUT, "");
  std::vector<std::string> seen;
  for (int n = 0; n < 105; ++n) {
    RecallInputLine(dialog, history, Key(VK_UP));
    seen.push_back(Input());
  }
  EXPECT_EQ(seen[0], "250");
  EXPECT_EQ(seen[99], "151");
  EXPECT_EQ(seen[104], "151");
}

TEST_F(InputHistoryTest, OnlyUpAndDownOfTheInputLineAreTaken) {
  InputHistory history;
  SetMemoryLineText(dialog, IDC_INPUT, "1");
  RememberInputLine(dialog, history);
  SetMemoryLineText(dialog, IDC_INPUT, "x");
  SetMemoryLineText(dialog, IDC_MEMORY1, "42");
  struct Case {
    const char* what;
    MSG message;
  };
  const Case cases[] = {
      {"Up in a memory line", Key(VK_UP, IDC_MEMORY1)},
      {"Down in a memory line", Key(VK_DOWN, IDC_MEMORY1)},
      {"Up in the result line", Key(VK_UP, IDC_RESULT)},
      {"Up released", MSG{GetDlgItem(dialog, IDC_INPUT), WM_KEYUP, VK_UP, 0}},
      {"Alt+Up", MSG{GetDlgItem(dialog, IDC_INPUT), WM_SYSKEYDOWN, VK_UP, 0}},
      {"Tab in the input line", Key(VK_TAB)},
      {"a key without a name in the input line", Key(0)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(RecallInputLine(dialog, history, c.message)) << c.what;
    EXPECT_EQ(Input(), "x") << c.what;
    EXPECT_EQ(MemoryLineText(dialog, IDC_MEMORY1), "42") << c.what;
  }
}

// The page hands the program a key only when the calculator's resources
// say that its loop takes it for the control, as the browser cannot hold a
// key back: those must be exactly the arrow keys the recall takes, in every
// control and with every modifier.
TEST_F(InputHistoryTest, TheLoopKeysOfTheResourcesAreTheKeysTheRecallTakes) {
  const ProgramResources& before = DialogResources();
  UseDialogResources(kCalculatorResources);
  InputHistory history;
  struct Arrow {
    const char* what;
    KeyName name;
    std::uint8_t modifiers;
  };
  const Arrow arrows[] = {
      {"Up", KeyName::Up, 0},
      {"Down", KeyName::Down, 0},
      {"Shift+Up", KeyName::Up, kModifierShift},
      {"Shift+Down", KeyName::Down, kModifierShift},
      {"Ctrl+Up", KeyName::Up, kModifierControl},
      {"Alt+Down", KeyName::Down, kModifierAlt},
      {"Alt+Shift+Up", KeyName::Up, kModifierAlt | kModifierShift},
  };
  int taken = 0;
  for (const int id : {IDC_INPUT, IDC_RESULT, IDC_MEMORY1}) {
    const HWND control = GetDlgItem(dialog, id);
    for (const Arrow& arrow : arrows) {
      for (const bool pressed : {true, false}) {
        KeyEvent key;
        key.name = arrow.name;
        key.modifiers = arrow.modifiers;
        key.pressed = pressed;
        MSG message = KeyMessage(key);
        message.hwnd = control;
        const bool recalled = RecallInputLine(dialog, history, message);
        EXPECT_EQ(DialogTakesKey(control, key), recalled)
            << arrow.what << (pressed ? " pressed" : " released") << " in control " << id;
        taken += recalled ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(taken, 4) << "Up and Down in the input line, with Shift or without";
  UseDialogResources(before);
}

// The window itself: which commands keep their line, and Up and Down as
// keys through the message loop and the dialog manager's key messages.
TEST_F(InputHistoryTest, TheCalculationCommandsKeepTheirLinesAndTheLoopRecallsThem) {
  SetMemoryAlertHandler(dialog, [](void*, std::string_view, std::string_view, UINT) {}, nullptr);
  struct Case {
    const char* line;
    int command;
  };
  const Case cases[] = {
      {"1+2", IDC_EQUALS},     {"3 4", IDC_MEAN},        {"5", IDC_MILE_TO_KM}, {"(1000=1)(1075=?)", IDC_RATIO},
      {"8/0", IDOK},           {"2x3", IDC_ADD},          // an alert; a scan that fails
      {"not kept", IDC_PI},    {"not kept", IDC_STORE1},  {"not kept", IDC_RECALL1},
      {"not kept", IDC_CLEAR},
  };
  for (const Case& c : cases) {
    SetMemoryLineText(dialog, IDC_INPUT, c.line);
    CalcWndProc(dialog, WM_COMMAND, static_cast<WPARAM>(c.command), 0);
  }
  const std::vector<std::string> expected = {"2x3", "8/0", "(1000=1)(1075=?)", "5", "3 4", "1+2"};
  ASSERT_GE(inputHistory.Count(), 6);
  std::vector<std::string> kept;
  for (int age = 0; age < 6; ++age) kept.emplace_back(inputHistory.Line(age));
  EXPECT_EQ(kept, expected);

  // Up, Up, Down and Down as keys, the input line holding the focus; then
  // Up in the memory line, which goes on to the line and leaves it alone.
  SetMemoryLineText(dialog, IDC_INPUT, "typed");
  SetMemoryLineText(dialog, IDC_MEMORY1, "42");
  SetFocus(GetDlgItem(dialog, IDC_INPUT));
  KeyEvent up;
  up.name = KeyName::Up;
  KeyEvent down;
  down.name = KeyName::Down;
  std::vector<std::string> shown;
  for (const KeyEvent& key : {up, up, down, down}) {
    PressMemoryKey(dialog, key);
    PostQuitMessage(0);
    EXPECT_EQ(RunMessageLoop(dialog, nullptr), 0);
    shown.push_back(Input());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2x3", "8/0", "2x3", "typed"}));
  SetFocus(GetDlgItem(dialog, IDC_MEMORY1));
  PressMemoryKey(dialog, up);
  PostQuitMessage(0);
  RunMessageLoop(dialog, nullptr);
  EXPECT_EQ(Input(), "typed");
  EXPECT_EQ(MemoryLineText(dialog, IDC_MEMORY1), "42");
}

}  // namespace
