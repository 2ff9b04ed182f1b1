// Dialogs as the dialog manager keeps them: made from a template and laid
// out in dialog units, destroyed, their items' text and edit-line messages,
// and the modal message box with the focus saved around it.

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "caption_fit.h"
#include "dialog_record.h"
#include "line_limit.h"
#include "platform/dialog_api.h"
#include "text/utf8.h"

namespace {

DialogBackend* backend = nullptr;
const ProgramResources noResources{};
const ProgramResources* programResources = &noResources;

struct RegisteredClass {
  std::string name;
  WNDCLASS windowClass;
};
std::deque<RegisteredClass> classes;
std::deque<PlatformAccelerators> loadedTables;

// The dialogs on screen, and those destroyed but not yet freed.
std::vector<DialogRecord*> liveDialogs;
std::vector<DialogRecord*> destroyedDialogs;

PixelRect RectOf(const ControlTemplate& control, BaseUnits base) {
  return PixelRect{HorizontalPixels(control.x, base), VerticalPixels(control.y, base),
                   HorizontalPixels(control.width, base), VerticalPixels(control.height, base)};
}

// The base units of the dialog's font, grown until every caption fits.
BaseUnits BaseUnitsOf(DialogRecord& record) {
  HWND dialog = &record.self;
  const BaseUnits natural =
      FontBaseUnits(Backend().TextWidth(dialog, kAverageWidthLetters), Backend().LineHeight(dialog));
  return BaseUnitsForCaptions(natural, *record.dialogTemplate, [&](const ControlTemplate& control) {
    return Backend().TextWidth(dialog, control.caption);
  });
}

PixelRect ClientRect(const DialogTemplate& dialogTemplate, BaseUnits base) {
  return PixelRect{0, 0, HorizontalPixels(dialogTemplate.width, base), VerticalPixels(dialogTemplate.height, base)};
}

// A line's text as the announcer tells it, and whether it holds the focus
// of the active dialog (a screen reader reads that line itself).
Announcer::LineState DescribeLine(DialogRecord& record, const void* line) {
  const auto window = static_cast<HWND>(const_cast<void*>(line));
  const FocusReport focus = Backend().Focused(&record.self);
  Announcer::LineState state;
  state.holdsFocus = focus.active && focus.control == window;
  if (const ControlAccessibility* accessible = FindControlAccessibility(DialogResources(), window->id)) {
    state.name = std::string(accessible->name);
  }
  state.text = Backend().Read(window).text;
  return state;
}

std::chrono::steady_clock::time_point lastInput = std::chrono::steady_clock::now();

}  // namespace

DialogBackend& Backend() {
  assert(backend != nullptr && "a desktop hands the dialog manager its backend before any dialog is made");
  return *backend;
}

void UseDialogBackend(DialogBackend& chosen) { backend = &chosen; }
void UseDialogResources(const ProgramResources& resources) { programResources = &resources; }
const ProgramResources& DialogResources() { return *programResources; }

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
  if (FindWindowClass(windowClass->lpszClassName) != nullptr) return 0;
  classes.push_back(RegisteredClass{windowClass->lpszClassName, *windowClass});
  return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

const WNDCLASS* FindWindowClass(std::string_view name) {
  for (const RegisteredClass& known : classes) {
    if (SameResourceName(known.name, name)) return &known.windowClass;
  }
  return nullptr;
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const AcceleratorTable* table = FindAcceleratorTable(DialogResources(), name);
  if (table == nullptr) return nullptr;
  for (const PlatformAccelerators& loaded : loadedTables) {
    if (loaded.table == table) return &loaded;
  }
  loadedTables.push_back(PlatformAccelerators{table});
  return &loadedTables.back();
}

const std::deque<PlatformAccelerators>& LoadedAccelerators() { return loadedTables; }

DialogRecord* RecordHolding(HWND window) {
  if (window == nullptr) return nullptr;
  for (DialogRecord* record : liveDialogs) {
    if (window == &record->self) return record;
    for (PlatformWindow& control : record->controls) {
      if (&control == window) return record;
    }
  }
  return nullptr;
}

