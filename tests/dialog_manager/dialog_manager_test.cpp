// The dialog manager's rules, each as a table of cases on the in-memory
// dialog: the Tab ring, the dialog keys and the one rule for Enter, the
// key messages of the desktops' key events, accelerators, the focus around
// message boxes and on activation, the limit of a line in characters, the
// caption fit, the announcement rule and another language while the dialog
// runs.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog_manager/announcer.h"
#include "platform/dialog_manager/caption_fit.h"
#include "platform/dialog_manager/dialog_manager.h"
#include "platform/dialog_manager/line_limit.h"
#include "platform/memory/memory_dialog.h"

namespace {

// A small dialog: two edit lines and three buttons, one of them off the
// Tab ring, one hidden, and a read-only line last.
enum : int { kFirst = 101, kSecond = 102, kPlus = 201, kMinus = 202, kNoTab = 203, kHidden = 204, kResult = 103 };
constexpr std::uint32_t kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr std::array<ControlTemplate, 7> kControls{{
    {kFirst, ControlClass::Edit, "", 4, 4, 60, 12, kStop | WS_BORDER},
    {kSecond, ControlClass::Edit, "", 4, 20, 60, 12, kStop | WS_BORDER},
    {kPlus, ControlClass::Button, "+", 4, 36, 20, 14, kStop},
    {kMinus, ControlClass::Button, "-", 23, 36, 20, 14, kStop},
    {kNoTab, ControlClass::Button, "?", 42, 36, 20, 14, WS_CHILD | WS_VISIBLE},
    {kHidden, ControlClass::Button, "!", 4, 52, 20, 14, WS_CHILD | WS_TABSTOP},
    {kResult, ControlClass::Edit, "", 4, 68, 60, 12, kStop | ES_READONLY},
}};
const DialogTemplate kDialog{"TEST", WS_POPUP | WS_CAPTION, 0, 0, 70, 90, "TEST", "Test", 8, "System", kControls};

constexpr Accelerator kShortcutEntries[] = {
    {0, static_cast<std::uint16_t>(VK_RETURN), kPlus},
    {FALT, 'M', kMinus},
    {FALT | FSHIFT, 'M', kPlus},
    {FALT, '1', kNoTab},
    {0, static_cast<std::uint16_t>(VK_F1), kHidden},
};
const AcceleratorTable kShortcuts{"TEST", kShortcutEntries};
const PlatformAccelerators kLoadedShortcuts{&kShortcuts};

// What the window procedure heard. A command of kNoTab shows `boxes` message
// boxes; WM_SETFOCUS gives the first line the focus, as the calculator's
// window procedure gives the input line.
struct Heard {
  std::vector<int> commands;
  int setFocus = 0;
  int boxes = 0;
  int boxesShown = 0;
};
Heard heard;

LRESULT TestProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_SETFOCUS:
      ++heard.setFocus;
      SetFocus(GetDlgItem(dialog, kFirst));
      return 0;
    case WM_COMMAND: {
      const int command = static_cast<int>(wParam & 0xFFFF);
      heard.commands.push_back(command);
      if (command == kNoTab) {
        for (int i = 0; i < heard.boxes; ++i) MessageBox(dialog, "Box", "Test", MB_OK);
      }
      if (command == kMinus) {
        // Writes both lines; copies from the second.
        SendDlgItemMessage(dialog, kResult, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
        SendDlgItemMessage(dialog, kResult, EM_REPLACESEL, 0, TextParameter("9"));
        SendDlgItemMessage(dialog, kFirst, EM_REPLACESEL, 0, TextParameter("x"));
      }
      return 0;
    }
    default:
      return DefWindowProc(dialog, message, wParam, 0);
  }
}

KeyEvent Key(KeyName name, std::uint8_t modifiers = 0) {
  KeyEvent key;
  key.name = name;
  key.modifiers = modifiers;
  return key;
}
KeyEvent Typed(char32_t character, std::uint8_t modifiers = 0, PhysicalKey code = PhysicalKey::Unknown) {
  KeyEvent key = Key(KeyName::Character, modifiers);
  key.character = character;
  key.code = code;
  return key;
}

class DialogManager : public ::testing::Test {
 protected:
  void SetUp() override {
    heard = Heard{};
    dialog = CreateMemoryDialog(kDialog, TestProcedure);
    heard = Heard{};
  }
  void TearDown() override { DestroyMemoryDialog(dialog); }

 public:

