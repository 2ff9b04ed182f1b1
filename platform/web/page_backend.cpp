// The dialog manager's backend on a web page: the dialog and its controls
// as the page's elements, the browser's keys translated into the manager's
// neutral key events, the page's message box and live region. What a
// dialog does with its input (the Tab ring, the dialog keys, the
// shortcuts, the focus around boxes, what is announced, the layout) is the
// dialog manager's; this side only makes and reports.

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <map>
#include <span>
#include <string>

#include "page_bridge.h"
#include "page_language.h"
#include "page_window.h"
#include "platform/dialog_api.h"
#include "platform/languages.h"
#include "platform/dialog_manager/line_limit.h"
#include "text/utf8.h"

namespace {

// A shortcut as the page's accessibility tree writes it (aria-keyshortcuts:
// "Alt+R", "Alt+Shift+N", "Alt+Delete", "F1"); empty for a key it has no
// name for.
std::string ShortcutText(const Accelerator& shortcut) {
  std::string key;
  const unsigned code = shortcut.key;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    key = std::string(1, static_cast<char>(code));
  } else if (code >= VK_F1 && code < VK_F1 + 24) {
    key = "F" + std::to_string(code - VK_F1 + 1);
  } else if (code == VK_RETURN) {
    key = "Enter";
  } else if (code == VK_DELETE) {
    key = "Delete";
  } else if (code == VK_TAB) {
    key = "Tab";
  } else if (code == VK_ESCAPE) {
    key = "Escape";
  } else {
    return {};
  }
  std::string modifiers;
  if ((shortcut.modifiers & FCONTROL) != 0) modifiers += "Control+";
  if ((shortcut.modifiers & FALT) != 0) modifiers += "Alt+";
  if ((shortcut.modifiers & FSHIFT) != 0) modifiers += "Shift+";
  return modifiers + key;
}

// A key as the browser names it (KeyboardEvent's `key`, the character it
// types or the key's name, and `code`, the key's place) as the dialog
// manager's key event.
KeyEvent KeyOf(std::string_view key, std::string_view code, std::uint8_t modifiers) {
  KeyEvent event;
  event.modifiers = modifiers;
  if (code.starts_with("Digit") && code.size() == 6 && code[5] >= '0' && code[5] <= '9') {
    event.code = static_cast<PhysicalKey>(code[5] - '0');
  } else if (!code.empty()) {
    event.code = PhysicalKey::Other;
  }
  int function = 0;
  if (key == "Tab") {
    event.name = KeyName::Tab;
  } else if (key == "Enter") {
    event.name = KeyName::Enter;
  } else if (key == "Escape") {
    event.name = KeyName::Escape;
  } else if (key == "Delete") {
    event.name = KeyName::Delete;
  } else if (key == "ArrowUp") {
    event.name = KeyName::Up;
  } else if (key == "ArrowDown") {
    event.name = KeyName::Down;
  } else if (key.size() >= 2 && key[0] == 'F' &&
             std::from_chars(key.data() + 1, key.data() + key.size(), function).ptr == key.data() + key.size() &&
             function >= 1 && function <= 24) {
    event.name = KeyName::Function;
    event.function = function;
  } else if (!key.empty() && Utf8CharacterLength(key) == key.size()) {
    event.name = KeyName::Character;
    event.character = Utf8CodePoint(key);
  }
  return event;
}

class PageBackend final : public DialogBackend, public PageEvents {
 public:
  HWND dialog = nullptr;  // a page shows one dialog
  bool shown = false;
  bool returnAsked = false;          // the user returned to the dialog: the next wait says so
  bool languagesAsked = false;       // the browser's languages changed: the next wait reads them
  std::map<int, std::size_t> limits;  // of the lines, in characters

  static int IdOf(HWND window) { return window->kind == PlatformWindow::Kind::Dialog ? page::kDialog : window->id; }

  void MakeDialog(HWND made, const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass) override {
    assert(dialog == nullptr && "a page holds one dialog");
    dialog = made;
    shown = false;
    limits.clear();
    const COLORREF background = windowClass != nullptr && windowClass->hbrBackground != nullptr
                                    ? windowClass->hbrBackground->colour
                                    : RGB(255, 255, 255);
    page::MakeDialog(dialogTemplate.caption, background, dialogTemplate.fontPoints, dialogTemplate.width,
                     dialogTemplate.height);
    // A dialog whose class brush is themed follows the browser's theme.
    if (const DialogThemes* themes = DialogResources().themes) {
      const bool themed = windowClass != nullptr && windowClass->hbrBackground != nullptr &&
                          windowClass->hbrBackground->themed;
      page::UseColours(themes->light, themed ? &themes->dark : nullptr);
    }
    if (windowClass != nullptr) ShowClassIcon(windowClass->hIcon);
  }

  void MakeControl(HWND control, const ControlTemplate& controlTemplate, PixelRect rect,
                   const ControlAccessibility* accessibility, const Accelerator* shortcut) override {
    const std::string keys = shortcut != nullptr ? ShortcutText(*shortcut) : std::string();
    const bool isButton = control->kind == PlatformWindow::Kind::Button;
    page::ControlTexts texts;
    texts.caption = controlTemplate.caption;
    texts.shortcut = keys;
    if (accessibility != nullptr) {
      texts.name = accessibility->name;
      texts.description = accessibility->description;
      texts.wholeTextWhenHidden = accessibility->wholeTextWhenHidden && !isButton;
    }
    page::MakeControl(control->id, isButton, (controlTemplate.style & ES_READONLY) != 0, rect, texts);
  }

