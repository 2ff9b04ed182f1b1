#pragma once
// The dialog manager: what the system does for a dialog on Windows, written
// once for every desktop that has no dialog manager of its own (the Qt
// window, the page, the in-memory dialog of the tests). It implements the
// calls of platform/window_api.h and platform/dialog_api.h that concern
// dialogs, over a backend (DialogBackend below) that does only what the
// desktop alone can do: make a control at a rectangle, move and report the
// focus, keep an edit line's text, run a modal box, wait for input,
// announce, and measure a caption.
//
// Its three jobs are kept apart:
// - the queue (message_queue.cpp): input posted by the backend, in the order
//   given, taken by GetMessage and PeekMessage, and handed on by
//   DispatchMessage;
// - the dialog keys (dialog_keys.cpp): the key messages made of a neutral
//   key event, TranslateAccelerator, and IsDialogMessage with the Tab ring,
//   Enter and Escape;
// - the default dialog procedure (default_procedure.cpp): what a dialog does
//   with what its window procedure leaves alone, and the focus rules around
//   message boxes and on activation.
// Dialogs themselves (made from templates, laid out, their items and boxes)
// are in dialogs.cpp.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resources.h"
#include "platform/window_api.h"

struct DialogRecord;  // the dialog manager's own record of a dialog

// A dialog or one of its controls, as the dialog manager keeps it. `native`
// is the backend's own object for it (a widget, an element), set by
// MakeDialog or MakeControl.
struct PlatformWindow {
  enum class Kind : std::uint8_t { Dialog, Edit, Button };
  Kind kind = Kind::Dialog;
  int id = 0;  // the control's identifier; 0 for the dialog
  std::uint32_t style = 0;
  DialogRecord* record = nullptr;
  void* native = nullptr;
};

struct PlatformAccelerators {
  const AcceleratorTable* table;
};

// A rectangle in pixels of the dialog's client area.
struct PixelRect {
  int x, y, width, height;
};

// An edit line's text with its selection, in characters.
struct LineContent {
  std::string text;  // UTF-8
  int anchor = 0;    // where the selection starts from
  int caret = 0;     // where it ends, and the caret stands
};

// Where the focus of a dialog is: the control holding it (nullptr: the
// dialog itself, or none), and whether the dialog is the active window.
struct FocusReport {
  HWND control = nullptr;
  bool active = false;
};

// Identifies, for the backend, the native event behind an input message, so
// that DispatchMessage can have the desktop's control take it.
using InputToken = std::uint64_t;

// What a desktop does for the dialog manager. Every call is one thing that
// only the desktop can do. Text is UTF-8; positions in a line count
// characters.
class DialogBackend {
 public:
  virtual ~DialogBackend() = default;

  // The dialog's window, of the template's caption and style and the
  // class's background, icon and cursor (windowClass may be nullptr); not
  // yet visible. Sets dialog->native.
  virtual void MakeDialog(HWND dialog, const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass) = 0;
  // A control of the template at its rectangle, with its initial caption,
  // its accessible texts (may be nullptr) and the shortcut that runs it (may
  // be nullptr). Sets control->native.
  virtual void MakeControl(HWND control, const ControlTemplate& controlTemplate, PixelRect rect,
                           const ControlAccessibility* accessibility, const Accelerator* shortcut) = 0;
  // A control moves to its rectangle; the dialog (rect.x, rect.y 0) takes
  // its client size, fixed unless its style has WS_THICKFRAME.
  virtual void Place(HWND window, PixelRect rect) = 0;
  // ShowWindow's command for the dialog.
  virtual void Show(HWND dialog, int showCommand) = 0;
  // Frees the dialog's window and its controls (already off the screen).
  virtual void Destroy(HWND dialog) = 0;

  // Gives the keyboard focus to a control (or the dialog) in its window.
  virtual void Focus(HWND window) = 0;
  virtual FocusReport Focused(HWND dialog) = 0;
  // Makes the dialog the active window again, as after a message box.
  virtual void Activate(HWND dialog) = 0;