  // The calculator's message loop, over the input posted so far.
  void Run(const PlatformAccelerators* shortcuts = nullptr) {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      if (shortcuts != nullptr && TranslateAccelerator(dialog, shortcuts, &message)) continue;
      if (!IsDialogMessage(dialog, &message)) DispatchMessage(&message);
    }
  }
  void Press(const KeyEvent& key) {
    PressMemoryKey(dialog, key);
    KeyEvent released = key;
    released.pressed = false;
    PressMemoryKey(dialog, released);
  }
  void FocusOn(int id) { SetFocus(GetDlgItem(dialog, id)); }

  HWND dialog = nullptr;
};

TEST_F(DialogManager, TabGoesRoundTheTabStopsInTemplateOrder) {
  struct Case {
    int from;
    bool backwards;
    int to;
  };
  // The button without a tab stop and the hidden one are passed over; the
  // ring closes at either end.
  const Case cases[] = {
      {kFirst, false, kSecond}, {kSecond, false, kPlus},  {kPlus, false, kMinus},  {kMinus, false, kResult},
      {kResult, false, kFirst}, {kFirst, true, kResult},  {kResult, true, kMinus}, {kPlus, true, kSecond},
      {kNoTab, false, kResult}, {kNoTab, true, kMinus},   {0, false, kFirst},      {0, true, kResult},
  };
  for (const Case& c : cases) {
    if (c.from == 0) {
      SetFocus(dialog);
    } else {
      FocusOn(c.from);
    }
    Press(Key(KeyName::Tab, c.backwards ? kModifierShift : 0));
    Run();
    EXPECT_EQ(MemoryFocus(dialog), c.to) << "from " << c.from << (c.backwards ? " backwards" : "");
  }
  EXPECT_TRUE(heard.commands.empty()) << "Tab gives no command";
}

TEST_F(DialogManager, ALineReachedByTabHasItsWholeTextSelected) {
  SetMemoryLineText(dialog, kSecond, "12+3");
  FocusOn(kFirst);
  Press(Key(KeyName::Tab));
  Run();
  EXPECT_EQ(MemoryLineSelection(dialog, kSecond).start, 0);
  EXPECT_EQ(MemoryLineSelection(dialog, kSecond).end, 4);
  // Backtab is Shift+Tab where a desktop names it so.
  Press(Key(KeyName::Backtab));
  Run();
  EXPECT_EQ(MemoryFocus(dialog), kFirst);
}

TEST_F(DialogManager, EnterOnAPushButtonIsItsCommandAnywhereElseOk) {
  struct Case {
    int focus;
    int command;
  };
  const Case cases[] = {{kFirst, IDOK}, {kResult, IDOK}, {kPlus, kPlus}, {kMinus, kMinus}, {kNoTab, kNoTab}, {0, IDOK}};
  for (const Case& c : cases) {
    heard.commands.clear();
    if (c.focus == 0) {
      SetFocus(dialog);
    } else {
      FocusOn(c.focus);
    }
    Press(Key(KeyName::Enter));
    Run();
    EXPECT_EQ(heard.commands, std::vector<int>{c.command}) << "Enter with the focus on " << c.focus;
  }
}

TEST_F(DialogManager, EscapeIsCancelAndTypedKeysGoToTheFocusedLine) {
  FocusOn(kSecond);
  for (const char32_t c : U"2+3") {
    if (c != 0) Press(Typed(c));
  }
  Press(Key(KeyName::Escape));
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kSecond), "2+3");
  EXPECT_EQ(heard.commands, std::vector<int>{IDCANCEL});
}

TEST_F(DialogManager, KeysAreTakenInTheOrderGivenByTheFocusOfTheirTurn) {
  // A key typed after Tab goes to the line Tab reached, though both were
  // given while the first line had the focus.
  FocusOn(kFirst);
  Press(Typed('1'));
  Press(Key(KeyName::Tab));
  Press(Typed('2'));
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kFirst), "1");
  EXPECT_EQ(MemoryLineText(dialog, kSecond), "2");
}

