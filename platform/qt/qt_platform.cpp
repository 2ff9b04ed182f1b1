// The calculator's windowing layer on Qt Widgets: window classes, dialogs made
// from their templates, the message queue and loop, the dialog keys, the
// edit-line messages and the message box.

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/dialog_api.h"
#include "platform/qt/edit_line.h"
#include "platform/qt/qt_window.h"
#include "platform/window_api.h"
#include "resources/accessibility.h"
#include "resources/desktop_entry.h"
#include "resources/dialog_template.h"
#include "resources/icon_group.h"

class DialogWidget;

struct PlatformInstance {};
struct PlatformBrush {
  COLORREF colour;
};
struct PlatformCursor {
  Qt::CursorShape shape;
};
struct PlatformIcon {
  const IconGroup* group;
};

struct PlatformWindow {
  enum class Kind : std::uint8_t { Dialog, Edit, Button };
  Kind kind;
  int id;
  std::uint32_t style;
  QWidget* widget;
  DialogWidget* dialog;
};

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

QColor ColourOf(COLORREF colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QString TextOf(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct RegisteredClass {
  std::string name;
  WNDCLASS windowClass;
};

// What lives for the whole run of the program.
PlatformInstance programInstance;
std::deque<PlatformBrush> brushes;
std::deque<RegisteredClass> classes;
std::deque<PlatformIcon> icons;
const PlatformCursor arrowCursor{Qt::ArrowCursor};

// The dialogs on screen, and those destroyed but not yet freed: a dialog is
// freed at the next GetMessage, once the command that destroyed it has ended.
std::vector<DialogWidget*> liveDialogs;
std::vector<DialogWidget*> destroyedDialogs;

// The program's message queue, and the quit message waiting behind it.
std::deque<MSG> messages;
bool quitPosted = false;
int quitCode = 0;

// The style that draws the dialog: Fusion, whatever the desktop's theme, so
// that the colours set below are the colours shown.
QStyle* DialogStyle() {
  static QStyle* style = [] {
    QStyle* application = QApplication::style();
    if (application != nullptr && application->name().compare("fusion", Qt::CaseInsensitive) == 0) {
      return static_cast<QStyle*>(nullptr);
    }
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion != nullptr) fusion->setParent(qApp);
    return fusion;
  }();
  return style;
}

// The dialog's colours: its background from the class brush, grey push
// buttons, white edit lines, black text.
QPalette DialogPalette(QColor background) {
  QPalette palette;
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor grey(192, 192, 192);
  const QColor darkGrey(128, 128, 128);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    palette.setColor(group, QPalette::Window, background);
    palette.setColor(group, QPalette::WindowText, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::Button, grey);
    palette.setColor(group, QPalette::ButtonText, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::Base, white);
    palette.setColor(group, QPalette::AlternateBase, white);
    palette.setColor(group, QPalette::Text, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::PlaceholderText, darkGrey);
    palette.setColor(group, QPalette::BrightText, white);
    palette.setColor(group, QPalette::Light, white);
    palette.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(group, QPalette::Dark, darkGrey);
    palette.setColor(group, QPalette::Shadow, black);
    palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(group, QPalette::HighlightedText, white);
  }
  return palette;
}

// Pixels left between a push button's caption and its edges, for the bevel.
constexpr int kCaptionMargin = 4;

struct BaseUnits {
  int x;  // pixels in four horizontal dialog units
  int y;  // pixels in eight vertical dialog units
};

int HorizontalPixels(int units, BaseUnits base) { return (units * base.x + 2) / 4; }
int VerticalPixels(int units, BaseUnits base) { return (units * base.y + 4) / 8; }

// The dialog font's base units as a dialog manager takes them: the average
// width of the letters A to Z and a to z, and the font's height. Should a
// push button's caption, spaces included, not fit inside its bevel with this
// font, both units grow by the same factor until every caption fits: the
// panel keeps its proportions and every caption stays fully visible.
BaseUnits DialogBaseUnits(const QFont& font, const DialogTemplate& dialogTemplate) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const BaseUnits natural{std::max((letters / 26 + 1) / 2, 1), std::max(metrics.height(), 1)};
  BaseUnits base = natural;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    if (control.controlClass != ControlClass::Button) continue;
    const int needed = metrics.horizontalAdvance(TextOf(control.caption)) + 2 * kCaptionMargin;
    while (HorizontalPixels(control.width, base) < needed) ++base.x;
  }
  base.y = (natural.y * base.x + natural.x / 2) / natural.x;
  return base;
}

}  // namespace

