/*
 * Keeps each edit line as UTF-8 text with a selection and a limit, and carries out the dialog
 * calls on it directly, with no window. Every call looks its line up by id, and an unknown id
 * reads as an empty line or is ignored. Positions and limits are in characters while the text is
 * in bytes, so an edit converts to byte offsets first and recounts afterwards. Alerts run the
 * handler synchronously.
 */
#include "platform/memory/memory_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace {

struct Line {
  int id = 0;
  std::string text;   // UTF-8
  int characters = 0; // of text, kept with every write
  // Kept so that 0 <= selStart <= selEnd <= characters; equal values are a caret. The replacement
  // relies on this order when it subtracts them.
  int selStart = 0;   // in characters
  int selEnd = 0;
  int limit = 0;      // 0: none
  unsigned writes = 0;
};

int CharacterCount(std::string_view text) { return static_cast<int>(Utf8CharacterCount(text)); }

// Byte offset of the character `index` (clamped to the end).
std::size_t ByteOffset(std::string_view text, int index) {
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // offset.
  return Utf8CharacterOffset(text, static_cast<std::size_t>(std::max(index, 0)));
}

}  // namespace

struct PlatformWindow {
  std::vector<Line> lines;
  MemoryAlertHandler alertHandler = nullptr;
  void* alertContext = nullptr;

  // The pointer stays valid because lines are added only while the dialog is being created.
  Line* Find(int id) {
    for (Line& line : lines) {
      if (line.id == id) return &line;
    }
    return nullptr;
  }
};

HWND CreateMemoryDialog(const int* lineIds, int lineCount) {
  auto* dialog = new PlatformWindow;
  for (int i = 0; i < lineCount; ++i) {
    Line line;
    line.id = lineIds[i];
    dialog->lines.push_back(std::move(line));
  }
  return dialog;
}

void DestroyMemoryDialog(HWND dialog) { delete dialog; }

void SetMemoryAlertHandler(HWND dialog, MemoryAlertHandler handler, void* context) {
  dialog->alertHandler = handler;
  dialog->alertContext = context;
}

void SetMemoryLineText(HWND dialog, int id, std::string_view text) {
  Line* line = dialog->Find(id);
  if (line == nullptr) return;
  line->text = line->limit > 0 ? Utf8FirstCharacters(text, static_cast<std::size_t>(line->limit)) : text;
  line->characters = CharacterCount(line->text);
  // The write count is left alone here, so it tells text written by EM_REPLACESEL from text set
  // this way.
  line->selStart = line->selEnd = line->characters;
}

// The view points into the line's own text, so it must be used before the line is next changed or
// the dialog destroyed.
std::string_view MemoryLineText(HWND dialog, int id) {
  const Line* line = dialog->Find(id);
  return line == nullptr ? std::string_view{} : std::string_view{line->text};
}

MemorySelection MemoryLineSelection(HWND dialog, int id) {
  const Line* line = dialog->Find(id);
  return line == nullptr ? MemorySelection{0, 0} : MemorySelection{line->selStart, line->selEnd};
}

unsigned MemoryLineWrites(HWND dialog, int id) {
  const Line* line = dialog->Find(id);
  return line == nullptr ? 0 : line->writes;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (size <= 0) return 0;
  const Line* line = dialog->Find(id);
  std::string_view text = line == nullptr ? std::string_view{} : std::string_view{line->text};
  // One byte is held back for the terminating zero; with size 1 the buffer receives just that
  // zero.
  const std::size_t length = Utf8WholeCharacters(text, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  Line* line = dialog->Find(id);
  if (line == nullptr) return 0;
  const int count = line->characters;
  switch (message) {
    case EM_SETSEL: {
      const int start = static_cast<int>(lParam & 0xFFFF);
      const int end = static_cast<int>((lParam >> 16) & 0xFFFF);
      // Reversed ends are put in order and both are clamped: on a 3-character line, 0 to
      // kSelectToEnd becomes 0 to 3.
      line->selStart = std::min(std::min(start, end), count);
      line->selEnd = std::min(std::max(start, end), count);
      return 1;
    }
    case EM_REPLACESEL: {
      const char* insert = reinterpret_cast<const char*>(lParam);
      std::string_view text = insert == nullptr ? std::string_view{} : std::string_view{insert};
      const int kept = count - (line->selEnd - line->selStart);
      // The selected characters make room for the new ones. With limit 5 and "1234" selected from
      // 1 to 3, kept is 2, so "98765" is cut to "987"; the line becomes "19874" with the caret at
      // 4. A limit lowered below the present length can make the difference negative, hence the
      // floor of 0.
      if (line->limit > 0) text = Utf8FirstCharacters(text, static_cast<std::size_t>(std::max(0, line->limit - kept)));
      const std::size_t from = ByteOffset(line->text, line->selStart);
      const std::size_t to = ByteOffset(line->text, line->selEnd);
      line->text.replace(from, to - from, text);
      // Counted again, not summed: bytes that formed no character on either
      // side of the change can form one now.
      line->characters = CharacterCount(line->text);
      line->selStart = line->selEnd = line->selStart + CharacterCount(text);
      ++line->writes;
      return 0;
    }
    case EM_LIMITTEXT:
      // Text already in the line is not shortened; the limit takes effect at the next write.
      line->limit = static_cast<int>(wParam);
      return 0;
    default:
      return 0;
  }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  if (owner != nullptr && owner->alertHandler != nullptr) {
    owner->alertHandler(owner->alertContext, text, caption, style);
  }
  return IDOK;
}
