#pragma once
// What the window tests share: the calculator opened as the program opens
// it, its controls as widgets, keys and clicks delivered through the message
// loop, and every message box seen and closed.

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qt_window.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"

namespace calculator_test {

inline QWidget* Control(HWND dialog, int id) { return WidgetOf(GetDlgItem(dialog, id)); }
inline QLineEdit* Line(HWND dialog, int id) { return qobject_cast<QLineEdit*>(Control(dialog, id)); }
inline QPushButton* Button(HWND dialog, int id) {
  return qobject_cast<QPushButton*>(Control(dialog, id));
}
inline QString LineText(HWND dialog, int id) {
  QLineEdit* line = Line(dialog, id);
  return line != nullptr ? line->text() : QStringLiteral("<no line>");
}

// The control with the keyboard focus, as an identifier: 0 for the dialog
// itself, -1 when the focus is elsewhere.
inline int FocusId(HWND dialog) {
  const HWND focus = WindowOf(QApplication::focusWidget());
  if (focus == nullptr) return -1;
  if (focus == dialog) return 0;
  for (int id = 1; id <= 1008; ++id) {
    if (GetDlgItem(dialog, id) == focus) return id;
  }
  return -1;
}

// Opens the calculator as WinMain does before its loop, in the first shipped
// language of the preferences (English without any), and waits until the
// window manager has made it the active window.
inline HWND OpenActiveCalculator(std::span<const std::string> preferences = {}) {
  UseProgramResources(kCalculatorResources, preferences);
  const HWND dialog = OpenCalculator(nullptr, nullptr, SW_SHOWNORMAL);
  if (QWidget* widget = WidgetOf(dialog)) {
    widget->activateWindow();
    if (!QTest::qWaitForWindowActive(widget)) qWarning("the calculator did not become active");
  }
  return dialog;
}

// Handles the messages waiting in the queue as the program's message loop
// does (HandleMessage), and returns once the queue is empty. A quit message
// found there is left for the loop it was meant for.
inline void HandleQueuedMessages(HWND dialog) {
  const HACCEL shortcuts = LoadAccelerators(nullptr, "QORCALC");
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    HandleMessage(dialog, shortcuts, message);
  }
}

// The dialog of one of its controls.
inline HWND DialogOf(QWidget* control) { return WindowOf(control->window()); }

// Presses a key on a widget of the dialog, as the user does: the key goes
// through the message loop, a dialog key to IsDialogMessage, any other key on
// to the widget.
inline void PressKey(HWND dialog, QWidget* widget, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, key, modifiers);
  HandleQueuedMessages(dialog);
}

// Types a text into an edit line, the focus put there first with a click.
inline void TypeInto(QLineEdit* line, const QString& text) {
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() - 2, line->height() / 2));
  HandleQueuedMessages(DialogOf(line));
  line->end(false);
  QTest::keyClicks(line, text);
  HandleQueuedMessages(DialogOf(line));
}

// Waits until the window manager has made the dialog the active window
// again, as after a message box.
inline void WaitUntilActive(HWND dialog) {
  if (!QTest::qWaitForWindowActive(WidgetOf(dialog))) qWarning("the calculator is not active");
}

// Clicks a button; the click goes through the message loop.
inline void Click(HWND dialog, int id) {
  QPushButton* button = Button(dialog, id);
  QVERIFY2(button != nullptr, "no such button");
  QTest::mouseClick(button, Qt::LeftButton);
  HandleQueuedMessages(dialog);
}

// Destroys the dialog and takes the quit message its end posts.
inline void CloseCalculator(HWND dialog) {
  if (WidgetOf(dialog) == nullptr) return;
  DestroyWindow(dialog);
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0)) {
  }
}

struct SeenAlert {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  bool operator==(const SeenAlert&) const = default;
};

// Watches for message boxes while it lives: each one is recorded and closed
// with the given key (Enter or Escape), as the user would; a box that does
// not close so is closed by force and recorded as such. No box is left open.
class AlertWatcher : public QObject {
 public:
  explicit AlertWatcher(Qt::Key closingKey = Qt::Key_Return, std::function<void()> whileShown = {})
      : closingKey_(closingKey), whileShown_(std::move(whileShown)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
    qApp->installEventFilter(this);
  }
  ~AlertWatcher() override {
    timer_.stop();
    qApp->removeEventFilter(this);
  }
  AlertWatcher(const AlertWatcher&) = delete;
  AlertWatcher& operator=(const AlertWatcher&) = delete;