// The dialog's window: its controls made from the template, its messages
// handed to the window procedure of its class.
class DialogWidget final : public QWidget {
 public:
  DialogWidget(const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass)
      : dialogTemplate_(dialogTemplate),
        procedure_(windowClass != nullptr ? windowClass->lpfnWndProc : nullptr),
        self_{PlatformWindow::Kind::Dialog, 0, dialogTemplate.style, this, this} {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (dialogTemplate.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (dialogTemplate.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(TextOf(dialogTemplate.caption));
    if (QStyle* style = DialogStyle()) setStyle(style);
    if (windowClass != nullptr && windowClass->hbrBackground != nullptr) {
      setPalette(DialogPalette(ColourOf(windowClass->hbrBackground->colour)));
      setAutoFillBackground(true);
    }
    if (windowClass != nullptr && windowClass->hIcon != nullptr) SetIcon(windowClass->hIcon);
    if (windowClass != nullptr && windowClass->hCursor != nullptr) {
      setCursor(windowClass->hCursor->shape);
    }

    controls_.reserve(dialogTemplate.controls.size());
    for (const ControlTemplate& control : dialogTemplate.controls) {
      controls_.push_back(MakeControl(control));
    }
    Layout();
  }

  PlatformWindow* Self() { return &self_; }

  PlatformWindow* Control(int id) {
    for (PlatformWindow& control : controls_) {
      if (control.id == id) return &control;
    }
    return nullptr;
  }

  // The dialog itself or one of its controls, or nullptr.
  PlatformWindow* WindowOfWidget(const QWidget* widget) {
    if (widget == this) return &self_;
    for (PlatformWindow& control : controls_) {
      if (control.widget == widget) return &control;
    }
    return nullptr;
  }

  bool Owns(HWND window) const {
    if (window == &self_) return true;
    return std::ranges::any_of(controls_, [window](const PlatformWindow& c) { return &c == window; });
  }

  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
    if (destroyed_) return 0;
    if (procedure_ != nullptr) return procedure_(&self_, message, wParam, lParam);
    return DefWindowProc(&self_, message, wParam, lParam);
  }

  void MarkDestroyed() { destroyed_ = true; }

  // A message box owned by the dialog opens. When it has closed, the dialog
  // becomes the active window again; that activation is the return from the
  // box, which gives the focus back where it was, not to the window procedure.
  void ModalBoxOpening() { backFromModalBox_ = true; }
  void ModalBoxClosed() {
    if (isActiveWindow()) {
      backFromModalBox_ = false;
    } else {
      activateWindow();
    }
  }

  // Tab and Shift+Tab: the next or previous tab stop in template order from
  // the control that has the focus. An edit line reached so has its whole
  // text selected, as a dialog's edit lines do.
  void MoveFocus(bool forward) {
    const int count = static_cast<int>(controls_.size());
    if (count == 0) return;
    int current = forward ? -1 : count;
    for (QWidget* focus = QApplication::focusWidget(); focus != nullptr; focus = focus->parentWidget()) {
      if (PlatformWindow* window = WindowOfWidget(focus); window != nullptr && window != &self_) {
        current = static_cast<int>(window - controls_.data());
        break;
      }
    }
    for (int step = 1; step <= count; ++step) {
      const int index = ((current + (forward ? step : -step)) % count + count) % count;
      PlatformWindow& control = controls_[static_cast<std::size_t>(index)];
      if ((control.style & WS_TABSTOP) == 0 || !control.widget->isVisible() ||
          !control.widget->isEnabled()) {
        continue;
      }
      control.widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      if (control.kind == PlatformWindow::Kind::Edit) static_cast<EditLine*>(control.widget)->selectAll();
      return;
    }
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      const bool result = QWidget::event(event);
      if (backFromModalBox_) {
        backFromModalBox_ = false;
      } else {
        Send(WM_SETFOCUS, 0, 0);
      }
      return result;
    }
    return QWidget::event(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    Send(WM_SETFOCUS, 0, 0);
  }

  // Closing from the window manager asks the window procedure, which leaves
  // it to DefWindowProc: that destroys the window.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Send(WM_CLOSE, 0, 0);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) Layout();
  }

