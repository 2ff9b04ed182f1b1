#include "window/input_history.h"

#include <algorithm>
#include <cassert>

#include "resources/control_ids.h"

InputHistory inputHistory;

void InputHistory::StoredLine::Keep(std::string_view text) {
  length = std::min(text.size(), bytes.size());
  std::copy_n(text.data(), length, bytes.data());
}

std::string_view InputHistory::Line(int age) const {
  assert(age >= 0 && age < count_ && "a line the history keeps");
  return lines_[static_cast<std::size_t>((newest_ - age + kLinesKept) % kLinesKept)].Text();
}

void InputHistory::Remember(std::string_view line) {
  StartOver();
  if (line.empty() || (count_ > 0 && Line(0) == line)) return;
  newest_ = (newest_ + 1) % kLinesKept;
  lines_[static_cast<std::size_t>(newest_)].Keep(line);
  count_ = std::min(count_ + 1, kLinesKept);
}

void InputHistory::StartOver() { position_ = -1; }

std::optional<std::string_view> InputHistory::Older(std::string_view shown) {
  int next = position_ + 1;
  if (position_ == -1) {
    typed_.Keep(shown);
    if (count_ > 0 && Line(0) == shown) next = 1;
  }
  if (next >= count_) return std::nullopt;
  position_ = next;
  return Line(position_);
}

std::optional<std::string_view> InputHistory::Newer() {
  if (position_ == -1) return std::nullopt;
  --position_;
  // The most recent line is passed over on the way back when it is the line
  // that was being typed, as the first Up passed over it.
  if (position_ == 0 && Line(0) == typed_.Text()) position_ = -1;
  return position_ == -1 ? typed_.Text() : Line(position_);
}

void RememberInputLine(HWND dialog, InputHistory& history) {
  std::array<char, kLineBufferBytes> text{};
  const int length = GetDlgItemText(dialog, IDC_INPUT, text.data(), kLineBufferBytes);
  history.Remember({text.data(), static_cast<std::size_t>(length > 0 ? length : 0)});
}

bool RecallInputLine(HWND dialog, InputHistory& history, const MSG& message) {
  if (message.message != WM_KEYDOWN || (message.wParam != VK_UP && message.wParam != VK_DOWN)) return false;
  if (dialog == nullptr || message.hwnd == nullptr || message.hwnd != GetDlgItem(dialog, IDC_INPUT)) return false;
  std::optional<std::string_view> recalled;
  if (message.wParam == VK_UP) {
    std::array<char, kLineBufferBytes> text{};
    const int length = GetDlgItemText(dialog, IDC_INPUT, text.data(), kLineBufferBytes);
    recalled = history.Older({text.data(), static_cast<std::size_t>(length > 0 ? length : 0)});
  } else {
    recalled = history.Newer();
  }
  // With nothing to bring back, the key still does nothing else: Up and
  // Down in the input line are the history's alone, on every desktop (the
  // resources say so too, for the page: kCalculatorLoopKeys).
  if (!recalled) return true;
  // Written as one replacement of the whole text, so that a screen reader
  // hears the recalled line as the line's new text; the caret then stands
  // at its end.
  std::array<char, kLineBufferBytes> line{};
  std::copy_n(recalled->data(), std::min(recalled->size(), line.size() - 1), line.data());
  SendDlgItemMessage(dialog, IDC_INPUT, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
  SendDlgItemMessage(dialog, IDC_INPUT, EM_REPLACESEL, 0, TextParameter(line.data()));
  return true;
}