TEST_F(DialogManager, KeyEventsBecomeTheKeyMessagesOfTheRules) {
  struct Case {
    const char* what;
    KeyEvent key;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  KeyEvent released = Typed('a');
  released.pressed = false;
  KeyEvent shiftOne = Key(KeyName::Other, kModifierShift | kModifierAlt);
  shiftOne.code = PhysicalKey{1};
  KeyEvent f12 = Key(KeyName::Function);
  f12.function = 12;
  const Case cases[] = {
      {"a letter, either case", Typed('a'), WM_KEYDOWN, 'A', 0},
      {"Shift+letter", Typed('Q', kModifierShift), WM_KEYDOWN, 'Q', kKeyShifted},
      {"Alt+letter is a system key", Typed('r', kModifierAlt), WM_SYSKEYDOWN, 'R', 0},
      {"Ctrl+Alt is no system key, and no shortcut", Typed('r', kModifierAlt | kModifierControl), WM_KEYDOWN, 0, 0},
      {"Ctrl+letter", Typed('c', kModifierControl), WM_KEYDOWN, 0, 0},
      {"the logo key", Typed('c', kModifierMeta), WM_KEYDOWN, 0, 0},
      {"released", released, WM_KEYUP, 'A', 0},
      {"a digit where the desktop cannot tell the key", Typed('7'), WM_KEYDOWN, '7', 0},
      {"a digit of the main row", Typed('7', 0, PhysicalKey{7}), WM_KEYDOWN, '7', 0},
      {"a digit of the keypad", Typed('7', 0, PhysicalKey::Other), WM_KEYDOWN, 0, 0},
      {"Alt+Shift+1 typing !", shiftOne, WM_SYSKEYDOWN, '1', kKeyShifted},
      {"another layout's digit row", Typed(U'\u00e9', 0, PhysicalKey{2}), WM_KEYDOWN, '2', 0},
      {"a sign", Typed('+'), WM_KEYDOWN, 0, 0},
      {"Tab", Key(KeyName::Tab), WM_KEYDOWN, VK_TAB, 0},
      {"Backtab", Key(KeyName::Backtab), WM_KEYDOWN, VK_TAB, kKeyShifted},
      {"Enter", Key(KeyName::Enter), WM_KEYDOWN, VK_RETURN, 0},
      {"Escape", Key(KeyName::Escape), WM_KEYDOWN, VK_ESCAPE, 0},
      {"Delete", Key(KeyName::Delete), WM_KEYDOWN, VK_DELETE, 0},
      {"F12", f12, WM_KEYDOWN, VK_F1 + 11, 0},
      {"Up", Key(KeyName::Up), WM_KEYDOWN, VK_UP, 0},
      {"Shift+Down", Key(KeyName::Down, kModifierShift), WM_KEYDOWN, VK_DOWN, kKeyShifted},
      {"Ctrl+Up", Key(KeyName::Up, kModifierControl), WM_KEYDOWN, 0, 0},
      {"Left, an arrow no rule takes", Key(KeyName::Other), WM_KEYDOWN, 0, 0},
  };
  for (const Case& c : cases) {
    const MSG message = KeyMessage(c.key);
    EXPECT_EQ(message.message, c.message) << c.what;
    EXPECT_EQ(message.wParam, c.wParam) << c.what;
    EXPECT_EQ(message.lParam, c.lParam) << c.what;
  }
}

TEST_F(DialogManager, AShortcutRunsItsCommandWithExactlyItsModifiers) {
  struct Case {
    const char* what;
    KeyEvent key;
    std::vector<int> commands;
  };
  KeyEvent f1 = Key(KeyName::Function);
  f1.function = 1;
  const Case cases[] = {
      {"Alt+M", Typed('m', kModifierAlt), {kMinus}},
      {"Alt+Shift+M", Typed('M', kModifierAlt | kModifierShift), {kPlus}},
      {"M alone types", Typed('m'), {}},
      {"Ctrl+Alt+M", Typed('m', kModifierAlt | kModifierControl), {}},
      {"Alt+1 of the main row", Typed('1', kModifierAlt, PhysicalKey{1}), {kNoTab}},
      {"Alt+1 of the keypad", Typed('1', kModifierAlt, PhysicalKey::Other), {}},
      {"F1", f1, {kHidden}},
      // The shortcut is looked at before the dialog keys: Enter is the
      // table's command even on a button.
      {"Enter", Key(KeyName::Enter), {kPlus}},
  };
  for (const Case& c : cases) {
    heard.commands.clear();
    FocusOn(kMinus);
    Press(c.key);
    Run(&kLoadedShortcuts);
    EXPECT_EQ(heard.commands, c.commands) << c.what;
    EXPECT_EQ(MemoryFocus(dialog), kMinus) << c.what << ": the focus stays where it was";
  }
}

// Which keys a desktop that cannot hold a key back hands to the program:
// the dialog keys and the shortcuts anywhere, and the keys the program's
// loop takes for one control (here Up and Down in the first line) in that
// control only, as the loop sees them.
TEST_F(DialogManager, TheProgramTakesItsDialogKeysShortcutsAndLoopKeys) {
  constexpr LoopKey kLoopKeys[] = {{kFirst, static_cast<std::uint16_t>(VK_UP)},
                                   {kFirst, static_cast<std::uint16_t>(VK_DOWN)}};
  ProgramResources resources;
  resources.dialogs = {&kDialog, 1};
  resources.acceleratorTables = {&kShortcuts, 1};
  resources.loopKeys = kLoopKeys;
  const ProgramResources& before = DialogResources();
  UseDialogResources(resources);
  ASSERT_NE(LoadAccelerators(nullptr, "TEST"), nullptr);
  KeyEvent upReleased = Key(KeyName::Up);
  upReleased.pressed = false;
  struct Case {
    const char* what;
    int control;  // 0: the dialog itself
    KeyEvent key;
    bool taken;
  };
  const Case cases[] = {
      {"Tab in a line", kSecond, Key(KeyName::Tab), true},
      {"Enter on a button", kPlus, Key(KeyName::Enter), true},
      {"Escape on the dialog", 0, Key(KeyName::Escape), true},
      {"a shortcut in a line", kSecond, Typed('m', kModifierAlt), true},
      {"a letter typed", kFirst, Typed('m'), false},
      {"Up in its line", kFirst, Key(KeyName::Up), true},
      {"Down in its line", kFirst, Key(KeyName::Down), true},
      {"Shift+Up in its line", kFirst, Key(KeyName::Up, kModifierShift), true},
      {"Ctrl+Up in its line", kFirst, Key(KeyName::Up, kModifierControl), false},
      {"Alt+Down in its line", kFirst, Key(KeyName::Down, kModifierAlt), false},
      {"Up released", kFirst, upReleased, false},
      {"Up in another line", kSecond, Key(KeyName::Up), false},
      {"Up in the read-only line", kResult, Key(KeyName::Up), false},
      {"Down on a button", kPlus, Key(KeyName::Down), false},
      {"Up on the dialog itself", 0, Key(KeyName::Up), false},
      {"Left, an arrow no rule takes, in its line", kFirst, Key(KeyName::Other), false},
  };
  for (const Case& c : cases) {
    const HWND control = c.control != 0 ? GetDlgItem(dialog, c.control) : dialog;
    EXPECT_EQ(DialogTakesKey(control, c.key), c.taken) << c.what;
  }
  EXPECT_FALSE(DialogTakesKey(nullptr, Key(KeyName::Up))) << "Up where no control has the focus";
  UseDialogResources(before);
}

TEST_F(DialogManager, TheFocusComesBackAfterAnyNumberOfBoxes) {
  for (const int boxes : {1, 2, 5}) {
    heard = Heard{};
    heard.boxes = boxes;
    FocusOn(kSecond);
    // Clicked, so the button has the focus when the boxes open.
    ClickMemoryControl(GetDlgItem(dialog, kNoTab));
    Run();
    EXPECT_EQ(heard.commands, std::vector<int>{kNoTab}) << boxes;
    EXPECT_EQ(MemoryFocus(dialog), kNoTab) << boxes << " boxes: the focus is given back where it was";
    EXPECT_TRUE(MemoryDialogActive(dialog)) << boxes;
    EXPECT_EQ(heard.setFocus, 0) << boxes << " boxes: their return is not the user's activation";
  }
  // Any other activation goes by the window procedure's rule.
  DeactivateMemoryDialog(dialog);
  ActivateMemoryDialog(dialog);
  EXPECT_EQ(heard.setFocus, 1);
  EXPECT_EQ(MemoryFocus(dialog), kFirst);
}

TEST_F(DialogManager, KeysTypedWhileABoxIsOpenWaitForTheDialog) {
  heard.boxes = 1;
  SetMemoryAlertHandler(
      dialog,
      [](void* context, std::string_view, std::string_view, UINT) {
        auto* self = static_cast<DialogManager*>(context);
        self->Press(Typed('7'));
      },
      this);
  // The shortcut leaves the focus on the first line: the key typed while
  // the box was open goes there once the box has given the focus back.
  FocusOn(kFirst);
  Press(Typed('1', kModifierAlt, PhysicalKey{1}));
  Run(&kLoadedShortcuts);
  EXPECT_EQ(heard.commands, std::vector<int>{kNoTab});
  EXPECT_EQ(MemoryLineText(dialog, kFirst), "7");
}

// What a box that takes the keys typed ahead of it (as a Windows box does)
// took from the queue as it opened.
int typedAheadTaken = 0;

TEST_F(DialogManager, ABoxTakesOnlyTheKeysTypedAheadOfAnyClick) {
  struct Case {
    const char* what;
    std::vector<int> ahead;  // 0: the digit 7 typed; a line's identifier: a click on it
    int taken;               // key messages the box took (each key goes down and up)
    std::string_view first;  // then the lines' texts and the focus
    std::string_view second;
    int focus;
  };
  // A key typed ahead of the box is the box's (it takes the digit and does
  // nothing with it). A click given before a key keeps its turn, and so the
  // key behind it: both wait for the dialog. A mere move of the pointer
  // changes nothing that a key could overtake.
  const Case cases[] = {
      {"a digit", {0}, 2, "", "", kNoTab},
      {"a click, then a digit", {kSecond, 0}, 0, "", "7", kSecond},
      {"a digit, a click, a digit", {0, kSecond, 0}, 2, "", "7", kSecond},
      {"a move, then a digit", {-1, 0}, 2, "", "", kNoTab},
  };
  SetMemoryAlertHandler(
      dialog,
      [](void* context, std::string_view, std::string_view, UINT) {
        const HWND owner = static_cast<DialogManager*>(context)->dialog;
        InputToken token = 0;
        while (TakeTypedAheadKey(owner, token)) ++typedAheadTaken;
      },
      this);
  for (const Case& c : cases) {
    heard = Heard{};
    heard.boxes = 1;
    typedAheadTaken = 0;
    SetMemoryLineText(dialog, kFirst, "");
    SetMemoryLineText(dialog, kSecond, "");
    // The click opens the box; what follows it was given before the box
    // could open.
    ClickMemoryControl(GetDlgItem(dialog, kNoTab));
    for (const int step : c.ahead) {
      if (step == 0) {
        Press(Typed('7'));
      } else if (step < 0) {
        PostMouse(GetDlgItem(dialog, kFirst), WM_MOUSEMOVE, 0);
      } else {
        ClickMemoryControl(GetDlgItem(dialog, step));
      }
    }
    Run();
    EXPECT_EQ(heard.commands, std::vector<int>{kNoTab}) << c.what;
    EXPECT_EQ(typedAheadTaken, c.taken) << c.what;
    EXPECT_EQ(MemoryLineText(dialog, kFirst), c.first) << c.what;
    EXPECT_EQ(MemoryLineText(dialog, kSecond), c.second) << c.what;
    EXPECT_EQ(MemoryFocus(dialog), c.focus) << c.what;
  }
}

TEST_F(DialogManager, InputBeyondTheQueuesRoomIsLostNotWhatWaits) {
  // 512 messages wait at most: the first 256 keys (each goes down and up)
  // are typed, in order; those given while the queue was full are lost.
  FocusOn(kSecond);
  std::string typed;
  for (int i = 0; i < 300; ++i) {
    const char digit = static_cast<char>('0' + i % 10);
    Press(Typed(static_cast<char32_t>(digit)));
    if (i < 256) typed += digit;
  }
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kSecond), typed);
  // Once the queue has room again, input waits there as before.
  Press(Typed('7'));
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kSecond), typed + "7");
}