DialogRecord* RecordOf(HWND dialog) {
  DialogRecord* record = RecordHolding(dialog);
  return record != nullptr && &record->self == dialog ? record : nullptr;
}

HWND DialogOf(HWND window) {
  DialogRecord* record = RecordHolding(window);
  return record != nullptr ? &record->self : nullptr;
}

bool IsLiveWindow(HWND window) { return RecordHolding(window) != nullptr; }

HWND ControlOf(DialogRecord& record, int id) {
  for (PlatformWindow& control : record.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

LRESULT SendToDialog(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam) {
  if (record.destroyed || record.procedure == nullptr) return 0;
  record.announcer.MessageBegins();
  const LRESULT result = record.procedure(&record.self, message, wParam, lParam);
  if (record.destroyed) return result;
  if (record.announcer.MessageEnds([&](const void* line) { return DescribeLine(record, line); })) {
    AnnounceWhenDue();
  }
  return result;
}

void InputArrived(std::chrono::milliseconds ago) {
  const auto at = std::chrono::steady_clock::now() - ago;
  if (at > lastInput) lastInput = at;
}

bool DialogBoxOpen(HWND dialog) {
  const DialogRecord* record = RecordOf(dialog);
  return record != nullptr && (record->openBoxes > 0 || record->returningFromBoxes);
}

namespace {

std::chrono::milliseconds SinceInput() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastInput);
}

}  // namespace

int MillisecondsUntilQuiet() {
  const std::chrono::milliseconds left = Announcer::kQuietTime - SinceInput();
  return static_cast<int>(left.count() > 0 ? left.count() : Announcer::kAskAgain.count());
}

bool AnnounceWhenDue() {
  bool waiting = false;
  for (DialogRecord* record : liveDialogs) {
    // The clock is read only while an announcement waits.
    if (!record->announcer.Waiting()) continue;
    const std::string due = record->announcer.TakeDue(SinceInput(), DialogBoxOpen(&record->self));
    if (!due.empty()) Backend().Announce(&record->self, due);
    waiting = waiting || record->announcer.Waiting();
  }
  if (waiting) Backend().Remind(static_cast<int>(Announcer::kAskAgain.count()));
  return waiting;
}

HWND OpenDialog(const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass, WNDPROC procedure) {
  auto* record = new DialogRecord;
  record->dialogTemplate = &dialogTemplate;
  const std::span<const DialogTemplate> known = DialogResources().dialogs;
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (&known[i] == &dialogTemplate) record->resourceIndex = i;
  }
  record->procedure = procedure;
  record->self = PlatformWindow{PlatformWindow::Kind::Dialog, 0, dialogTemplate.style, record, nullptr};
  liveDialogs.push_back(record);
  Backend().MakeDialog(&record->self, dialogTemplate, windowClass);
  const BaseUnits base = BaseUnitsOf(*record);
  const AcceleratorTable* shortcuts = FindAcceleratorTable(DialogResources(), dialogTemplate.name);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const auto kind =
        control.controlClass == ControlClass::Edit ? PlatformWindow::Kind::Edit : PlatformWindow::Kind::Button;
    PlatformWindow& window = record->controls.emplace_back(PlatformWindow{kind, control.id, control.style, record, nullptr});
    record->limits.push_back(0);
    record->caretsHeard.emplace_back();
    const Accelerator* shortcut = shortcuts != nullptr ? FindAccelerator(*shortcuts, control.id) : nullptr;
    Backend().MakeControl(&window, control, RectOf(control, base), FindControlAccessibility(DialogResources(), control.id),
                          shortcut);
  }
  Backend().Place(&record->self, ClientRect(dialogTemplate, base));
  return &record->self;
}

void DialogFontChanged(HWND dialog) {
  DialogRecord* record = RecordOf(dialog);
  if (record == nullptr) return;
  const BaseUnits base = BaseUnitsOf(*record);
  for (std::size_t i = 0; i < record->controls.size(); ++i) {
    Backend().Place(&record->controls[i], RectOf(record->dialogTemplate->controls[i], base));
  }
  Backend().Place(&record->self, ClientRect(*record->dialogTemplate, base));
}

