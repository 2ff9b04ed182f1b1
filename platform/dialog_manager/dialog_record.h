#pragma once
// The dialog manager's record of one dialog, shared by its files: the
// template, the window procedure, the windows, the limits of the lines, the
// focus saved while message boxes are open, and the announcer.

#include <cassert>
#include <cstdint>
#include <deque>
#include <vector>

#include "announcer.h"
#include "dialog_manager.h"

struct DialogRecord {
  const DialogTemplate* dialogTemplate = nullptr;
  // Where the template stands among the program's resources' dialogs, the
  // same in every language; kOwnTemplate for a template of its own.
  static constexpr std::size_t kOwnTemplate = static_cast<std::size_t>(-1);
  std::size_t resourceIndex = kOwnTemplate;
  WNDPROC procedure = nullptr;
  PlatformWindow self;
  std::deque<PlatformWindow> controls;  // in template order: the Tab order
  std::vector<int> limits;              // of each control, in characters; 0: none
  // Of each control, the caret as a screen reader that follows it hears of
  // it while the program changes the line in one input (`input`, as
  // InputsTaken counts): where it stood before the first change, that is
  // where the user had it, and where the last move the line told put it.
  struct CaretHeard {
    std::uint64_t input = 0;
    int before = -1;  // -1: the line not changed by the program in that input
    int told = -1;    // -1: no move told
  };
  std::vector<CaretHeard> caretsHeard;
  bool visible = false;
  bool destroyed = false;
  // Message boxes owned by the dialog that are open, the control that had
  // the focus when the first opened, and whether the dialog has yet to be
  // made active again after the last one closed.
  int openBoxes = 0;
  HWND focusBeforeBoxes = nullptr;
  bool returningFromBoxes = false;
  Announcer announcer;

  std::size_t IndexOf(HWND control) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (&controls[i] == control) return i;
    }
    assert(false && "the control is one of the dialog's");
    return 0;
  }
};

DialogBackend& Backend();

// The record of a live dialog that is, or holds, the window; nullptr for
// any other handle.
DialogRecord* RecordHolding(HWND window);
// The record of a live dialog whose own handle this is.
DialogRecord* RecordOf(HWND dialog);

// How many input messages have been taken from the queue so far.
std::uint64_t InputsTaken();

// The accelerator tables loaded so far, and the shortcut of a table that a
// key message is (nullptr: none).
const std::deque<PlatformAccelerators>& LoadedAccelerators();
const Accelerator* ShortcutOf(const AcceleratorTable& table, const MSG& message);

// The control of the record with that identifier, or nullptr.
HWND ControlOf(DialogRecord& record, int id);

// Hands a message to the dialog's window procedure; what it writes into
// lines that do not hold the focus is announced once it is handled.
LRESULT SendToDialog(DialogRecord& record, UINT message, WPARAM wParam, LPARAM lParam);

// The focus rules around message boxes: the first box of the dialog opens,
// the last one has closed.
void BoxesOpen(DialogRecord& record);
void BoxesClosed(DialogRecord& record);

// How long until the input has been quiet for the announcer's quiet time;
// once it has (a box keeps the announcement waiting), the announcer's
// little while.
int MillisecondsUntilQuiet();

