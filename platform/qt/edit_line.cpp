#include "edit_line.h"

#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <string_view>

#include "platform/dialog_manager/line_limit.h"
#include "platform/languages.h"
#include "platform/window_api.h"
#include "qt_text.h"

namespace {

std::u16string_view Units(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString FromUnits(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The UTF-16 index of the character position `characters` (clamped).
int UnitIndex(QStringView text, int characters) {
  qsizetype i = 0;
  for (int counted = 0; i < text.size() && counted < characters; ++counted) {
    ++i;
    if (i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) ++i;
  }
  return static_cast<int>(i);
}

// The character position of a UTF-16 index.
int CharacterIndex(const QString& text, int units) {
  return static_cast<int>(LineCharacters(Units(text).substr(0, static_cast<std::size_t>(std::clamp<qsizetype>(units, 0, text.size())))));
}

}  // namespace

EditLine::LimitValidator::LimitValidator(EditLine* line) : line_(line) {}

QValidator::State EditLine::LimitValidator::validate(QString& input, int& position) const {
  const LimitedEdit edit = LimitEdit(Units(accepted_), Units(input), static_cast<std::size_t>(std::max(position, 0)),
                                     static_cast<std::size_t>(line_->limit_));
  if (edit.changed) {
    input = FromUnits(edit.text);
    position = static_cast<int>(edit.caret);
  }
  accepted_ = input;
  return Acceptable;
}

EditLine::EditLine(QWidget* parent) : QLineEdit(parent), validator_(this) {
  setValidator(&validator_);
  DrawSelection(false);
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
  QString description = description_;
  if (hidden) {
    const QByteArray own = description_.toUtf8();
    const QByteArray wholeUtf8 = whole.toUtf8();
    const std::string_view values[] = {{own.constData(), static_cast<std::size_t>(own.size())},
                                       {wholeUtf8.constData(), static_cast<std::size_t>(wholeUtf8.size())}};
    description = TextOf(ProgramText(kWholeTextDescription, values));
  }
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

void EditLine::SetLimit(int characters) { limit_ = std::max(characters, 0); }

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

int EditLine::CaretCharacter() const { return CharacterIndex(text(), cursorPosition()); }

int EditLine::AnchorCharacter() const {
  if (!hasSelectedText()) return CaretCharacter();
  const int start = selectionStart();
  const int anchor = cursorPosition() == start ? selectionEnd() : start;
  return CharacterIndex(text(), anchor);
}

void EditLine::ReplaceSelection(const QString& insertion) {
  const std::size_t kept = LineCharacters(Units(text())) - LineCharacters(Units(selectedText()));
  insert(FromUnits(FittingInsertion(Units(insertion), kept, static_cast<std::size_t>(limit_))));
}

void EditLine::DrawSelection(bool drawn) {
  if (drawn) {
    setPalette(QPalette());
    return;
  }
  // From the dialog's colours, whatever this line was given before.
  setPalette(QPalette());
  QPalette undrawn = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    undrawn.setColor(group, QPalette::Highlight, undrawn.color(group, QPalette::Base));
    undrawn.setColor(group, QPalette::HighlightedText, undrawn.color(group, QPalette::Text));
  }
  setPalette(undrawn);
}

void EditLine::focusInEvent(QFocusEvent* event) {
  DrawSelection(true);
  QLineEdit::focusInEvent(event);
}

void EditLine::focusOutEvent(QFocusEvent* event) {
  // A line edit drops its selection when it loses the focus; a dialog's edit
  // lines keep it, so that text a button inserts replaces what the user had
  // selected, but do not draw it until the focus comes back.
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
  DrawSelection(false);
}
