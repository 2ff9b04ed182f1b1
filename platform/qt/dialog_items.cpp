// The dialog's items on Qt: the text of an item and the edit-line messages.

#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cstring>

#include "dialog_widget.h"
#include "edit_line.h"
#include "platform/dialog_api.h"
#include "text/utf8.h"

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  const HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return 0;
  QString text;
  if (item->kind == PlatformWindow::Kind::Edit) {
    text = static_cast<const EditLine*>(item->widget)->text();
  } else {
    text = static_cast<const QPushButton*>(item->widget)->text();
  }
  const QByteArray utf8 = text.toUtf8();
  // Never a part of a character.
  const int length = static_cast<int>(Utf8WholeCharacters(
      std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, utf8.constData(), static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND item = GetDlgItem(dialog, id);
  if (item == nullptr || item->kind != PlatformWindow::Kind::Edit) return 0;
  auto* line = static_cast<EditLine*>(item->widget);
  switch (message) {
    case EM_LIMITTEXT:
      line->SetLimit(static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)));
      return 0;
    case EM_SETSEL: {
      const auto range = static_cast<std::uint32_t>(lParam);
      line->SelectCharacters(static_cast<int>(range & 0xFFFF), static_cast<int>(range >> 16));
      return 1;
    }
    case EM_REPLACESEL: {
      // The line tells assistive technology of the change itself; the
      // dialog announces the new text where a screen reader would not.
      const char* text = reinterpret_cast<const char*>(lParam);
      line->ReplaceSelection(text != nullptr ? QString::fromUtf8(text) : QString());
      item->dialog->LineWritten(item);
      return 0;
    }
    case WM_COPY:
      // The line keeps its text and selection; the dialog announces the copy
      // where a screen reader would not tell of it.
      line->copy();
      if (line->hasSelectedText()) item->dialog->LineCopied(item, line->selectedText());
      return 0;
    default:
      return 0;
  }
}