TEST_F(DialogManager, TheLimitCountsCharacters) {
  struct Case {
    const char* what;
    const char* before;
    int limit;
    const char* inserted;
    const char* after;
  };
  const Case cases[] = {
      {"cut at the limit", "12", 4, "3456", "1234"},
      {"characters, not bytes", "", 3, "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80x", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"up to the first line break", "", 0, "12\n34", "12"},
      {"no room", "1234", 4, "5", "1234"},
      {"no limit", "", 0, "123456789", "123456789"},
  };
  for (const Case& c : cases) {
    SendDlgItemMessage(dialog, kSecond, EM_LIMITTEXT, 0, 0);
    SetMemoryLineText(dialog, kSecond, c.before);
    SendDlgItemMessage(dialog, kSecond, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    SendDlgItemMessage(dialog, kSecond, EM_REPLACESEL, 0, TextParameter(c.inserted));
    EXPECT_EQ(MemoryLineText(dialog, kSecond), c.after) << c.what;
  }
  // Typed keys stop at the limit too.
  SetMemoryLineText(dialog, kSecond, "");
  SendDlgItemMessage(dialog, kSecond, EM_LIMITTEXT, 2, 0);
  FocusOn(kSecond);
  for (const char32_t c : {U'\u00e9', U'1', U'2'}) Press(Typed(c));
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kSecond), "\xc3\xa9" "1");
}

