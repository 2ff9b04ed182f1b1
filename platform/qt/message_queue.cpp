#include "message_queue.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <deque>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "dialog_widget.h"
#include "platform/qt/qt_window.h"

namespace {

// A key or mouse event held in the message queue. A key event is kept as Qt
// made it. Of a mouse event only what it says is kept, and the event is made
// again when it is handed on: Qt shares a mouse event's point with the
// pointer's, which every later mouse event changes.
class HeldInput {
 public:
  explicit HeldInput(const QEvent& event) : type_(event.type()) {
    if (type_ == QEvent::KeyPress || type_ == QEvent::KeyRelease) {
      key_.reset(event.clone());
      return;
    }
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    position_ = mouse.position();
    scenePosition_ = mouse.scenePosition();
    globalPosition_ = mouse.globalPosition();
    button_ = mouse.button();
    buttons_ = mouse.buttons();
    modifiers_ = mouse.modifiers();
    device_ = mouse.pointingDevice();
    timestamp_ = mouse.timestamp();
  }

  QEvent::Type Type() const { return type_; }

  std::unique_ptr<QEvent> Event() const {
    if (key_ != nullptr) return std::unique_ptr<QEvent>(key_->clone());
    auto mouse = std::make_unique<QMouseEvent>(type_, position_, scenePosition_, globalPosition_, button_,
                                               buttons_, modifiers_, device_);
    mouse->setTimestamp(timestamp_);
    return mouse;
  }

 private:
  QEvent::Type type_;
  std::unique_ptr<QEvent> key_;
  QPointF position_, scenePosition_, globalPosition_;
  Qt::MouseButton button_ = Qt::NoButton;
  Qt::MouseButtons buttons_;
  Qt::KeyboardModifiers modifiers_;
  const QPointingDevice* device_ = nullptr;
  quint64 timestamp_ = 0;
};

// A message of the program's queue. A key or a mouse button given to a
// dialog keeps its event, and where Qt was delivering it (the dialog's
// window, or one of its widgets), until the message loop hands it on.
struct QueuedMessage {
  MSG message{};
  std::optional<HeldInput> input;
  QPointer<QObject> receiver;
};

// The program's message queue, the input message taken last, and the quit
// message waiting behind the queue.
std::deque<QueuedMessage> messages;
QueuedMessage takenInput;
bool quitPosted = false;
int quitCode = 0;

// Whether DispatchMessage is handing an input message on: the events Qt
// makes of it on the way to a widget are part of it, not new input.
bool dispatchingInput = false;

void WakeUpMessageLoop() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// The dialog key of a key press: Tab, Shift+Tab, Enter or Escape without
// Ctrl, Alt or Meta, with its lParam; wParam 0 for every other key.
std::pair<WPARAM, LPARAM> DialogKeyOf(const QKeyEvent& key) {
  if (key.type() != QEvent::KeyPress ||
      (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    return {0, 0};
  }
  switch (key.key()) {
    case Qt::Key_Tab:
      return {VK_TAB, (key.modifiers() & Qt::ShiftModifier) ? kKeyShifted : 0};
    case Qt::Key_Backtab:
      return {VK_TAB, kKeyShifted};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {VK_RETURN, 0};
    case Qt::Key_Escape:
      return {VK_ESCAPE, 0};
    default:
      return {0, 0};
  }
}

UINT MouseMessageOf(const QMouseEvent& mouse) {
  const int step = mouse.type() == QEvent::MouseButtonPress     ? 0
                   : mouse.type() == QEvent::MouseButtonRelease ? 1
                                                                : 2;
  switch (mouse.button()) {
    case Qt::LeftButton:
      return WM_LBUTTONDOWN + step;
    case Qt::RightButton:
      return WM_RBUTTONDOWN + step;
    default:
      return WM_MBUTTONDOWN + step;
  }
}

bool IsInputMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK);
}

// The dialog on whose window, or on one of whose widgets, Qt is delivering an
// event; nullptr for any other window, a message box included.
DialogWidget* DialogReceiving(QObject* receiver) {
  if (receiver->isWidgetType()) return LiveDialog(WindowOf(static_cast<QWidget*>(receiver)->window()));
  if (!receiver->isWindowType()) return nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (static_cast<QObject*>(window->windowHandle()) == receiver) return LiveDialog(WindowOf(window));
  }
  return nullptr;
}

// The control, or the dialog, that the focus of the dialog's window is on.
HWND FocusOf(DialogWidget* dialog) {
  const HWND focus = dialog->WindowOfWidget(dialog->focusWidget());
  return focus != nullptr ? focus : dialog->Self();
}

