#include "edit_line.h"

#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

int CharacterCount(QStringView text) {
  int count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
    ++count;
  }
  return count;
}

namespace {

// The UTF-16 index of the character position `characters` (clamped).
int UnitIndex(QStringView text, int characters) {
  qsizetype i = 0;
  for (int counted = 0; i < text.size() && counted < characters; ++counted) {
    ++i;
    if (i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) ++i;
  }
  return static_cast<int>(i);
}

// Backs a UTF-16 index off the middle of a surrogate pair.
int CharacterBoundary(QStringView text, int index) {
  if (index > 0 && index < text.size() && text[index].isLowSurrogate() &&
      text[index - 1].isHighSurrogate()) {
    return index - 1;
  }
  return index;
}

}  // namespace

QString LeftCharacters(const QString& text, int characters) {
  return text.left(UnitIndex(text, std::max(characters, 0)));
}

QString UpToLineBreak(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) return text.left(i);
  }
  return text;
}

EditLine::LimitValidator::LimitValidator(EditLine* line) : line_(line) {}

QValidator::State EditLine::LimitValidator::validate(QString& input, int& position) const {
  const int limit = line_->limit_;
  const QString before = accepted_;
  const bool lineBreak = input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r'));
  if (!lineBreak && (CharacterCount(input) <= limit || CharacterCount(input) <= CharacterCount(before))) {
    accepted_ = input;
    return Acceptable;
  }
  // The edit put new text in: find it as what lies between the unchanged
  // beginning and the unchanged end, the caret standing behind it.
  const int length = static_cast<int>(input.size());
  int tail = length - std::clamp(position, 0, length);
  if (tail > before.size() || QStringView(input).right(tail) != QStringView(before).right(tail)) {
    tail = 0;
    while (tail < std::min(input.size(), before.size()) &&
           input[length - 1 - tail] == before[before.size() - 1 - tail]) {
      ++tail;
    }
  }
  int head = 0;
  while (head < length - tail && head < before.size() - tail && input[head] == before[head]) {
    ++head;
  }
  head = CharacterBoundary(input, head);
  tail = length - CharacterBoundary(input, length - tail);
  // The line holds one line: of a text with line breaks, as pasted from a
  // terminal or a spreadsheet, it takes what comes before the first.
  const QString inserted = UpToLineBreak(input.mid(head, length - head - tail));
  const int kept = CharacterCount(QStringView(input).left(head)) +
                   CharacterCount(QStringView(input).right(tail));
  const QString fits = LeftCharacters(inserted, limit - kept);
  input = input.left(head) + fits + input.right(tail);
  position = head + static_cast<int>(fits.size());
  accepted_ = input;
  return Acceptable;
}

EditLine::EditLine(QWidget* parent) : QLineEdit(parent), validator_(this) {
  setValidator(&validator_);
  connect(this, &QLineEdit::textChanged, this, [this] { ShowWholeTextWhenHidden(); });
}

void EditLine::SetDescription(const QString& description, bool wholeTextWhenHidden) {
  description_ = description;
  wholeTextWhenHidden_ = wholeTextWhenHidden;
  setAccessibleDescription(description);
  ShowWholeTextWhenHidden();
}

void EditLine::ShowWholeTextWhenHidden() {
  // A line that does not show its whole text keeps its plain description.
  if (!wholeTextWhenHidden_) return;
  QStyleOptionFrame option;
  initStyleOption(&option);
  // The room for the text: the contents less the margins, and the two
  // pixels a line edit keeps on each side of its text.
  const int room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() -
                   textMargins().left() - textMargins().right() - 2 * 2;
  const QString whole = text();
  const bool hidden = fontMetrics().horizontalAdvance(whole) > room;
  const QString tip = hidden ? whole : QString();
  if (toolTip() != tip) setToolTip(tip);
  const QString description = hidden ? description_ + QStringLiteral(". Whole text: ") + whole : description_;
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void EditLine::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  ShowWholeTextWhenHidden();
}

void EditLine::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ShowWholeTextWhenHidden();
}

void EditLine::SetLimit(int characters) { limit_ = characters <= 0 ? kNoLimit : characters; }

void EditLine::SelectCharacters(int anchor, int caret) {
  const QString current = text();
  const int from = UnitIndex(current, anchor);
  const int to = UnitIndex(current, caret);
  if (from == to) {
    deselect();
    setCursorPosition(to);
  } else {
    setSelection(from, to - from);
  }
}

QString EditLine::ReplaceSelection(const QString& insertion) {
  const int remaining = CharacterCount(text()) - CharacterCount(selectedText());
  const QString fits = LeftCharacters(UpToLineBreak(insertion), std::max(limit_ - remaining, 0));
  insert(fits);
  return fits;
}

void EditLine::focusOutEvent(QFocusEvent* event) {
  // A line edit drops its selection when it loses the focus; a dialog's edit
  // lines keep it, so that text a button inserts replaces what the user had
  // selected.
  const bool selected = hasSelectedText();
  const int start = selectionStart();
  const int length = static_cast<int>(selectedText().size());
  const int caret = cursorPosition();
  QLineEdit::focusOutEvent(event);
  if (selected && !hasSelectedText()) {
    // Anchor at the far end from the caret, so the caret stays where it was.
    if (caret == start) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }
}
