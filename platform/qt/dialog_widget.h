#pragma once
// The dialog's window on Qt: its controls made from the template, its
// messages handed to the window procedure of its class.

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "accessible.h"
#include "platform/resources.h"
#include "platform/window_api.h"

class DialogWidget;

struct PlatformWindow {
  enum class Kind : std::uint8_t { Dialog, Edit, Button };
  Kind kind;
  int id;
  std::uint32_t style;
  QWidget* widget;
  DialogWidget* dialog;
};

// The dialog's window: its controls made from the template, its messages
// handed to the window procedure of its class (`procedure`), its controls'
// accessible names and descriptions taken from the program's `resources`.
class DialogWidget final : public QWidget {
 public:
  DialogWidget(const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass, WNDPROC procedure,
               const ProgramResources& resources);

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
    ++sending_;
    const LRESULT result = procedure_(&self_, message, wParam, lParam);
    if (--sending_ == 0) CollectToldLines();
    return result;
  }

  // An edit line's text was replaced. Written while a message is handled, it
  // is announced when the handling ends, once the focus is where the window
  // procedure put it; the lines written at start-up are not announced.
  void LineWritten(PlatformWindow* line) {
    if (sending_ == 0) return;
    const auto written = [line](const Told& told) { return told.line == line && told.copied.isNull(); };
    if (std::ranges::find_if(toldLines_, written) == toldLines_.end()) toldLines_.push_back(Told{line, {}});
  }

  // An edit line's `text` went to the clipboard: announced as a written line
  // is, "Copied" before the line's name and the text.
  void LineCopied(PlatformWindow* line, const QString& text) {
    if (sending_ > 0) toldLines_.push_back(Told{line, text});
  }

  void MarkDestroyed() { destroyed_ = true; }

  // A message box owned by the dialog opens. When the last of its boxes has
  // closed, the dialog becomes the active window again; that activation is
  // the return from the boxes, which gives the focus back where it was, not
  // to the window procedure. However many boxes one command shows, and
  // whenever the window manager delivers the activations they cause, none of
  // them counts as the user's while a box is open, and the one after the last
  // box is the return.
  void ModalBoxOpening(QWidget* box) {
    ++openBoxes_;
    openBox_ = box;
  }
  void ModalBoxClosed() {
    if (--openBoxes_ > 0) return;
    openBox_ = nullptr;
    returningFromBoxes_ = !isActiveWindow();
    if (returningFromBoxes_) activateWindow();
  }

  // Tab and Shift+Tab: the next or previous tab stop in template order from
  // the control that has the focus. An edit line reached so has its whole
  // text selected, as a dialog's edit lines do.
  void MoveFocus(bool forward);

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      const bool result = QWidget::event(event);
      if (openBoxes_ > 0) {
        ReturnToTheBox();
      } else {
        if (returningFromBoxes_) {
          returningFromBoxes_ = false;
        } else {
          Send(WM_SETFOCUS, 0, 0);
        }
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
  PlatformWindow MakeControl(const ControlTemplate& control, const ProgramResources& resources);

  // The dialog was made the active window while a message box it owns is
  // open, as a click on it does: the box comes to the front and takes the
  // keyboard again, so that Enter and Escape keep reaching it.
  void ReturnToTheBox();

  // Places every control from its rectangle in dialog units, with the base
  // units of the dialog's font: the desktop's user-interface font, at the
  // desktop's size and scale.
  void Layout();

  // The window shows the icon group's richest image, at the sizes title bars,
  // task bars and scaled screens ask for.
  void SetIcon(HICON icon);

  // The lines written or copied by the message just handled that do not hold
  // the focus, each with its name and new text ("Result 9", "Copied Result
  // 9"), wait to be announced. A line with the focus the screen reader reads
  // itself.
  void CollectToldLines();

  // Makes the waiting announcement unless the screen reader would cut it
  // off or miss it: until the input that asked for it is quiet, while a
  // message box is open, and until the dialog is active again after one.
  void AnnounceWhenHeard();

  const DialogTemplate& dialogTemplate_;
  WNDPROC procedure_;
  PlatformWindow self_;
  std::vector<PlatformWindow> controls_;
  bool destroyed_ = false;
  int openBoxes_ = 0;
  QPointer<QWidget> openBox_;  // the message box opened last
  bool returningFromBoxes_ = false;
  int sending_ = 0;  // messages being handled, nested ones included
  // What the message being handled did to edit lines: a written line, or a
  // copied text.
  struct Told {
    PlatformWindow* line;
    QString copied;  // null for a written line
  };
  std::vector<Told> toldLines_;
  Announcement* announcement_ = nullptr;
  QString pendingAnnouncement_;
  QTimer announcementTimer_;
};