// Takes every key and mouse button the user gives a dialog off its way to
// the widgets and puts it into the message queue, behind what is waiting
// there: the message loop hands it on in its turn, so that a key typed after
// Enter is handled after the command Enter gives.
class InputQueue final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        break;
      default:
        return false;
    }
    // Keys come from the window system, or from the accessibility bridge,
    // which holds them back while it asks the screen reader about them and
    // then posts them again as plain events. The events Qt makes on the way
    // of an input message that DispatchMessage is handing on are not new.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (dispatchingInput || !(key || event->spontaneous())) return false;
    DialogWidget* dialog = DialogReceiving(watched);
    if (dialog == nullptr) return false;
    QueuedMessage queued;
    queued.receiver = watched;
    queued.message.hwnd = watched->isWidgetType() ? dialog->WindowOfWidget(static_cast<QWidget*>(watched))
                                                  : dialog->Self();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      queued.message.message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
      std::tie(queued.message.wParam, queued.message.lParam) = DialogKeyOf(key);
    } else {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      queued.message.message = event->type() == QEvent::MouseMove ? WM_MOUSEMOVE : MouseMessageOf(mouse);
      if (watched->isWindowType()) {
        QWidget* under = dialog->childAt(mouse.position().toPoint());
        if (under != nullptr) {
          if (const HWND control = dialog->WindowOfWidget(under)) queued.message.hwnd = control;
        }
      }
    }
    if (queued.message.hwnd == nullptr) queued.message.hwnd = dialog->Self();
    queued.input.emplace(*event);
    messages.push_back(std::move(queued));
    WakeUpMessageLoop();
    return true;
  }
};

// Gives the focus as a click on the widgets does, when the click is handed
// on rather than when it arrived: to the first widget up from the one under
// the pointer that takes the focus by click.
void GiveFocusForClick(QObject* receiver, const QMouseEvent& mouse) {
  QWidget* widget = nullptr;
  if (receiver->isWidgetType()) {
    widget = static_cast<QWidget*>(receiver);
  } else if (DialogWidget* dialog = DialogReceiving(receiver)) {
    widget = dialog->childAt(mouse.position().toPoint());
    if (widget == nullptr) widget = dialog;
  }
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      widget->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (widget->isWindow()) return;
  }
}

// The next message of the queue, or the quit message behind it; false when
// there is neither. The input messages of a dialog destroyed meanwhile are
// gone with it.
bool TakeMessage(MSG* message) {
  takenInput = QueuedMessage{};
  while (!messages.empty()) {
    QueuedMessage next = std::move(messages.front());
    messages.pop_front();
    if (next.input.has_value()) {
      DialogWidget* dialog = LiveDialogOf(next.message.hwnd);
      if (dialog == nullptr || next.receiver.isNull()) continue;
      // A key goes to the control that has the focus now, after the keys
      // before it have moved it.
      const UINT kind = next.message.message;
      if ((kind == WM_KEYDOWN || kind == WM_KEYUP) && next.receiver->isWindowType()) {
        next.message.hwnd = FocusOf(dialog);
      }
      *message = next.message;
      takenInput = std::move(next);
      return true;
    }
    *message = next.message;
    return true;
  }
  if (quitPosted) {
    quitPosted = false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
    return true;
  }
  return false;
}

}  // namespace

void WatchDialogKeys() {
  static InputQueue* queue = nullptr;
  if (queue == nullptr) {
    queue = new InputQueue(qApp);
    qApp->installEventFilter(queue);
  }
}

void ForgetMessagesOf(const DialogWidget* dialog) {
  std::erase_if(messages, [dialog](const QueuedMessage& queued) { return dialog->Owns(queued.message.hwnd); });
  if (dialog->Owns(takenInput.message.hwnd)) takenInput = QueuedMessage{};
}

ModalLoop::ModalLoop() : dispatching_(std::exchange(dispatchingInput, false)) {}
ModalLoop::~ModalLoop() { dispatchingInput = dispatching_; }

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
  FreeDestroyedDialogs();
  MSG next{};
  while (!TakeMessage(&next)) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    FreeDestroyedDialogs();
  }
  if (message != nullptr) *message = next;
  return next.message != WM_QUIT ? TRUE : FALSE;
}

BOOL PeekMessage(MSG* message, HWND, UINT, UINT, UINT remove) {
  if (message == nullptr || remove != PM_REMOVE) return FALSE;
  if (messages.empty() && !quitPosted) QCoreApplication::processEvents();
  return TakeMessage(message) ? TRUE : FALSE;
}

// No key of the queue is a shortcut yet: every key goes on to the dialog.
int TranslateAccelerator(HWND, HACCEL, MSG*) { return 0; }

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
  if (owner == nullptr) return 0;
  if (IsInputMessage(message->message)) {
    // The key or the mouse button goes on to the widgets as Qt delivers it.
    const MSG& taken = takenInput.message;
    if (!takenInput.input.has_value() || taken.hwnd != message->hwnd || taken.message != message->message ||
        taken.wParam != message->wParam || taken.lParam != message->lParam) {
      return 0;
    }
    const std::unique_ptr<QEvent> input = takenInput.input->Event();
    const QPointer<QObject> receiver = takenInput.receiver;
    takenInput = QueuedMessage{};
    if (receiver.isNull()) return 0;
    if (input->type() == QEvent::MouseButtonPress || input->type() == QEvent::MouseButtonDblClick) {
      GiveFocusForClick(receiver, static_cast<const QMouseEvent&>(*input));
    }
    if (!receiver.isNull()) {
      const bool outer = std::exchange(dispatchingInput, true);
      QCoreApplication::sendEvent(receiver, input.get());
      dispatchingInput = outer;
    }
    return 0;
  }
  if (owner->Self() != message->hwnd) return 0;
  return owner->Send(message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void PostQuitMessage(int exitCode) {
  quitPosted = true;
  quitCode = exitCode;
  WakeUpMessageLoop();
}
