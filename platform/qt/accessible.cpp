// What assistive technology sees of a dialog: the window as a frame, the
// edit lines with their text, and the notification that announces what a
// command wrote; and the input that an announcement waits to be quiet.

#include "accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "edit_line.h"
#include "platform/dialog_manager/dialog_manager.h"

void Announcement::Announce(const QString& text) {
  if (shown_) {
    shown_ = false;
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
  }
  text_ = text;
  shown_ = true;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

namespace {

// The notification as assistive technology sees it: a child of the dialog
// without place or children, named by its text.
class AnnouncementAccessible final : public QAccessibleObject {
 public:
  explicit AnnouncementAccessible(Announcement* announcement) : QAccessibleObject(announcement) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Of().Shown();
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? Of().Text() : QString();
  }

 private:
  const Announcement& Of() const { return *static_cast<const Announcement*>(object()); }
};

// An edit line as assistive technology reads it: what Qt's own line edit
// offers, with its text as one run of attributes. A screen reader splits a
// line into the runs it is told of before speaking it; told of runs that end
// where they start, it loses the last character ("8/0" read as "8/").
class EditLineAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
 public:
  explicit EditLineAccessible(EditLine* line) : QAccessibleWidget(line, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !Line()->isReadOnly()) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Line()->text() : QAccessibleWidget::text(kind);
  }

  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) {
      QAccessibleWidget::setText(kind, text);
      return;
    }
    if (Line()->isReadOnly()) return;
    Line()->selectAll();
    Line()->ReplaceSelection(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Line()->isReadOnly();
    state.editable = !Line()->isReadOnly();
    state.selectableText = true;
    return state;
  }

  // The text, its caret and selection, in the line's own offsets.
  QString text(int start, int end) const override {
    return start < end ? Line()->text().mid(start, end - start) : QString();
  }
  int characterCount() const override { return static_cast<int>(Line()->text().size()); }
  int cursorPosition() const override { return Line()->cursorPosition(); }
  void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
  int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Line()->hasSelectedText()) return;
    *start = Line()->selectionStart();
    *end = Line()->selectionEnd();
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) Line()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Line()->setSelection(start, end - start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    const int count = characterCount();
    if (offset < 0 || offset > count) {
      *start = *end = -1;
    } else {
      *start = 0;
      *end = count;
    }
    return QString();
  }

  // Where a character stands on the screen, measured from the caret, whose
  // place takes the line's scrolling into account.
  QRect characterRect(int offset) const override {
    const QString text = Line()->text();
    if (offset < 0 || offset >= text.size()) return QRect();
    const QFontMetrics metrics(Line()->font());
    const QRect caret = Line()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Line()->cursorPosition()));
    const QRect rect(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return QRect(Line()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    Line()->setCursorPosition(end);
    Line()->setCursorPosition(start);
  }

  // Editing, within the line's limit.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (Line()->isReadOnly()) return;
    Line()->setSelection(start, end - start);
    Line()->ReplaceSelection(text);
  }

 private:
  EditLine* Line() const { return static_cast<EditLine*>(widget()); }
};

// The shortcut of a button as AT-SPI writes a key binding:
// "<mnemonic>;<full path>;<accelerator>", the accelerator in the desktop's
// own notation ("<Shift><Alt>n"); a screen reader says the accelerator after
// the button's name and role. Empty for a key it has no name for.
QString KeyBindingOf(const Accelerator& shortcut) {
  QString key;
  if (shortcut.key >= 'A' && shortcut.key <= 'Z') {
    key = QChar(shortcut.key - 'A' + 'a');
  } else if (shortcut.key >= '0' && shortcut.key <= '9') {
    key = QChar(shortcut.key);
  } else if (shortcut.key >= VK_F1 && shortcut.key < VK_F1 + 24) {
    key = QStringLiteral("F%1").arg(shortcut.key - VK_F1 + 1);
  } else if (shortcut.key == VK_DELETE) {
    key = QStringLiteral("Delete");
  } else if (shortcut.key == VK_RETURN) {
    key = QStringLiteral("Return");
  } else if (shortcut.key == VK_TAB) {
    key = QStringLiteral("Tab");
  } else if (shortcut.key == VK_ESCAPE) {
    key = QStringLiteral("Escape");
  } else {
    return QString();
  }
  QString modifiers;
  if (shortcut.modifiers & FSHIFT) modifiers += QStringLiteral("<Shift>");
  if (shortcut.modifiers & FCONTROL) modifiers += QStringLiteral("<Control>");
  if (shortcut.modifiers & FALT) modifiers += QStringLiteral("<Alt>");
  return QStringLiteral(";;") + modifiers + key;
}

constexpr const char* kKeyBindingProperty = "qorcalcKeyBinding";

// A dialog's push button as assistive technology sees it: what Qt's own
// button offers, its name, role and state, and pressing it, with the
// button's shortcut, if it has one, as the key binding of the press.
class ButtonAccessible final : public QAccessibleWidget {
 public:
  explicit ButtonAccessible(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = Button()->isDown();
    return state;
  }

  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      if (Button()->isEnabled()) Button()->animateClick();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action != pressAction()) return QAccessibleWidget::keyBindingsForAction(action);
    const QString binding = Button()->property(kKeyBindingProperty).toString();
    return binding.isEmpty() ? QStringList{} : QStringList{binding};
  }

 private:
  QPushButton* Button() const { return static_cast<QPushButton*>(widget()); }
};

std::function<bool(const QObject*)> isDialogWindow;

QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
  if (auto* announcement = dynamic_cast<Announcement*>(object)) {
    return new AnnouncementAccessible(announcement);
  }
  if (auto* line = dynamic_cast<EditLine*>(object)) return new EditLineAccessible(line);
  // The buttons of a dialog, from the moment they are made: a button is seen
  // before it is given its shortcut.
  if (auto* button = qobject_cast<QPushButton*>(object);
      button != nullptr && isDialogWindow && isDialogWindow(button->window())) {
    return new ButtonAccessible(button);
  }
  if (isDialogWindow && isDialogWindow(object)) {
    return new QAccessibleWidget(qobject_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

// Input as the screen reader sees it: every key and mouse button that goes
// down or up, in a dialog or in a message box, silences its speech; the
// dialog manager's announcements wait for it to be quiet.
class QuietInput final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        InputArrived();
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void TrackQuietInput() {
  static QuietInput* quietInput = nullptr;
  if (quietInput != nullptr) return;
  quietInput = new QuietInput(qApp);
  qApp->installEventFilter(quietInput);
}

void GiveAccessibleShortcut(QPushButton* button, const Accelerator& shortcut) {
  const QString binding = KeyBindingOf(shortcut);
  if (!binding.isEmpty()) button->setProperty(kKeyBindingProperty, binding);
}

void PresentToAssistiveTechnology(std::function<bool(const QObject*)> isDialog) {
  if (isDialogWindow) return;
  isDialogWindow = std::move(isDialog);
  QAccessible::installFactory(AccessibleOf);
}
