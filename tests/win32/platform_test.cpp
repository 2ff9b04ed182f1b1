// The Win32 platform layer on the system's own dialog manager, under Wine:
// a dialog made from template data, text crossing to UTF-16 and back, the
// edit lines' selection and limit, the class procedure, the shortcuts and the
// quit message.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/languages.h"
#include "platform/resources.h"
#include "platform/window_api.h"

namespace {

constexpr int kLine = 100;
constexpr int kButton = 101;

constexpr std::array<ControlTemplate, 2> kControls{{
    {kLine, ControlClass::Edit, "", 4, 4, 120, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kButton, ControlClass::Button, "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac", 4, 20, 60, 14,
     WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON},
}};
constexpr std::array<DialogTemplate, 1> kDialogs{{
    {"TEST", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, CW_USEDEFAULT, 0, 130, 40, "TestClass", "Test", 8,
     "System", kControls},
}};
constexpr std::array<Accelerator, 1> kKeys{{{0, static_cast<std::uint16_t>(VK_F1), 42}}};
constexpr std::array<AcceleratorTable, 1> kTables{{{"KEYS", kKeys}}};
const ProgramResources kResources{"platform_test", "", kDialogs, {}, {}, kTables};

// The same in German too.
constexpr std::array<TranslatedText, 2> kGermanTexts{{
    {"button", "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac", "Hallo"},
    {"window", "Test", "Probe"},
}};
constexpr std::array<LanguageTexts, 1> kGerman{{{"de", kGermanTexts}}};
const ProgramResources kGermanResources{"platform_test", "", kDialogs, {}, {}, kTables, nullptr, {}, kGerman};

std::vector<UINT> seen;          // the messages the class procedure was given
std::vector<WPARAM> commands;    // the wParam of each WM_COMMAND among them

LRESULT TestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(message);
  if (message == WM_COMMAND) commands.push_back(wParam);
  if (message == WM_DESTROY) {
    PostQuitMessage(7);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

std::string Text(HWND dialog, int id, int size = 300) {
  std::vector<char> buffer(static_cast<std::size_t>(size));
  const int length = GetDlgItemText(dialog, id, buffer.data(), size);
  EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0');
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void Replace(HWND dialog, const char* text) {
  SendDlgItemMessage(dialog, kLine, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
}

void SelectAll(HWND dialog) { SendDlgItemMessage(dialog, kLine, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd)); }

// Runs checks on the dialog inside RunProgram, then ends it by the
// calculator's road: DestroyWindow, WM_DESTROY, PostQuitMessage, GetMessage.
using Checks = void (*)(HWND dialog);
Checks currentChecks = nullptr;

int CheckedProgram(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  EXPECT_EQ(previous, nullptr);
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = TestProcedure;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "TESTCLASS";  // the template's "TestClass", in other case
  RegisterClass(&windowClass);
  EXPECT_EQ(RegisterClass(&windowClass), 0) << "a class of that name is registered already";
  EXPECT_EQ(CreateDialog(instance, "NOSUCH", nullptr, nullptr), nullptr);
  const HWND dialog = CreateDialog(instance, "test", nullptr, nullptr);
  EXPECT_NE(dialog, nullptr);
  if (dialog == nullptr) return -1;
  currentChecks(dialog);
  DestroyWindow(dialog);
  // Input that arrives before the quit message is still asked about.
  EXPECT_EQ(GetDlgItem(dialog, kLine), nullptr) << "a destroyed dialog has no items";
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

int RunDialog(Checks checks, const ProgramResources& resources = kResources) {
  seen.clear();
  commands.clear();
  currentChecks = checks;
  return RunProgram(resources, CheckedProgram);
}

TEST(Win32Platform, TheDialogComesFromItsTemplateAndEndsWithTheQuitMessage) {
  EXPECT_EQ(RunDialog([](HWND dialog) {
              EXPECT_NE(GetDlgItem(dialog, kLine), nullptr);
              EXPECT_NE(GetDlgItem(dialog, kButton), nullptr);
              EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
              EXPECT_EQ(Text(dialog, kButton), "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac");
              EXPECT_EQ(Text(dialog, kLine), "");
            }),
            7);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_DESTROY), 1);
}

// The system's UI languages choose the dialog's: German where the user's
// first one is (the test platform.german_ui_under_wine starts Wine so and
// says which it expects), English otherwise.
TEST(Win32Platform, TheDialogSpeaksTheUsersFirstUiLanguageItCarries) {
  const std::vector<std::string> languages = PreferredLanguages();
  ASSERT_FALSE(languages.empty()) << "the system names the user's UI languages";
  if (const char* expected = std::getenv("QORCALC_EXPECTED_UI_LANGUAGE")) {
    EXPECT_EQ(NormaliseLanguage(languages.front()), expected) << languages.front();
  }
  static bool german;
  german = ChooseLanguage(languages, std::array<std::string_view, 1>{"de"}) == 0;
  EXPECT_EQ(RunDialog(
                [](HWND dialog) {
                  EXPECT_EQ(Text(dialog, kButton), german ? "Hallo" : "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac");
                },
                kGermanResources),
            7);
}

TEST(Win32Platform, TextCrossesToTheSystemAndBackUnchanged) {
  RunDialog([](HWND dialog) {
    const char* const texts[] = {"5+4*(6-2)/4", "2\xe2\x82\xac" "3", "caf\xc3\xa9", "\xf0\x9f\x98\x80 1",
                                 "line\nfeed"};
    for (const char* text : texts) {
      SelectAll(dialog);
      Replace(dialog, text);
      EXPECT_EQ(Text(dialog, kLine), text);
    }
  });
}

TEST(Win32Platform, ABufferTakesOnlyWholeCharacters) {
  RunDialog([](HWND dialog) {
    Replace(dialog, "\xc3\xa9\xe2\x82\xac");  // 2 bytes, then 3
    EXPECT_EQ(Text(dialog, kLine, 1), "");
    EXPECT_EQ(Text(dialog, kLine, 2), "");
    EXPECT_EQ(Text(dialog, kLine, 3), "\xc3\xa9");
    EXPECT_EQ(Text(dialog, kLine, 5), "\xc3\xa9");
    EXPECT_EQ(Text(dialog, kLine, 6), "\xc3\xa9\xe2\x82\xac");
  });
}

TEST(Win32Platform, ReplacingGoesOverTheSelectionOrInAtTheCaret) {
  RunDialog([](HWND dialog) {
    Replace(dialog, "12");
    Replace(dialog, " 7");
    EXPECT_EQ(Text(dialog, kLine), "12 7");
    SendDlgItemMessage(dialog, kLine, EM_SETSEL, 0, SelectionRange(1, 3));
    Replace(dialog, "\xe2\x82\xac");
    EXPECT_EQ(Text(dialog, kLine), "1\xe2\x82\xac" "7");
    SelectAll(dialog);
    Replace(dialog, "");
    EXPECT_EQ(Text(dialog, kLine), "");
  });
}

TEST(Win32Platform, TheLimitCutsWhatWouldNotFit) {
  RunDialog([](HWND dialog) {
    SendDlgItemMessage(dialog, kLine, EM_LIMITTEXT, 5, 0);
    Replace(dialog, "123");
    Replace(dialog, "4\xe2\x82\xac" "6");
    EXPECT_EQ(Text(dialog, kLine), "1234\xe2\x82\xac");
    SendDlgItemMessage(dialog, kLine, EM_LIMITTEXT, 0, 0);
    Replace(dialog, std::string(200, '9').c_str());
    EXPECT_EQ(Text(dialog, kLine).size(), 7u + 200u);
  });
}

// The limit counts characters, as on every platform: an emoji, two UTF-16
// units, is one, and goes in whole or not at all.
TEST(Win32Platform, TheLimitCountsCharactersAndCutsNoneInHalf) {
  RunDialog([](HWND dialog) {
    const std::string emoji = "\xf0\x9f\x98\x80";
    SendDlgItemMessage(dialog, kLine, EM_LIMITTEXT, 149, 0);
    Replace(dialog, std::string(148, '1').c_str());
    Replace(dialog, (emoji + emoji).c_str());
    EXPECT_EQ(Text(dialog, kLine), std::string(148, '1') + emoji);
    Replace(dialog, emoji.c_str());
    EXPECT_EQ(Text(dialog, kLine), std::string(148, '1') + emoji);

    SelectAll(dialog);
    Replace(dialog, "");
    SendDlgItemMessage(dialog, kLine, EM_LIMITTEXT, 3, 0);
    Replace(dialog, "12");
    SendDlgItemMessage(dialog, kLine, EM_SETSEL, 1, SelectionRange(1, 1));
    Replace(dialog, (emoji + emoji).c_str());  // in the middle: the text after it stays
    EXPECT_EQ(Text(dialog, kLine), "1" + emoji + "2");
    SelectAll(dialog);
    Replace(dialog, (emoji + emoji + emoji + emoji).c_str());
    EXPECT_EQ(Text(dialog, kLine), emoji + emoji + emoji);
  });
}

TEST(Win32Platform, MessagesOfAnyOtherControlOrIdentifierAreAnsweredWithZero) {
  RunDialog([](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessage(dialog, 999, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, kLine, 0x7FFF, 0, 0), 0);
    EXPECT_EQ(Text(dialog, 999), "");
  });
}

// The key of a shortcut, wherever the focus is, goes to the dialog as its
// command, marked as coming from an accelerator; any other key is left alone.
TEST(Win32Platform, AShortcutSendsItsCommandFromAnAccelerator) {
  RunDialog([](HWND dialog) {
    EXPECT_EQ(LoadAccelerators(nullptr, "NOSUCH"), nullptr);
    const HACCEL keys = LoadAccelerators(nullptr, "keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, "KEYS"), keys);
    MSG shortcut{GetDlgItem(dialog, kLine), WM_KEYDOWN, VK_F1, 0};
    EXPECT_NE(TranslateAccelerator(dialog, keys, &shortcut), 0);
    MSG other{GetDlgItem(dialog, kLine), WM_KEYDOWN, 'R', 0};
    EXPECT_EQ(TranslateAccelerator(dialog, keys, &other), 0);
  });
  EXPECT_EQ(commands, std::vector<WPARAM>{0x1002A});
}

TEST(Win32Platform, PeekingTakesWhatWaitsAndNeverWaits) {
  RunDialog([](HWND) {
    MSG message{};
    int taken = 0;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && taken < 1000) {
      DispatchMessage(&message);
      ++taken;
    }
    EXPECT_LT(taken, 1000);
    EXPECT_EQ(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE), FALSE);
  });
}

}  // namespace