 private:
  PlatformWindow MakeControl(const ControlTemplate& control) {
    QWidget* widget = nullptr;
    PlatformWindow::Kind kind = PlatformWindow::Kind::Button;
    if (control.controlClass == ControlClass::Edit) {
      auto* line = new EditLine(this);
      line->setReadOnly((control.style & ES_READONLY) != 0);
      line->setFrame((control.style & WS_BORDER) != 0);
      line->setText(TextOf(control.caption));
      line->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      widget = line;
      kind = PlatformWindow::Kind::Edit;
    } else {
      auto* button = new QPushButton(TextOf(control.caption), this);
      button->setAutoDefault(false);
      button->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      const int id = control.id;
      // A button tells its dialog at once that it was pressed.
      QObject::connect(button, &QPushButton::clicked, this,
                       [this, id] { Send(WM_COMMAND, static_cast<WPARAM>(id), 0); });
      widget = button;
    }
    if (QStyle* style = DialogStyle()) widget->setStyle(style);
    const AccessibleText accessible = AccessibleTextOf(control.id);
    widget->setAccessibleName(QString::fromUtf8(accessible.name));
    widget->setAccessibleDescription(QString::fromUtf8(accessible.description));
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    return PlatformWindow{kind, control.id, control.style, widget, this};
  }

  // Places every control from its rectangle in dialog units, with the base
  // units of the dialog's font: the desktop's user-interface font, at the
  // desktop's size and scale.
  void Layout() {
    const BaseUnits base = DialogBaseUnits(font(), dialogTemplate_);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      const ControlTemplate& control = dialogTemplate_.controls[i];
      controls_[i].widget->setGeometry(
          HorizontalPixels(control.x, base), VerticalPixels(control.y, base),
          HorizontalPixels(control.width, base), VerticalPixels(control.height, base));
    }
    const QSize size(HorizontalPixels(dialogTemplate_.width, base),
                     VerticalPixels(dialogTemplate_.height, base));
    if ((dialogTemplate_.style & WS_THICKFRAME) == 0) {
      setFixedSize(size);
    } else {
      resize(size);
    }
  }

  // The window shows the icon group's richest image. Title bars, task bars
  // and scaled screens ask for other sizes: each is scaled from the pixel art
  // without smoothing, so the letters stay crisp instead of blurred.
  void SetIcon(HICON icon) {
    const IconImage* best = nullptr;
    for (const IconImage& image : icon->group->images) {
      if (best == nullptr || image.colours > best->colours) best = &image;
    }
    if (best == nullptr) return;
    const QPixmap image(best->xpm);
    QIcon windowIcon(image);
    for (const int size : {16, 24, 48, 64, 128}) {
      windowIcon.addPixmap(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    setWindowIcon(windowIcon);
  }

  const DialogTemplate& dialogTemplate_;
  WNDPROC procedure_;
  PlatformWindow self_;
  std::vector<PlatformWindow> controls_;
  bool destroyed_ = false;
  bool backFromModalBox_ = false;
};

namespace {

DialogWidget* LiveDialogOf(HWND window) {
  if (window == nullptr) return nullptr;
  for (DialogWidget* dialog : liveDialogs) {
    if (dialog->Owns(window)) return dialog;
  }
  return nullptr;
}

// The dialog whose handle this is, not one of its controls.
DialogWidget* LiveDialog(HWND window) {
  DialogWidget* dialog = LiveDialogOf(window);
  return dialog != nullptr && dialog->Self() == window ? dialog : nullptr;
}

void FreeDestroyedDialogs() {
  std::vector<DialogWidget*> doomed;
  doomed.swap(destroyedDialogs);
  for (DialogWidget* dialog : doomed) delete dialog;
}

void PostMessageToQueue(const MSG& message) {
  messages.push_back(message);
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Takes Tab, Shift+Tab, Enter and Escape pressed in a dialog off the widgets
// and puts them into the message queue, where IsDialogMessage finds them.
class DialogKeyFilter final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    WPARAM virtualKey = 0;
    LPARAM flags = 0;
    switch (key->key()) {
      case Qt::Key_Tab:
        virtualKey = VK_TAB;
        if (key->modifiers() & Qt::ShiftModifier) flags = kKeyShifted;
        break;
      case Qt::Key_Backtab:
        virtualKey = VK_TAB;
        flags = kKeyShifted;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        virtualKey = VK_RETURN;
        break;
      case Qt::Key_Escape:
        virtualKey = VK_ESCAPE;
        break;
      default:
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const HWND dialog = WindowOf(widget->window());
    DialogWidget* owner = LiveDialog(dialog);
    if (owner == nullptr) return false;
    PlatformWindow* target = nullptr;
    for (QWidget* w = widget; w != nullptr && target == nullptr; w = w->parentWidget()) {
      target = owner->WindowOfWidget(w);
    }
    PostMessageToQueue(MSG{target, WM_KEYDOWN, virtualKey, flags});
    return true;
  }
};

void WatchDialogKeys() {
  static DialogKeyFilter* filter = nullptr;
  if (filter == nullptr) {
    filter = new DialogKeyFilter(qApp);
    qApp->installEventFilter(filter);
  }
}

}  // namespace

QWidget* WidgetOf(HWND window) {
  return LiveDialogOf(window) != nullptr ? window->widget : nullptr;
}

HWND WindowOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  for (DialogWidget* dialog : liveDialogs) {
    if (PlatformWindow* window = dialog->WindowOfWidget(widget)) return window;
  }
  return nullptr;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  brushes.push_back(PlatformBrush{brush->lbColor});
  return &brushes.back();
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (name == nullptr) return nullptr;
  const IconGroup* group = FindIconGroup(name);
  if (group == nullptr) return nullptr;
  for (const PlatformIcon& icon : icons) {
    if (icon.group == group) return &icon;
  }
  icons.push_back(PlatformIcon{group});
  return &icons.back();
}

