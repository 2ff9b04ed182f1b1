#include "message_queue.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <deque>

#include "dialog_widget.h"
#include "platform/qt/qt_window.h"

namespace {

// The program's message queue, and the quit message waiting behind it.
std::deque<MSG> messages;
bool quitPosted = false;
int quitCode = 0;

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

}  // namespace

void WatchDialogKeys() {
  static DialogKeyFilter* filter = nullptr;
  if (filter == nullptr) {
    filter = new DialogKeyFilter(qApp);
    qApp->installEventFilter(filter);
  }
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