  // A control's text: an edit line's with its selection, a button's
  // caption.
  virtual LineContent Read(HWND control) = 0;
  // Selects from anchor to caret, both clamped to the line.
  virtual void Select(HWND line, int anchor, int caret) = 0;
  // Replaces the selection (or inserts at the caret) with `text`, which the
  // dialog manager has fitted to the limit; the caret stands behind it.
  virtual void ReplaceSelection(HWND line, std::string_view text) = 0;
  // Whether the desktop's line tells assistive technology of a move of its
  // caret that leaves text selected, as it tells any other move (Qt's line
  // edit tells only that the selection changed).
  virtual bool TellsCaretMovesWhileSelecting() { return true; }
  // The most characters the user may type or paste into the line (0: none).
  virtual void Limit(HWND line, int characters) = 0;
  virtual void CopyToClipboard(std::string_view text) = 0;

  // Shows a message box modal to its owner and returns once it is closed.
  // Input meanwhile goes to the box; input for the owner that arrives while
  // the box opens or closes waits in the queue.
  virtual void RunModalBox(HWND owner, std::string_view text, std::string_view caption, UINT style) = 0;

  // Lets the desktop deliver its input: posts what arrives (PostKey,
  // PostMouse, and the reports below) and returns when something was posted
  // or after at most `milliseconds` (0: only what has arrived; negative:
  // no time limit).
  virtual void WaitForInput(int milliseconds) = 0;
  // Has the desktop's control take an input message that the dialog
  // manager left to it, as the control takes such input itself: a typed key
  // goes into a line, a click presses a button (which reports
  // ButtonPressed).
  virtual void Deliver(const MSG& message, InputToken token) = 0;
  // The input of that token will not be handed on: the dialog manager took
  // it itself (a dialog key, a shortcut), or dropped it (its dialog is gone,
  // or the queue is full). A backend that holds input back lets it go.
  virtual void Discard(InputToken token) { (void)token; }

  // Tells assistive technology the text of its own accord; "" empties
  // the announcement where the desktop keeps one.
  virtual void Announce(HWND dialog, std::string_view text) = 0;
  // While an announcement waits: calls AnnounceWhenDue() after about
  // `milliseconds` from whatever event loop of the desktop runs then. A
  // desktop whose only loop is the message loop's needs nothing here:
  // GetMessage asks again as often while it waits for input.
  virtual void Remind(int milliseconds) { (void)milliseconds; }

  // The width in pixels of a text in the dialog's font (fractions where
  // the desktop measures them), spaces included, and the height of the
  // font's line: the dialog manager takes its base units and fits the
  // captions from them.
  virtual double TextWidth(HWND dialog, std::string_view text) = 0;
  virtual int LineHeight(HWND dialog) = 0;

  // The program's language changed (UseDialogLanguage): the dialog's
  // caption (accessibility nullptr), or a control's caption and accessible
  // texts (may be nullptr), in the new language. A line keeps its text. The
  // dialog is laid out again after (Place). A desktop whose language cannot
  // change while the program runs needs nothing here.
  virtual void Retext(HWND window, std::string_view caption, const ControlAccessibility* accessibility) {
    (void)window, (void)caption, (void)accessibility;
  }
};

// The backend and the program's resources every later call uses.
void UseDialogBackend(DialogBackend& backend);
void UseDialogResources(const ProgramResources& resources);
const ProgramResources& DialogResources();
// The same resources in another language, the program running: each live
// dialog made from one of their templates takes its caption, its buttons'
// captions and its controls' accessible texts from the new ones (the
// templates it was made from may be gone), keeps its lines' text, focus and
// selection, and is laid out again for its new captions.
void UseDialogLanguage(const ProgramResources& resources);

// The window class registered under that name, or nullptr.
const WNDCLASS* FindWindowClass(std::string_view name);

// Makes a dialog from a template that is not among the program's
// resources, with that window procedure (the in-memory dialog of the
// tests).
HWND OpenDialog(const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass, WNDPROC procedure);

// The live dialog that is, or holds, the window; nullptr for any other
// handle, a destroyed dialog's included.
HWND DialogOf(HWND window);
// Whether the handle is a live dialog or a control of one.
bool IsLiveWindow(HWND window);
// Frees the dialogs destroyed so far; the message loop does so each time it
// comes for the next message, when no command runs.
void FreeDestroyedDialogs();
// Frees every dialog, open or destroyed, at the end of the run.
void FreeAllDialogs();