HCURSOR LoadCursor(HINSTANCE instance, int cursor) {
  return instance == nullptr && cursor == IDC_ARROW ? &arrowCursor : nullptr;
}

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return 0;
  for (const RegisteredClass& known : classes) {
    if (SameName(known.name, windowClass->lpszClassName)) return 0;
  }
  classes.push_back(RegisteredClass{windowClass->lpszClassName, *windowClass});
  return static_cast<ATOM>(0xC000 + classes.size() - 1);
}

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND, DLGPROC) {
  if (templateName == nullptr) return nullptr;
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
  if (dialogTemplate == nullptr) return nullptr;
  const WNDCLASS* windowClass = nullptr;
  for (const RegisteredClass& known : classes) {
    if (SameName(known.name, dialogTemplate->className)) windowClass = &known.windowClass;
  }
  WatchDialogKeys();
  auto* dialog = new DialogWidget(*dialogTemplate, windowClass);
  liveDialogs.push_back(dialog);
  if (dialogTemplate->style & WS_VISIBLE) dialog->show();
  return dialog->Self();
}

BOOL ShowWindow(HWND window, int showCommand) {
  DialogWidget* dialog = LiveDialog(window);
  if (dialog == nullptr) return FALSE;
  const BOOL wasVisible = dialog->isVisible() ? TRUE : FALSE;
  switch (showCommand) {
    case SW_HIDE:
      dialog->hide();
      break;
    case SW_SHOWMINIMIZED:
      dialog->showMinimized();
      break;
    default:
      dialog->show();
      break;
  }
  return wasVisible;
}

BOOL DestroyWindow(HWND window) {
  DialogWidget* dialog = LiveDialog(window);
  if (dialog == nullptr) return FALSE;
  dialog->Send(WM_DESTROY, 0, 0);
  dialog->MarkDestroyed();
  std::erase(liveDialogs, dialog);
  dialog->hide();
  destroyedDialogs.push_back(dialog);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  DialogWidget* owner = LiveDialog(dialog);
  return owner != nullptr ? owner->Control(id) : nullptr;
}