void UseDialogLanguage(const ProgramResources& resources) {
  UseDialogResources(resources);
  for (DialogRecord* record : liveDialogs) {
    // The template's place among the resources is the same in every
    // language; a dialog of a template of its own keeps it.
    if (record->resourceIndex >= resources.dialogs.size()) continue;
    const DialogTemplate& translated = resources.dialogs[record->resourceIndex];
    assert(translated.controls.size() == record->controls.size() && "a language keeps every control");
    record->dialogTemplate = &translated;
    Backend().Retext(&record->self, translated.caption, nullptr);
    for (std::size_t i = 0; i < record->controls.size(); ++i) {
      PlatformWindow& control = record->controls[i];
      Backend().Retext(&control, translated.controls[i].caption, FindControlAccessibility(resources, control.id));
    }
    DialogFontChanged(&record->self);
  }
}

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND, DLGPROC) {
  if (templateName == nullptr) return nullptr;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(DialogResources(), templateName);
  if (dialogTemplate == nullptr) return nullptr;
  const WNDCLASS* windowClass = FindWindowClass(dialogTemplate->className);
  // A dialog whose class has no window procedure gets the default one.
  const WNDPROC procedure =
      windowClass != nullptr && windowClass->lpfnWndProc != nullptr ? windowClass->lpfnWndProc : DefWindowProc;
  const HWND dialog = OpenDialog(*dialogTemplate, windowClass, procedure);
  if (dialogTemplate->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

BOOL ShowWindow(HWND window, int showCommand) {
  DialogRecord* record = RecordOf(window);
  if (record == nullptr) return FALSE;
  const BOOL wasVisible = record->visible ? TRUE : FALSE;
  record->visible = showCommand != SW_HIDE;
  Backend().Show(window, showCommand);
  return wasVisible;
}

// The window procedure hears WM_DESTROY while the dialog is still whole; from
// then on the dialog takes no message, and the messages still queued for it
// are dropped when their turn comes. It is freed once the command that
// destroyed it has ended, as the desktop may still be delivering the event
// that destroyed it.
BOOL DestroyWindow(HWND window) {
  DialogRecord* record = RecordOf(window);
  if (record == nullptr) return FALSE;
  SendToDialog(*record, WM_DESTROY, 0, 0);
  record->destroyed = true;
  record->announcer.Forget();
  Backend().Show(window, SW_HIDE);
  std::erase(liveDialogs, record);
  destroyedDialogs.push_back(record);
  return TRUE;
}

void FreeDestroyedDialogs() {
  std::vector<DialogRecord*> doomed;
  doomed.swap(destroyedDialogs);
  for (DialogRecord* record : doomed) {
    Backend().Destroy(&record->self);
    delete record;
  }
}

void FreeAllDialogs() {
  destroyedDialogs.insert(destroyedDialogs.end(), liveDialogs.begin(), liveDialogs.end());
  liveDialogs.clear();
  FreeDestroyedDialogs();
}

HWND GetDlgItem(HWND dialog, int id) {
  DialogRecord* record = RecordOf(dialog);
  return record != nullptr ? ControlOf(*record, id) : nullptr;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return 0;
  const std::string text = Backend().Read(item).text;
  // Never a part of a character.
  const std::size_t length = Utf8WholeCharacters(text, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

namespace {

// The selected text of a line, and how many characters it keeps besides.
struct Selected {
  std::string_view text;
  std::size_t kept;
};
Selected SelectionOf(const LineContent& line) {
  const std::size_t from = static_cast<std::size_t>(std::min(line.anchor, line.caret));
  const std::size_t to = static_cast<std::size_t>(std::max(line.anchor, line.caret));
  const std::size_t start = Utf8CharacterOffset(line.text, from);
  const std::size_t end = Utf8CharacterOffset(line.text, to);
  const std::string_view selected = std::string_view(line.text).substr(start, end - start);
  return Selected{selected, Utf8CharacterCount(line.text) - Utf8CharacterCount(selected)};
}

// Notes what a screen reader hears of the caret as the program changes a
// line: `before` and `after` the change. A line tells a move of its caret,
// except one that leaves text selected on a desktop that tells only the
// selection then.
void NoteCaret(DialogRecord& record, HWND line, const LineContent& before, const LineContent& after) {
  DialogRecord::CaretHeard& heard = record.caretsHeard[record.IndexOf(line)];
  if (heard.before < 0 || heard.input != InputsTaken()) heard = DialogRecord::CaretHeard{InputsTaken(), before.caret, -1};
  if (after.caret != before.caret && (after.anchor == after.caret || Backend().TellsCaretMovesWhileSelecting())) {
    heard.told = after.caret;
  }
}

// Whether a screen reader that follows the caret reads the line again after
// what the program did to it in this input: a move was told, and it left
// the caret elsewhere than where the screen reader last heard of it.
bool CaretReadAgain(const DialogRecord& record, HWND line) {
  const DialogRecord::CaretHeard& heard = record.caretsHeard[record.IndexOf(line)];
  return heard.input == InputsTaken() && heard.told >= 0 && heard.told != heard.before;
}

}  // namespace

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* record = RecordOf(dialog);
  const HWND line = record != nullptr ? ControlOf(*record, id) : nullptr;
  if (line == nullptr || line->kind != PlatformWindow::Kind::Edit) return 0;
  switch (message) {
    case EM_LIMITTEXT: {
      const int limit = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF));
      record->limits[record->IndexOf(line)] = limit;
      Backend().Limit(line, limit);
      return 0;
    }
    case EM_SETSEL: {
      const auto range = static_cast<std::uint32_t>(lParam);
      const LineContent before = Backend().Read(line);
      Backend().Select(line, static_cast<int>(range & 0xFFFF), static_cast<int>(range >> 16));
      NoteCaret(*record, line, before, Backend().Read(line));
      return 1;
    }
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      const LineContent content = Backend().Read(line);
      const Selected selected = SelectionOf(content);
      const std::size_t limit = static_cast<std::size_t>(record->limits[record->IndexOf(line)]);
      Backend().ReplaceSelection(line, FittingInsertion(text != nullptr ? std::string_view(text) : std::string_view(),
                                                        selected.kept, limit));
      const LineContent now = Backend().Read(line);
      NoteCaret(*record, line, content, now);
      record->announcer.LineWritten(line);
      // The focused line's whole text replaced and its caret not heard to
      // move (a line brought back as long as the one it replaces): a screen
      // reader reads the focused line as its caret moves, and here it has
      // nothing to read, so the new text is told.
      if (selected.kept == 0 && !CaretReadAgain(*record, line)) {
        const FocusReport focus = Backend().Focused(dialog);
        if (focus.active && focus.control == line && now.anchor == now.caret) {
          record->announcer.LineRewrittenInPlace(line, now.text);
          if (record->announcer.Waiting()) AnnounceWhenDue();
        }
      }
      return 0;
    }
    case WM_COPY: {
      // The line keeps its text and selection.
      const LineContent content = Backend().Read(line);
      const std::string_view selected = SelectionOf(content).text;
      if (selected.empty()) return 0;
      Backend().CopyToClipboard(selected);
      record->announcer.LineCopied(line, std::string(selected));
      return 0;
    }
    default:
      return 0;
  }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  DialogRecord* record = RecordHolding(owner);
  const HWND dialog = record != nullptr ? &record->self : nullptr;
  if (record != nullptr && record->openBoxes++ == 0) BoxesOpen(*record);
  Backend().RunModalBox(dialog, text != nullptr ? text : "", caption != nullptr ? caption : "", style);
  if (DialogRecord* stillOpen = RecordOf(dialog); stillOpen != nullptr && --stillOpen->openBoxes == 0) {
    BoxesClosed(*stillOpen);
  }
  return IDOK;
}
