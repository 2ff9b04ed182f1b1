#pragma once
// The dialog's edit line on Qt: a one-line field whose limit, caret and
// selection count characters (Unicode code points, not UTF-16 units), which
// keeps its caret and selection while another control has the focus but
// draws the selection only while it has the focus, as a dialog's edit lines
// do, and whose text cannot grow beyond its limit, whether typed, pasted or
// written. A text with line breaks goes in up to its first line break.

#include <QLineEdit>
#include <QString>
#include <QValidator>

class EditLine final : public QLineEdit {
 public:
  // The dialog's colours have changed: the selection is drawn, or kept
  // undrawn, in the new ones.
  void FollowColours() { DrawSelection(hasFocus()); }

  explicit EditLine(QWidget* parent);

  // 0 lifts the limit. A text already longer than a new limit is kept.
  void SetLimit(int characters);

  // Selects from `anchor` to `caret` (characters, clamped to the text); the
  // caret stands at `caret`. Equal positions put the caret there with nothing
  // selected.
  void SelectCharacters(int anchor, int caret);
  // The selection's anchor and caret, in characters.
  int AnchorCharacter() const;
  int CaretCharacter() const;

  // The line's own accessible description. With `wholeTextWhenHidden`,
  // while the line's text is wider than its box, the whole text follows the
  // description and is the line's tooltip: the text a screen reader's user
  // or a mouse user cannot see whole in the line itself. Without it the
  // line has no tooltip.
  void SetDescription(const QString& description, bool wholeTextWhenHidden);

  // Replaces the selection, or inserts at the caret when nothing is selected,
  // with as much of `text` as the limit leaves room for; the caret then stands
  // behind the inserted text.
  void ReplaceSelection(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Cuts whatever an edit would put beyond the limit, typing and pasting
  // included, keeping the text around the insertion.
  class LimitValidator final : public QValidator {
   public:
    explicit LimitValidator(EditLine* line);
    State validate(QString& input, int& position) const override;

   private:
    EditLine* line_;
    mutable QString accepted_;  // the line's text after the last change
  };

  // Draws the selection, or keeps it undrawn (in the colours of the text
  // around it) while the line does not have the focus.
  void DrawSelection(bool drawn);

  // Shows the whole text in the tooltip and the description when the line
  // is too narrow for it, and neither when it fits.
  void ShowWholeTextWhenHidden();

  int limit_ = 0;  // characters; 0: none
  LimitValidator validator_;
  QString description_;
  bool wholeTextWhenHidden_ = false;
};