  const std::vector<SeenAlert>& Seen() const { return seen_; }
  bool ClosedByForce() const { return closedByForce_; }
  // Whether a box handled by real input was never ready for its Enter.
  bool ByHandNotReady() const { return byHandNotReady_; }

  // While set, the boxes are left to real input: each is only counted as it
  // is shown (however briefly), and one that stays open for two seconds is
  // closed by force and counted as left open.
  void LeaveOpen(bool leave) {
    leaveOpen_ = leave;
    leftFor_.start();
  }
  int ShownLeftOpen() const { return shownLeftOpen_; }
  int LeftOpen() const { return leftOpen_; }

  // The next box is handled by real input instead: `meanwhile` runs once it
  // is the active window (or after two seconds); then, once `ready` says so
  // (or after two seconds more),
  // `pressEnter` gives the real Enter key, and the box must close within two
  // seconds more.
  void ByHandNext(std::function<void()> meanwhile, std::function<bool()> ready, std::function<void()> pressEnter) {
    meanwhile_ = std::move(meanwhile);
    ready_ = std::move(ready);
    pressEnter_ = std::move(pressEnter);
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (leaveOpen_ && event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
      ++shownLeftOpen_;
      leftBox_ = qobject_cast<QMessageBox*>(watched);
      leftFor_.restart();
    }
    return false;
  }

  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (leaveOpen_) {
      if (box == leftBox_ && leftFor_.hasExpired(kHandMilliseconds)) {
        ++leftOpen_;
        box->done(QMessageBox::Ok);
      }
      return;
    }
    if (box == current_) {
      if (handStep_ == HandStep::WaitingForTheBox && (box->isActiveWindow() || handTimer_.hasExpired(kHandMilliseconds))) {
        handStep_ = HandStep::WaitingToPress;
        handTimer_.restart();
        std::exchange(meanwhile_, {})();
        return;
      }
      if (handStep_ == HandStep::WaitingToPress && (ready_() || handTimer_.hasExpired(kHandMilliseconds))) {
        byHandNotReady_ |= !ready_();
        handStep_ = HandStep::Pressed;
        handTimer_.restart();
        pressEnter_();
        return;
      }
      if (handStep_ == HandStep::Pressed && !handTimer_.hasExpired(kHandMilliseconds)) return;
      if (handStep_ == HandStep::WaitingForTheBox || handStep_ == HandStep::WaitingToPress) return;
      // The key did not close it: close it anyway, and say so.
      closedByForce_ = true;
      box->done(QMessageBox::Ok);
      return;
    }
    current_ = box;
    seen_.push_back(SeenAlert{box->windowTitle(), box->text(), box->icon()});
    if (whileShown_) whileShown_();
    if (meanwhile_) {
      handStep_ = HandStep::WaitingForTheBox;
      handTimer_.start();
      return;
    }
    handStep_ = HandStep::None;
    QTest::keyClick(box, closingKey_);
  }

  enum class HandStep : std::uint8_t { None, WaitingForTheBox, WaitingToPress, Pressed };
  static constexpr int kHandMilliseconds = 2000;

  Qt::Key closingKey_;
  std::function<void()> whileShown_;
  QTimer timer_;
  QPointer<QMessageBox> current_;
  std::vector<SeenAlert> seen_;
  bool closedByForce_ = false;
  bool byHandNotReady_ = false;
  std::function<void()> meanwhile_;
  std::function<bool()> ready_;
  std::function<void()> pressEnter_;
  HandStep handStep_ = HandStep::None;
  QElapsedTimer handTimer_;
  bool leaveOpen_ = false;
  int shownLeftOpen_ = 0;
  int leftOpen_ = 0;
  QPointer<QMessageBox> leftBox_;
  QElapsedTimer leftFor_;
};

inline SeenAlert Warning(const char* caption, const char* text) {
  return SeenAlert{QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Warning};
}

}  // namespace calculator_test

// QCOMPARE prints the alerts that differ.
namespace QTest {
template <>
inline char* toString(const std::vector<calculator_test::SeenAlert>& alerts) {
  QString text = QStringLiteral("[");
  for (const auto& alert : alerts) {
    text += QStringLiteral("{%1 | %2 | icon %3} ").arg(alert.caption, alert.text).arg(int(alert.icon));
  }
  return qstrdup((text + QStringLiteral("]")).toUtf8().constData());
}
}  // namespace QTest
