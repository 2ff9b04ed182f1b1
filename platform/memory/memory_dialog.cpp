/*
 * Keeps dialogs as plain data and serves the dialog manager as its backend, so that a test can
 * drive a dialog without a display. The dialog's native pointer owns a MemoryWindow, and a
 * control's native pointer leads to its Line inside that window. Input takes the long way:
 * PressMemoryKey and ClickMemoryControl only post, and the text, focus or button changes when the
 * queue hands the message to Deliver. The functions that set a line's text or caret act on the
 * Line at once. The clipboard, the posted keys and the caret setting are shared by all dialogs and
 * outlive each of them.
 */
#include "platform/memory/memory_dialog.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_manager/line_limit.h"
#include "text/utf8.h"

namespace {

// The selection runs between anchor and caret, whichever is greater; equal values mean nothing is
// selected. Both count characters, not bytes: "é5" has three bytes but two characters.
struct Line {
  std::string text;    // UTF-8
  int characters = 0;  // of text, kept with every write
  int anchor = 0;      // in characters
  int caret = 0;
  int limit = 0;       // 0: none
  // Counts ReplaceSelection alone; typed keys and SetMemoryLineText leave it as it is.
  unsigned writes = 0;
};

// A dialog in memory: its lines (by control), the focus, and what it told.
struct MemoryWindow {
  std::deque<PlatformWindow*> controls;
  // A deque because each control's native pointer holds the address of its line: adding a line at
  // the end must not move the earlier ones.
  std::deque<Line> lines;  // one for each control; a button's caption is its text
  // A control, the dialog itself, or nullptr before anything has had the focus.
  HWND focus = nullptr;
  bool active = false;
  MemoryAlertHandler alertHandler = nullptr;
  void* alertContext = nullptr;
  std::vector<std::string> announcements;
  // The template of a dialog made from identifiers alone.
  std::vector<ControlTemplate> ownControls;
  std::unique_ptr<DialogTemplate> ownTemplate;
};

int CharacterCount(std::string_view text) { return static_cast<int>(Utf8CharacterCount(text)); }

// Byte offset of the character `index` (clamped to the end).
std::size_t ByteOffset(std::string_view text, int index) {
  // Raised to 0 before the cast, since a negative index would turn into a huge one and land at the
  // end of the text.
  return Utf8CharacterOffset(text, static_cast<std::size_t>(std::max(index, 0)));
}

// Takes the dialog or one of its controls. The dialog's native pointer must be set already, so
// MakeDialog has to come before any other call for the dialog.
MemoryWindow& WindowOf(HWND window) {
  const HWND dialog = DialogOf(window);
  assert(dialog != nullptr && "a window of a live memory dialog");
  return *static_cast<MemoryWindow*>(dialog->native);
}

// For controls only: the native pointer of a dialog is a MemoryWindow, not a Line.
Line& LineOf(HWND control) { return *static_cast<Line*>(control->native); }

Line* FindLine(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? &LineOf(control) : nullptr;
}

// Puts the text in place of the selection, or at the caret when nothing is selected, and leaves
// the caret after it. With "12345", anchor 4 and caret 1, inserting "9" removes "234", gives "195"
// and puts the caret at 2.
void Replace(Line& line, std::string_view text) {
  const int from = std::min(line.anchor, line.caret);
  const int to = std::max(line.anchor, line.caret);
  const std::size_t start = ByteOffset(line.text, from);
  line.text.replace(start, ByteOffset(line.text, to) - start, text);
  // Counted again, not summed: bytes that formed no character on either
  // side of the change can form one now.
  line.characters = CharacterCount(line.text);
  line.anchor = line.caret = from + CharacterCount(text);
}

std::string clipboard;
// The window of a dialog being made that holds its own template.
MemoryWindow* windowBeingMade = nullptr;
// The keys posted so far, by token from keyBase.
std::deque<KeyEvent> postedKeys;
// Starts at 1, so that token 0 never stands for a posted key.
InputToken keyBase = 1;

bool caretMovesToldWhileSelecting = true;

class MemoryBackend final : public DialogBackend {
 public:
  void MakeDialog(HWND dialog, const DialogTemplate&, const WNDCLASS*) override {
    // The prepared window is taken once and the pointer cleared, or the next dialog would share
    // it. From here the dialog owns the window, until Destroy deletes it.
    dialog->native = windowBeingMade != nullptr ? std::exchange(windowBeingMade, nullptr) : new MemoryWindow;
  }
  void MakeControl(HWND control, const ControlTemplate& controlTemplate, PixelRect, const ControlAccessibility*,
                   const Accelerator*) override {
    MemoryWindow& window = WindowOf(control);
    Line& line = window.lines.emplace_back();
    line.text = std::string(controlTemplate.caption);
    line.characters = CharacterCount(line.text);
    window.controls.push_back(control);
    control->native = &line;
  }
  void Place(HWND, PixelRect) override {}
  void Show(HWND dialog, int showCommand) override {
    MemoryWindow& window = WindowOf(dialog);
    if (showCommand == SW_HIDE || showCommand == SW_SHOWMINIMIZED) {
      window.active = false;
    } else if (!window.active) {
      Activate(dialog);
    }
  }
  void Destroy(HWND dialog) override { delete static_cast<MemoryWindow*>(dialog->native); }