HWND SetFocus(HWND window) {
  const HWND previous = WindowOf(QApplication::focusWidget());
  if (LiveDialogOf(window) != nullptr) window->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  FreeDestroyedDialogs();
  while (messages.empty() && !quitPosted) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FreeDestroyedDialogs();
  }
  if (!messages.empty()) {
    *message = messages.front();
    messages.pop_front();
    return TRUE;
  }
  quitPosted = false;
  *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
  return FALSE;
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  DialogWidget* owner = LiveDialog(dialog);
  if (owner == nullptr || message == nullptr || !owner->Owns(message->hwnd)) return FALSE;
  if (message->message == WM_KEYDOWN) {
    switch (message->wParam) {
      case VK_TAB:
        owner->MoveFocus((message->lParam & kKeyShifted) == 0);
        return TRUE;
      case VK_RETURN:
        owner->Send(WM_COMMAND, IDOK, 0);
        return TRUE;
      case VK_ESCAPE:
        owner->Send(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
      default:
        break;
    }
  }
  DispatchMessage(message);
  return TRUE;
}

BOOL TranslateMessage(const MSG*) {
  // The widgets receive typed characters as text already.
  return FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  DialogWidget* owner = LiveDialogOf(message->hwnd);
  if (owner == nullptr || owner->Self() != message->hwnd) return 0;
  return owner->Send(message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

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
  int length = static_cast<int>(std::min<qsizetype>(utf8.size(), size - 1));
  // Never a part of a character: back off the continuation bytes of one cut.
  while (length > 0 && length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) {
    --length;
  }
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
      const char* text = reinterpret_cast<const char*>(lParam);
      const int position = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
      const QString removed = line->selectedText();
      const QString inserted = line->ReplaceSelection(text != nullptr ? QString::fromUtf8(text) : QString());
      // Assistive technology announces the line's new text, a new result
      // included, not only when the line gets the focus.
      if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent update(line, position, removed, inserted);
        QAccessible::updateAccessibility(&update);
        QAccessibleValueChangeEvent value(line, line->text());
        QAccessible::updateAccessibility(&value);
      }
      return 0;
    }
    default:
      return 0;
  }
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  DialogWidget* dialog = LiveDialogOf(owner);
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (style & 0xF0) {
    case MB_ICONEXCLAMATION:
      icon = QMessageBox::Warning;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  QMessageBox box(icon, QString::fromUtf8(caption != nullptr ? caption : ""),
                  QString::fromUtf8(text != nullptr ? text : ""), QMessageBox::Ok, dialog);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  if (dialog != nullptr) {
    box.setWindowModality(Qt::WindowModal);
    dialog->ModalBoxOpening();
  }
  box.exec();
  if (DialogWidget* stillOpen = LiveDialogOf(owner)) stillOpen->ModalBoxClosed();
  return IDOK;
}

namespace {

const char* const kXvfbHint =
    "It needs a graphical desktop (an X11 or Wayland session). On a machine\n"
    "without one, run it under a virtual X server:\n"
    "\n"
    "  xvfb-run -a qorcalc\n";

void SayNoDisplay() {
  std::fputs("qorcalc: there is no display to open the calculator on.\n", stderr);
  std::fputs(kXvfbHint, stderr);
}

// While the desktop is being opened, Qt's complaints are held back: if it
// cannot open it, the program says so in its own words and exits.
QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void StartUpMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
      std::fprintf(stderr, "qorcalc: cannot open the display \"%s\" to show the calculator on.\n", display);
    } else {
      std::fputs("qorcalc: cannot open a display to show the calculator on.\n", stderr);
    }
    std::fputs(kXvfbHint, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  heldMessages.emplace_back(type, text);
}

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

int RunProgram(const char* programName, WinMainProc winMain) {
  if (!HasDisplay()) {
    SayNoDisplay();
    return 1;
  }
  // The program reads no command line: Qt sees the program's name alone.
  static std::string name = programName != nullptr ? programName : "qorcalc";
  static char* arguments[] = {name.data(), nullptr};
  static int argumentCount = 1;
  static char commandLine[] = "";

  previousHandler = qInstallMessageHandler(StartUpMessageHandler);
  QApplication application(argumentCount, arguments);
  qInstallMessageHandler(previousHandler);
  for (const auto& [type, text] : heldMessages) {
    qt_message_output(type, QMessageLogContext(), text);
  }
  heldMessages.clear();
  QApplication::setQuitOnLastWindowClosed(false);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));

  const int exitCode = winMain(&programInstance, nullptr, commandLine, SW_SHOWNORMAL);

  for (DialogWidget* dialog : liveDialogs) destroyedDialogs.push_back(dialog);
  liveDialogs.clear();
  FreeDestroyedDialogs();
  return exitCode;
}
