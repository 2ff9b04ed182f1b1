#include "message_queue.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <map>
#include <memory>
#include <utility>

#include "dialog_widget.h"
#include "platform/qt/qt_window.h"

namespace {

// A key or mouse event held back from the widgets. A key event is kept as Qt
// made it. Of a mouse event only what it says is kept, and the event is made
// again when it is handed on: Qt shares a mouse event's point with the
// pointer's, which every later mouse event changes.
class HeldInput {
 public:
  HeldInput(QObject* receiver, const QEvent& event) : receiver_(receiver), type_(event.type()) {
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

  QObject* Receiver() const { return receiver_; }

  std::unique_ptr<QEvent> Event() const {
    if (key_ != nullptr) return std::unique_ptr<QEvent>(key_->clone());
    auto mouse = std::make_unique<QMouseEvent>(type_, position_, scenePosition_, globalPosition_, button_,
                                               buttons_, modifiers_, device_);
    mouse->setTimestamp(timestamp_);
    return mouse;
  }

 private:
  QPointer<QObject> receiver_;
  QEvent::Type type_;
  std::unique_ptr<QEvent> key_;
  QPointF position_, scenePosition_, globalPosition_;
  Qt::MouseButton button_ = Qt::NoButton;
  Qt::MouseButtons buttons_;
  Qt::KeyboardModifiers modifiers_;
  const QPointingDevice* device_ = nullptr;
  quint64 timestamp_ = 0;
};

// The events held back, by token. The dialog manager hands on every one
// except those it takes itself (the dialog keys and the shortcuts), or gives
// it to a message box; it tells of each it lets go (Discard), those it drops
// when its queue is full among them: the events held are those whose
// messages wait in its queue, and the store needs no bound of its own.
std::map<InputToken, HeldInput> held;
InputToken nextToken = 1;

// Whether an input message is being handed on: the events Qt makes of it on
// the way to a widget are part of it, not new input.
bool dispatchingInput = false;

void WakeUpMessageLoop() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Where the key is: on X11 and Wayland a key's code tells the physical key
// (the codes 10 to 19 are the main row's "1" to "0"); a key of the keypad is
// none of the main row's.
PhysicalKey PhysicalKeyOf(const QKeyEvent& key) {
  if (key.modifiers() & Qt::KeypadModifier) return PhysicalKey::Other;
  static const bool keyCodesArePhysical = QGuiApplication::platformName() == QLatin1String("xcb") ||
                                          QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  const quint32 code = key.nativeScanCode();
  if (!keyCodesArePhysical || code == 0) return PhysicalKey::Unknown;
  return code >= 10 && code <= 19 ? static_cast<PhysicalKey>((code - 9) % 10) : PhysicalKey::Other;
}

// A Qt key event as the dialog manager takes it.
KeyEvent KeyEventOf(const QKeyEvent& key) {
  KeyEvent event;
  event.pressed = key.type() == QEvent::KeyPress;
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  if (modifiers & Qt::ShiftModifier) event.modifiers |= kModifierShift;
  if (modifiers & Qt::ControlModifier) event.modifiers |= kModifierControl;
  if (modifiers & Qt::AltModifier) event.modifiers |= kModifierAlt;
  if (modifiers & Qt::MetaModifier) event.modifiers |= kModifierMeta;
  event.code = PhysicalKeyOf(key);
  const int code = key.key();
  if ((code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9)) {
    event.name = KeyName::Character;
    event.character = static_cast<char32_t>(code);
  } else if (code >= Qt::Key_F1 && code <= Qt::Key_F24) {
    event.name = KeyName::Function;
    event.function = code - Qt::Key_F1 + 1;
  } else {
    switch (code) {
      case Qt::Key_Tab:
        event.name = KeyName::Tab;
        break;
      case Qt::Key_Backtab:
        event.name = KeyName::Backtab;
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        event.name = KeyName::Enter;
        break;
      case Qt::Key_Escape:
        event.name = KeyName::Escape;
        break;
      case Qt::Key_Delete:
        event.name = KeyName::Delete;
        break;
      case Qt::Key_Up:
        event.name = KeyName::Up;
        break;
      case Qt::Key_Down:
        event.name = KeyName::Down;
        break;
      default:
        event.name = KeyName::Other;
        break;
    }
  }
  return event;
}

UINT MouseMessageOf(const QMouseEvent& mouse) {
  if (mouse.type() == QEvent::MouseMove) return WM_MOUSEMOVE;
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

// The dialog on whose window, or on one of whose widgets, Qt is delivering an
// event; nullptr for any other window, a message box included.
DialogWidget* DialogReceiving(QObject* receiver) {
  QWidget* window = nullptr;
  if (receiver->isWidgetType()) {
    window = static_cast<QWidget*>(receiver)->window();
  } else if (receiver->isWindowType()) {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
      if (static_cast<QObject*>(topLevel->windowHandle()) == receiver) window = topLevel;
    }
  }
  const HWND dialog = WindowOf(window);
  return dialog != nullptr && dialog->kind == PlatformWindow::Kind::Dialog ? static_cast<DialogWidget*>(window)
                                                                           : nullptr;
}

// Takes every key and mouse button the user gives a dialog off its way to
// the widgets and posts it into the dialog manager's queue, behind what
// waits there, so that a key typed after Enter is handled after the command
// Enter gives.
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
    // of an input message being handed on are not new.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (dispatchingInput || !(key || event->spontaneous())) return false;
    DialogWidget* dialog = DialogReceiving(watched);
    if (dialog == nullptr) return false;
    // A key given to the dialog's window goes to whichever control has the
    // focus when its turn comes; one given to a widget, to that widget.
    const HWND widget = watched->isWidgetType() ? WindowOf(static_cast<QWidget*>(watched)) : nullptr;
    // Held before it is posted: the dialog manager may let it go at once.
    const InputToken token = nextToken++;
    held.try_emplace(token, watched, *event);
    if (key) {
      PostKey(dialog->Self(), widget != dialog->Self() ? widget : nullptr,
              KeyEventOf(static_cast<const QKeyEvent&>(*event)), token);
    } else {
      const auto& mouse = static_cast<const QMouseEvent&>(*event);
      HWND target = widget != nullptr ? widget : dialog->Self();
      if (watched->isWindowType()) {
        if (QWidget* under = dialog->childAt(mouse.position().toPoint())) {
          if (const HWND control = WindowOf(under)) target = control;
        }
      }
      PostMouse(target, MouseMessageOf(mouse), token);
    }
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

}  // namespace

void QueueDialogInput() {
  static InputQueue* queue = nullptr;
  if (queue == nullptr) {
    queue = new InputQueue(qApp);
    qApp->installEventFilter(queue);
  }
}

void WaitForDesktopInput(int milliseconds) {
  if (milliseconds == 0) {
    QCoreApplication::processEvents();
    return;
  }
  if (milliseconds > 0) {
    static QTimer* wakeUp = [] {
      auto* timer = new QTimer(qApp);
      timer->setSingleShot(true);
      return timer;
    }();
    wakeUp->start(milliseconds);
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DeliverInput(const MSG&, InputToken token) {
  const auto found = held.find(token);
  if (found == held.end()) return;
  const std::unique_ptr<QEvent> input = found->second.Event();
  const QPointer<QObject> receiver = found->second.Receiver();
  held.erase(found);
  if (receiver.isNull()) return;
  if (input->type() == QEvent::MouseButtonPress || input->type() == QEvent::MouseButtonDblClick) {
    GiveFocusForClick(receiver, static_cast<const QMouseEvent&>(*input));
  }
  if (!receiver.isNull()) {
    const bool outer = std::exchange(dispatchingInput, true);
    QCoreApplication::sendEvent(receiver, input.get());
    dispatchingInput = outer;
  }
}

void DeliverInputTo(InputToken token, QObject* receiver) {
  const auto found = held.find(token);
  if (found == held.end()) return;
  const std::unique_ptr<QEvent> input = found->second.Event();
  held.erase(found);
  if (receiver != nullptr) QCoreApplication::sendEvent(receiver, input.get());
}

void DiscardInput(InputToken token) { held.erase(token); }

ModalLoop::ModalLoop() : dispatching_(std::exchange(dispatchingInput, false)) {}
ModalLoop::~ModalLoop() { dispatchingInput = dispatching_; }