  void Focus(HWND window) override { WindowOf(window).focus = window; }
  FocusReport Focused(HWND dialog) override {
    const MemoryWindow& window = WindowOf(dialog);
    // Focus on the dialog itself is reported as no control.
    return FocusReport{window.focus == dialog ? nullptr : window.focus, window.active};
  }
  void Activate(HWND dialog) override {
    MemoryWindow& window = WindowOf(dialog);
    if (window.active) return;
    // Set before the dialog manager is told, so that a call coming back here while it reacts
    // returns at once.
    window.active = true;
    DialogActivated(dialog);
  }

  LineContent Read(HWND control) override {
    const Line& line = LineOf(control);
    return LineContent{line.text, line.anchor, line.caret};
  }
  void Select(HWND control, int anchor, int caret) override {
    Line& line = LineOf(control);
    line.anchor = std::clamp(anchor, 0, line.characters);
    line.caret = std::clamp(caret, 0, line.characters);
  }
  void ReplaceSelection(HWND control, std::string_view text) override {
    Line& line = LineOf(control);
    // The line's limit is not applied here, unlike for typed characters.
    Replace(line, text);
    ++line.writes;
  }
  bool TellsCaretMovesWhileSelecting() override { return caretMovesToldWhileSelecting; }
  void Limit(HWND control, int characters) override { LineOf(control).limit = characters; }
  void CopyToClipboard(std::string_view text) override { clipboard = std::string(text); }

  // The box takes the focus from the dialog while it is open.
  void RunModalBox(HWND owner, std::string_view text, std::string_view caption, UINT style) override {
    if (owner == nullptr) return;
    MemoryWindow& window = WindowOf(owner);
    // Stays false after the handler returns; the dialog is active again only through Show or
    // Activate.
    window.active = false;
    if (window.alertHandler != nullptr) window.alertHandler(window.alertContext, text, caption, style);
  }

  // A test gives all its input before it runs the queue: when the queue is
  // empty no more will come, and the message loop ends.
  void WaitForInput(int milliseconds) override {
    // A wait with a time limit returns at once, so tests spend no real time on it.
    if (milliseconds < 0) PostQuitMessage(0);
  }

  // A typed character goes into the focused line within its limit; a click
  // gives a control the focus, and presses a button when it is let go.
  void Deliver(const MSG& message, InputToken token) override {
    const HWND window = message.hwnd;
    if (message.message == WM_LBUTTONDOWN) {
      Focus(window);
      return;
    }
    if (message.message == WM_LBUTTONUP) {
      if (window->kind == PlatformWindow::Kind::Button) ButtonPressed(window);
      return;
    }
    if (message.message != WM_KEYDOWN || window->kind != PlatformWindow::Kind::Edit) return;
    // The lower bound is tested first, so that the subtraction cannot go below zero.
    if (token < keyBase || token - keyBase >= postedKeys.size()) return;
    const KeyEvent& key = postedKeys[static_cast<std::size_t>(token - keyBase)];
    // Other keys change nothing in the line; MoveMemoryCaret stands in for the arrow keys.
    if (key.name != KeyName::Character) return;
    char typed[4];
    const std::string_view character(typed, PutUtf8(key.character, typed));
    Line& line = LineOf(window);
    // Selected characters are about to be replaced and so free their room: a line of 5 with 2
    // selected counts as 3 against the limit.
    const int selected = std::abs(line.caret - line.anchor);
    Replace(line, FittingInsertion(character, static_cast<std::size_t>(line.characters - selected),
                                   static_cast<std::size_t>(line.limit)));
  }

  void Announce(HWND dialog, std::string_view text) override {
    WindowOf(dialog).announcements.emplace_back(text);
  }

  // Every character is 8 pixels wide and a line 16 high: base units of 8
  // and 16.
  double TextWidth(HWND, std::string_view text) override { return 8.0 * CharacterCount(text); }
  int LineHeight(HWND) override { return 16; }