  void Retext(HWND window, std::string_view caption, const ControlAccessibility* accessibility) override {
    if (window->kind == PlatformWindow::Kind::Dialog) {
      page::Retitle(caption);
      return;
    }
    page::ControlTexts texts;
    texts.caption = caption;
    if (accessibility != nullptr) {
      texts.name = accessibility->name;
      texts.description = accessibility->description;
    }
    page::Retext(window->id, texts);
  }

  void Place(HWND window, PixelRect rect) override { page::Place(IdOf(window), rect); }

  void Show(HWND, int showCommand) override {
    shown = showCommand != SW_HIDE;
    page::Show(shown);
  }

  void Destroy(HWND destroyed) override {
    if (destroyed != dialog) return;
    page::RemoveDialog();
    dialog = nullptr;
  }

  void Focus(HWND window) override { page::Focus(IdOf(window)); }

  FocusReport Focused(HWND of) override {
    bool active = false;
    const int id = page::Focused(active);
    return FocusReport{id != page::kDialog ? GetDlgItem(of, id) : nullptr, active};
  }

  // The page has no window to raise: the dialog is active again once the
  // focus is back in it, which the dialog manager has just given.
  void Activate(HWND activated) override { DialogActivated(activated); }

  LineContent Read(HWND control) override { return page::Read(control->id); }
  void Select(HWND line, int anchor, int caret) override { page::Select(line->id, anchor, caret); }
  void ReplaceSelection(HWND line, std::string_view text) override { page::ReplaceSelection(line->id, text); }
  void Limit(HWND line, int characters) override { limits[line->id] = static_cast<std::size_t>(characters); }
  void CopyToClipboard(std::string_view text) override { page::CopyToClipboard(text); }

  void RunModalBox(HWND, std::string_view text, std::string_view caption, UINT style) override {
    page::RunModalBox(text, caption, style, ProgramText(kBoxOkButton));
  }

  // The page's events run while the program waits; what they post is in
  // the queue when the wait returns, and a return to the dialog is told
  // now.
  void WaitForInput(int milliseconds) override {
    if (!returnAsked && !languagesAsked && milliseconds != 0) page::Wait(milliseconds);
    if (languagesAsked) {
      languagesAsked = false;
      SpeakBrowserLanguage();
    }
    if (returnAsked) {
      returnAsked = false;
      if (dialog != nullptr) DialogActivated(dialog);
    }
  }

  // Only a button's click is posted to be handed on (a key the manager did
  // not take has gone to its field already).
  void Deliver(const MSG& message, InputToken) override {
    if (message.message == WM_LBUTTONUP && message.hwnd->kind == PlatformWindow::Kind::Button) {
      ButtonPressed(message.hwnd);
    }
  }

  void Announce(HWND, std::string_view text) override { page::Announce(text); }

  double TextWidth(HWND, std::string_view text) override { return page::TextWidth(text); }
  int LineHeight(HWND) override { return page::LineHeight(); }

  // The page's raw events. A key the program takes goes into the queue, to
  // whichever control has the focus when its message is taken; any other
  // is the field's at once.
  bool KeyDown(int id, std::string_view key, std::string_view code, std::uint8_t modifiers) override {
    const KeyEvent event = KeyOf(key, code, modifiers);
    const HWND target = dialog != nullptr && id != page::kDialog ? GetDlgItem(dialog, id) : nullptr;
    if (dialog == nullptr || !DialogTakesKey(target, event)) {
      InputArrived();
      return false;
    }
    PostKey(dialog, nullptr, event, 0);
    return true;
  }

  void ButtonClicked(int id) override {
    if (const HWND button = dialog != nullptr ? GetDlgItem(dialog, id) : nullptr) PostMouse(button, WM_LBUTTONUP, 0);
  }

  // The page shown again (its tab chosen, its window restored) is the
  // user's return to the dialog, unless a box keeps the focus.
  bool ShownAgain() override {
    if (dialog == nullptr || !shown || DialogBoxOpen(dialog)) return false;
    returnAsked = true;
    return true;
  }

  // A press beside the controls keeps the focus where it is; while the
  // focus was elsewhere on the page, it is a return to the dialog.
  bool PressedBesideControls() override {
    if (dialog == nullptr || DialogBoxOpen(dialog) || Focused(dialog).active) return false;
    returnAsked = true;
    return true;
  }

  bool LanguagesChanged() override {
    languagesAsked = true;
    return true;
  }

  int FittingInsertion(int id, std::u16string_view inserted, int kept) override {
    const auto limit = limits.find(id);
    const std::size_t characters = limit != limits.end() ? limit->second : 0;
    return static_cast<int>(::FittingInsertion(inserted, static_cast<std::size_t>(kept), characters).size());
  }

 private:
  // The page's icon in the browser's tab and task lists is the class's
  // icon: the richest image of each size it is drawn at, the browser
  // choosing the size its screen needs.
  static void ShowClassIcon(HICON icon) {
    if (icon == nullptr) return;
    const std::span<const IconImage> images = icon->group->images;
    for (const IconImage& image : images) {
      const auto richer = [&](const IconImage& other) {
        return other.width == image.width && other.height == image.height && other.colours > image.colours;
      };
      if (std::any_of(images.begin(), images.end(), richer)) continue;
      // An XPM image: its header, its colours, then a line a row.
      int count = 0;
      if (std::sscanf(image.xpm[0], "%*d %*d %d", &count) != 1 || count < 0) continue;
      std::string lines;
      for (int line = 0; line < 1 + count + image.height; ++line) {
        lines += image.xpm[line];
        lines += '\n';
      }
      page::AddIcon(image.width, image.height, lines);
    }
  }
};

PageBackend backend;

}  // namespace

void UsePageBackend() {
  UseDialogBackend(backend);
  page::Start(backend);
}