TEST(LineLimit, AnEditKeepsWhatFitsBetweenItsUnchangedEnds) {
  struct Case {
    const char* what;
    std::u16string before;
    std::u16string after;
    std::size_t caret;
    std::size_t limit;
    bool changed;
    std::u16string kept;
    std::size_t keptCaret;
  };
  const Case cases[] = {
      {"within the limit", u"12", u"123", 3, 4, false, u"", 0},
      {"pasted in the middle", u"1234", u"12abc34", 5, 5, true, u"12a34", 3},
      {"a surrogate pair is one character", u"1", u"1\U0001F600\U0001F600", 5, 2, true, u"1\U0001F600", 3},
      {"a line break cuts the paste", u"1", u"1a\nb", 4, 0, true, u"1a", 2},
      {"shorter than before though over the limit", u"123456", u"12345", 5, 3, false, u"", 0},
  };
  for (const Case& c : cases) {
    const LimitedEdit edit = LimitEdit(c.before, c.after, c.caret, c.limit);
    EXPECT_EQ(edit.changed, c.changed) << c.what;
    if (!c.changed) continue;
    EXPECT_TRUE(edit.text == c.kept) << c.what;
    EXPECT_EQ(edit.caret, c.keptCaret) << c.what;
  }
}

TEST(CaptionFit, ACaptionFitsClearOfTheNeighboursThatCoverItsButton) {
  // Three buttons 20 units wide, each overlapping the next by one unit: the
  // middle one is covered on both sides.
  const ControlTemplate row[] = {
      {1, ControlClass::Button, "abc", 0, 0, 20, 10, kStop},
      {2, ControlClass::Button, "abc", 19, 0, 20, 10, kStop},
      {3, ControlClass::Button, "abc", 38, 0, 20, 10, kStop},
      {4, ControlClass::Button, "abc", 0, 10, 20, 10, kStop},  // the row below covers nothing
  };
  const DialogTemplate dialogTemplate{"ROW", WS_POPUP, 0, 0, 60, 20, "ROW", "", 8, "System", row};
  EXPECT_EQ(CoveredUnits(dialogTemplate, row[0]), 1);
  EXPECT_EQ(CoveredUnits(dialogTemplate, row[1]), 1);
  EXPECT_EQ(CaptionRoomUnits(dialogTemplate, row[1]), 18);
  EXPECT_EQ(CoveredUnits(dialogTemplate, row[3]), 0);
  // 18 units must hold a caption of 31.5 pixels (rounded up to 32) with
  // its margins of 4 pixels: 40 pixels, which 4 units of 9 pixels (40.5)
  // hold and of 8 (36) do not; the vertical unit grows in proportion.
  const BaseUnits base =
      BaseUnitsForCaptions(BaseUnits{8, 16}, dialogTemplate, [](const ControlTemplate&) { return 31.5; });
  EXPECT_EQ(base.x, 9);
  EXPECT_EQ(base.y, 18);
  const BaseUnits fits = BaseUnitsForCaptions(BaseUnits{8, 16}, dialogTemplate, [](const ControlTemplate&) { return 28; });
  EXPECT_EQ(fits.x, 8);
  EXPECT_EQ(fits.y, 16);
  // At 192 dots an inch the margins are 8 pixels: 44 pixels need units of
  // 10 (45).
  const BaseUnits scaled =
      BaseUnitsForCaptions(BaseUnits{8, 16}, dialogTemplate, [](const ControlTemplate&) { return 28; }, 192);
  EXPECT_EQ(scaled.x, 10);
}

