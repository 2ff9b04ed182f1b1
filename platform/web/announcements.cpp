// The announcements of a dialog on a web page: what a message to the dialog
// wrote into its lines or copied from them, told to the page, which speaks
// it through its live region once the message has been handled.

#include <emscripten.h>

#include "accessible.h"

namespace {

// Messages being handled, nested ones included.
int handling = 0;

EM_JS(void, NotePageLineWritten, (int id, int announced), { QorcalcAccessible.lineWritten(id, announced != 0); });
EM_JS(void, NotePageSelectionCopied, (int id), { QorcalcAccessible.selectionCopied(id); });
EM_JS(void, AnnounceWhatPageLinesTold, (), { QorcalcAccessible.messageHandled(); });

}  // namespace

HandlingMessage::HandlingMessage() { ++handling; }

HandlingMessage::~HandlingMessage() {
  if (--handling == 0) AnnounceWhatPageLinesTold();
}

// Every write changes what the line's whole text says; only one made while a
// message is handled is announced.
void LineWritten(int id) { NotePageLineWritten(id, handling > 0 ? 1 : 0); }

void SelectionCopied(int id) {
  if (handling > 0) NotePageSelectionCopied(id);
}