// A key as a desktop reports it, before any dialog rule has looked at it.
enum class KeyName : std::uint8_t {
  Other,      // a key no rule of a dialog takes
  Character,  // a key that types `character`
  Tab,
  Backtab,    // Shift+Tab, where the desktop names it so
  Enter,      // Return or the keypad's Enter
  Escape,
  Delete,
  Function,   // F1 to F24: `function`
  Up,         // the arrow keys Up and Down
  Down,
};
// Where the key is on the keyboard, as far as the rules need it: the main
// row's digits are the accelerators' digits whatever Shift or the layout
// makes of them.
enum class PhysicalKey : std::int8_t {
  Unknown = -1,  // the desktop cannot tell: the character decides
  Digit0 = 0,    // Digit0 + n: the main row's key of the digit n
  Digit9 = 9,
  Other = 10,    // any other key, the keypad's digits among them
};
inline constexpr std::uint8_t kModifierShift = 0x1;
inline constexpr std::uint8_t kModifierControl = 0x2;
inline constexpr std::uint8_t kModifierAlt = 0x4;
inline constexpr std::uint8_t kModifierMeta = 0x8;  // the logo key

struct KeyEvent {
  bool pressed = true;  // false: released
  KeyName name = KeyName::Other;
  char32_t character = 0;  // Character
  int function = 0;        // Function: 1 to 24
  PhysicalKey code = PhysicalKey::Unknown;
  std::uint8_t modifiers = 0;
};

// The key message of a key event: WM_KEYUP when released; WM_SYSKEYDOWN for
// a key pressed with Alt and not Ctrl, as a window's menu keys are;
// otherwise WM_KEYDOWN. wParam is the virtual key of the dialog keys (Tab,
// Enter, Escape), of Up and Down (which a program's loop may take for a
// control) and of the keys accelerator tables hold (the letters, the main
// row's digits, Delete, the function keys), 0 for any other key and for
// any key held with Ctrl or the logo key, which neither the dialog keys nor
// the shortcuts take. lParam is kKeyShifted with Shift (Backtab is
// Shift+Tab).
MSG KeyMessage(const KeyEvent& key);

// Whether the key, going down while `control` has the focus (nullptr: the
// dialog itself), is taken by the program when its message comes rather
// than by the control: a dialog key of IsDialogMessage (Tab, Shift+Tab,
// Enter, Escape), a shortcut of an accelerator table loaded, or a key the
// program's message loop takes for the control (ProgramResources::loopKeys,
// as the calculator's input line takes Up and Down). A desktop that cannot
// hold a key's own action back until its message is handed on (a browser
// acts on a key as its event ends) posts only these and lets its control
// take the others at once.
bool DialogTakesKey(HWND control, const KeyEvent& key);

// Input of the user, posted by the backend into the queue behind what waits
// there. A key is given to `target` (nullptr: whichever control has the
// focus when its message is taken, after the keys before it have moved
// it); a mouse message (WM_LBUTTONDOWN...) to the control under the
// pointer, or the dialog.
void PostKey(HWND dialog, HWND target, const KeyEvent& key, InputToken token);
void PostMouse(HWND window, UINT message, InputToken token);

// For a message box of the dialog, as it runs: the oldest key typed ahead
// for the dialog that still waits in the queue, taken out of it; its token
// is the backend's to hand to the box, as a box takes the keys typed ahead
// of it. False when none waits, or when a mouse button of the dialog waits
// before it: input keeps the order given. (A desktop that posts each key
// within the event that brings it, as the page does, has none.)
bool TakeTypedAheadKey(HWND dialog, InputToken& token);

// What the desktop reports as it happens, besides input:
// a button was pressed (by a click or by assistive technology): its
// command goes to the dialog at once;
void ButtonPressed(HWND button);
// the dialog became the active window (a switch back, a restore, the
// return from a message box);
void DialogActivated(HWND dialog);
// the dialog's own window, not a control, took the focus;
void DialogTookFocus(HWND dialog);
// the user asks to close the dialog;
void DialogCloseRequested(HWND dialog);
// the dialog's font changed: it is laid out again;
void DialogFontChanged(HWND dialog);
// a key or mouse button went down or up anywhere in the program, a message
// box included: announcements wait for input to be quiet. A desktop that
// notes such input itself tells of the latest `ago` it went by, once it
// hands the program control again.
void InputArrived(std::chrono::milliseconds ago = std::chrono::milliseconds{0});

// Makes the waiting announcement of each live dialog that may be heard now,
// and asks the backend to remind it while one still waits; whether one does.
bool AnnounceWhenDue();

// Whether a message box of the dialog is open or the dialog has not yet
// been made active again after its last box.
bool DialogBoxOpen(HWND dialog);