TEST(CaptionFit, AFontsBaseUnitsAreItsAverageLetterWidthRounded) {
  EXPECT_EQ(kAverageWidthLetters.size(), 52u);
  const struct {
    double lettersWidth;
    int x;
  } rows[] = {
      {416, 8},     // 8 pixels a letter
      {441.4, 8},   // 441 pixels: 8.48 a letter
      {441.5, 9},   // 442 pixels: 8.5 a letter
      {0, 1},       // never less than a pixel
  };
  for (const auto& row : rows) EXPECT_EQ(FontBaseUnits(row.lettersWidth, 16).x, row.x) << row.lettersWidth;
  EXPECT_EQ(FontBaseUnits(416, 0).y, 1);
}

// The announcer on its own, with the time since input given.
TEST(Announcement, OnlyLinesWithoutTheFocusAreToldOnceInputIsQuiet) {
  using std::chrono::milliseconds;
  int a = 0;
  int b = 0;
  int c = 0;
  const Announcer::DescribeLine describe = [&](const void* line) {
    if (line == &a) return Announcer::LineState{false, "Result", "9"};
    if (line == &b) return Announcer::LineState{false, "Memory line 1", "4"};
    return Announcer::LineState{true, "Input line", "2+2"};
  };
  Announcer announcer;
  // Written outside a message, as at start-up: not told.
  announcer.LineWritten(&a);
  EXPECT_FALSE(announcer.MessageEnds(describe));

  announcer.MessageBegins();
  announcer.LineWritten(&a);
  announcer.LineWritten(&c);  // holds the focus: the screen reader reads it
  announcer.MessageBegins();  // a nested message adds to the outer one
  announcer.LineWritten(&b);
  announcer.LineWritten(&a);  // twice: told once
  EXPECT_FALSE(announcer.MessageEnds(describe)) << "the outer message is still being handled";
  announcer.LineCopied(&b, "4");
  EXPECT_TRUE(announcer.MessageEnds(describe));

  EXPECT_EQ(announcer.TakeDue(milliseconds(100), false), "") << "input is not quiet yet";
  EXPECT_EQ(announcer.TakeDue(milliseconds(500), true), "") << "a box is open";
  EXPECT_EQ(announcer.TakeDue(Announcer::kQuietTime, false), "Result 9, Memory line 1 4, Copied Memory line 1 4");
  EXPECT_EQ(announcer.TakeDue(milliseconds(500), false), "") << "told once";
}