  // A button's caption in the program's new language; a line keeps its
  // text.
  void Retext(HWND window, std::string_view caption, const ControlAccessibility*) override {
    if (window->kind != PlatformWindow::Kind::Button) return;
    Line& line = LineOf(window);
    line.text = std::string(caption);
    line.characters = CharacterCount(line.text);
  }
};

MemoryBackend backend;

}  // namespace

HWND CreateMemoryDialog(const int* lineIds, int lineCount) {
  auto window = std::make_unique<MemoryWindow>();
  for (int i = 0; i < lineCount; ++i) {
    window->ownControls.push_back(
        ControlTemplate{lineIds[i], ControlClass::Edit, {}, 0, 0, 10, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP});
  }
  window->ownTemplate = std::make_unique<DialogTemplate>(
      DialogTemplate{"MEMORY", WS_POPUP, 0, 0, 100, 100, {}, {}, 8, "System", window->ownControls});
  // Taken before release() empties the pointer; the template itself stays where it is, owned by
  // the window.
  const DialogTemplate& dialogTemplate = *window->ownTemplate;
  UseDialogBackend(backend);
  windowBeingMade = window.release();
  return OpenDialog(dialogTemplate, nullptr, DefWindowProc);
}

HWND CreateMemoryDialog(const DialogTemplate& dialogTemplate, WNDPROC procedure) {
  UseDialogBackend(backend);
  const HWND dialog = OpenDialog(dialogTemplate, nullptr, procedure != nullptr ? procedure : DefWindowProc);
  ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

void DestroyMemoryDialog(HWND dialog) {
  DestroyWindow(dialog);
  FreeDestroyedDialogs();
}

void SetMemoryAlertHandler(HWND dialog, MemoryAlertHandler handler, void* context) {
  MemoryWindow& window = WindowOf(dialog);
  window.alertHandler = handler;
  window.alertContext = context;
}

void SetMemoryLineText(HWND dialog, int id, std::string_view text) {
  Line* line = FindLine(dialog, id);
  if (line == nullptr) return;
  // With a limit of 3, "12345" becomes "123" and the caret goes to 3.
  line->text = line->limit > 0 ? Utf8FirstCharacters(text, static_cast<std::size_t>(line->limit)) : text;
  line->characters = CharacterCount(line->text);
  line->anchor = line->caret = line->characters;
}

void MoveMemoryCaret(HWND dialog, int id, int caret) {
  Line* line = FindLine(dialog, id);
  if (line != nullptr) line->anchor = line->caret = std::clamp(caret, 0, line->characters);
}

// Holds for every memory dialog until set again, so a test that changes it has to put it back.
void SetMemoryCaretMovesToldWhileSelecting(bool told) { caretMovesToldWhileSelecting = told; }

// The view points into the line: it holds only until the text changes or the dialog is destroyed.
// An unknown id gives an empty view.
std::string_view MemoryLineText(HWND dialog, int id) {
  const Line* line = FindLine(dialog, id);
  return line == nullptr ? std::string_view{} : std::string_view{line->text};
}

// Put in order, so the direction is lost: anchor 4 and caret 1 give 1 to 4.
MemorySelection MemoryLineSelection(HWND dialog, int id) {
  const Line* line = FindLine(dialog, id);
  if (line == nullptr) return MemorySelection{0, 0};
  return MemorySelection{std::min(line->anchor, line->caret), std::max(line->anchor, line->caret)};
}

unsigned MemoryLineWrites(HWND dialog, int id) {
  const Line* line = FindLine(dialog, id);
  return line == nullptr ? 0 : line->writes;
}

void PressMemoryKey(HWND dialog, const KeyEvent& key) {
  // Kept first, because the token is the key's place in the list: the first key gets token 1,
  // which Deliver turns back into index 0. Keys are never removed, so earlier tokens stay valid.
  postedKeys.push_back(key);
  PostKey(dialog, nullptr, key, keyBase + postedKeys.size() - 1);
}

void ClickMemoryControl(HWND control) {
  PostMouse(control, WM_LBUTTONDOWN, 0);
  PostMouse(control, WM_LBUTTONUP, 0);
}

void ActivateMemoryDialog(HWND dialog) { backend.Activate(dialog); }

// Only clears the flag; the dialog manager is not told, whereas activation calls DialogActivated.
void DeactivateMemoryDialog(HWND dialog) { WindowOf(dialog).active = false; }

int MemoryFocus(HWND dialog) {
  const HWND focus = WindowOf(dialog).focus;
  return focus != nullptr ? focus->id : 0;
}

bool MemoryDialogActive(HWND dialog) { return WindowOf(dialog).active; }

const std::vector<std::string>& MemoryAnnouncements(HWND dialog) { return WindowOf(dialog).announcements; }

const std::string& MemoryClipboard() { return clipboard; }