// A line rewritten in place (its whole text replaced, its caret not heard to
// move) is told while it holds the focus, by its text alone, whether it was
// rewritten by a message or outside one (the message loop's recall).
TEST(Announcement, ALineRewrittenInPlaceIsToldWhileItHoldsTheFocus) {
  int input = 0;
  int result = 0;
  bool inputFocused = true;
  const Announcer::DescribeLine describe = [&](const void* line) {
    if (line == &result) return Announcer::LineState{false, "Result", "9"};
    return Announcer::LineState{inputFocused, "Input line", "7/1"};
  };
  Announcer announcer;
  announcer.LineRewrittenInPlace(&input, "7/1");
  EXPECT_TRUE(announcer.Waiting()) << "outside a message: waits at once";
  EXPECT_EQ(announcer.TakeDue(Announcer::kQuietTime, false), "7/1");
  announcer.LineRewrittenInPlace(&input, "");
  EXPECT_FALSE(announcer.Waiting()) << "an empty line has nothing to tell";

  announcer.MessageBegins();
  announcer.LineWritten(&result);
  announcer.LineWritten(&input);
  announcer.LineRewrittenInPlace(&input, "9/1");
  announcer.LineRewrittenInPlace(&input, "7/1");  // twice: its last text
  EXPECT_TRUE(announcer.MessageEnds(describe));
  EXPECT_EQ(announcer.TakeDue(Announcer::kQuietTime, false), "Result 9, 7/1");

  // The focus left the line before the message ended: it is told as any
  // other line the message wrote.
  inputFocused = false;
  announcer.MessageBegins();
  announcer.LineWritten(&input);
  announcer.LineRewrittenInPlace(&input, "7/1");
  EXPECT_TRUE(announcer.MessageEnds(describe));
  EXPECT_EQ(announcer.TakeDue(Announcer::kQuietTime, false), "Input line 7/1");
}

// The message loop's recall of an earlier line, as the calculator's loop
// does it on Up in the input line: the key taken, the line's whole text
// selected and replaced. The line is told only where a screen reader that
// follows the caret has nothing to read: its caret not heard to move.
TEST_F(DialogManager, ALineBroughtBackWhereTheCaretStaysIsTold) {
  struct Case {
    const char* what;
    const char* shown;
    int caret;  // where the user has it; -1: at the end
    const char* recalled;
    bool caretToldWhileSelecting;
    bool focused;
    bool told;
  };
  const Case cases[] = {
      {"as long, caret at the end", "9/1", -1, "7/1", true, true, true},
      {"as long, caret at the end, the selection's move unheard", "9/1", -1, "7/1", false, true, true},
      {"shorter: the caret moves", "12*3", -1, "7/1", true, true, false},
      {"longer: the caret moves", "9/1", -1, "12*3", false, true, false},
      {"as long, caret at the start: the selection moves it", "9/1", 0, "7/1", true, true, false},
      {"as long, caret at the start, the selection's move unheard", "9/1", 0, "7/1", false, true, true},
      {"unheard selection, then a move told back to where the user had it", "12*3", 3, "7/1", false, true, true},
      {"the line does not hold the focus", "9/1", -1, "7/1", true, false, false},
  };
  for (const Case& c : cases) {
    SetMemoryCaretMovesToldWhileSelecting(c.caretToldWhileSelecting);
    FocusOn(c.focused ? kFirst : kSecond);
    SetMemoryLineText(dialog, kFirst, c.shown);
    if (c.caret >= 0) MoveMemoryCaret(dialog, kFirst, c.caret);
    const std::size_t before = MemoryAnnouncements(dialog).size();
    Press(Key(KeyName::Up));
    MSG message{};
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << c.what;
    SendDlgItemMessage(dialog, kFirst, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
    SendDlgItemMessage(dialog, kFirst, EM_REPLACESEL, 0, TextParameter(c.recalled));
    std::this_thread::sleep_for(Announcer::kQuietTime + std::chrono::milliseconds(20));
    Run();
    EXPECT_EQ(MemoryLineText(dialog, kFirst), c.recalled) << c.what;
    const std::vector<std::string> told(MemoryAnnouncements(dialog).begin() + static_cast<std::ptrdiff_t>(before),
                                        MemoryAnnouncements(dialog).end());
    EXPECT_EQ(told, c.told ? std::vector<std::string>{c.recalled} : std::vector<std::string>{}) << c.what;
  }
  SetMemoryCaretMovesToldWhileSelecting(true);
  // A part of the focused line replaced, the caret staying: the line's
  // text is not replaced, and nothing is told.
  FocusOn(kFirst);
  SetMemoryLineText(dialog, kFirst, "9/1");
  const std::size_t before = MemoryAnnouncements(dialog).size();
  Press(Key(KeyName::Up));
  MSG message{};
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  SendDlgItemMessage(dialog, kFirst, EM_SETSEL, 0, SelectionRange(2, 3));
  SendDlgItemMessage(dialog, kFirst, EM_REPLACESEL, 0, TextParameter("2"));
  std::this_thread::sleep_for(Announcer::kQuietTime + std::chrono::milliseconds(20));
  Run();
  EXPECT_EQ(MemoryLineText(dialog, kFirst), "9/2");
  EXPECT_EQ(MemoryAnnouncements(dialog).size(), before);
}

TEST_F(DialogManager, ACommandsWritesAreAnnouncedAfterTheQuietTime) {
  FocusOn(kFirst);
  Press(Typed('m', kModifierAlt));
  Run(&kLoadedShortcuts);
  EXPECT_EQ(heard.commands, std::vector<int>{kMinus});
  const std::size_t before = MemoryAnnouncements(dialog).size();
  std::this_thread::sleep_for(Announcer::kQuietTime + std::chrono::milliseconds(20));
  Run();
  // The first line holds the focus: only the result line is told (it has
  // no accessible name in this dialog).
  ASSERT_EQ(MemoryAnnouncements(dialog).size(), before + 1);
  EXPECT_EQ(MemoryAnnouncements(dialog).back(), " 9");
  // A box empties the announcement as it opens.
  heard.boxes = 1;
  ClickMemoryControl(GetDlgItem(dialog, kNoTab));
  Run();
  EXPECT_EQ(MemoryAnnouncements(dialog).back(), "");
}

TEST_F(DialogManager, ALanguageChangeRecaptionsTheButtonsAndKeepsTheLines) {
  // The test dialog as the program's resource, and the same in a language
  // whose buttons say more; the fixture's own dialog is made from a
  // template that is no resource of the program.
  const ProgramResources& before = DialogResources();
  const ProgramResources english{"test", "test", {&kDialog, 1}, {}, {}, {}};
  std::array<ControlTemplate, kControls.size()> wordy = kControls;
  for (ControlTemplate& control : wordy) {
    if (control.controlClass == ControlClass::Button) control.caption = control.id == kPlus ? "plus" : "minus";
  }
  DialogTemplate wordyDialog = kDialog;
  wordyDialog.controls = wordy;
  ProgramResources other = english;
  other.dialogs = {&wordyDialog, 1};

  UseDialogResources(english);
  const HWND shown = CreateMemoryDialog(english.dialogs[0], TestProcedure);
  SetMemoryLineText(shown, kFirst, "12+3");
  SetFocus(GetDlgItem(shown, kSecond));
  const auto caption = [](HWND of, int id) {
    char text[16];
    GetDlgItemText(of, id, text, sizeof text);
    return std::string(text);
  };

  UseDialogLanguage(other);
  EXPECT_EQ(caption(shown, kPlus), "plus");
  EXPECT_EQ(caption(shown, kNoTab), "minus");
  EXPECT_EQ(MemoryLineText(shown, kFirst), "12+3");
  EXPECT_EQ(MemoryFocus(shown), kSecond);
  EXPECT_EQ(caption(dialog, kPlus), "+");
  // Its commands are the same: a click is still the command of its button.
  ClickMemoryControl(GetDlgItem(shown, kPlus));
  Run();
  EXPECT_EQ(heard.commands, std::vector<int>{kPlus});

  UseDialogLanguage(english);
  EXPECT_EQ(caption(shown, kPlus), "+");
  EXPECT_EQ(MemoryLineText(shown, kFirst), "12+3");
  DestroyMemoryDialog(shown);
  UseDialogResources(before);
}

}  // namespace
