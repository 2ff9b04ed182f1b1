#pragma once
// The dialog's window on Qt: a top-level widget of the template's caption
// and style and the class's look, holding the controls the dialog manager
// asks for, and telling it what the window system does to the window.

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

#include "accessible.h"
#include "platform/dialog_manager/dialog_manager.h"

class DialogWidget final : public QWidget {
 public:
  DialogWidget(HWND self, const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass);
  ~DialogWidget() override;
  DialogWidget(const DialogWidget&) = delete;
  DialogWidget& operator=(const DialogWidget&) = delete;

  HWND Self() const { return self_; }
  Announcement* Notification() const { return announcement_; }

  // A control of the template, made at its rectangle with its accessible
  // texts and the shortcut that runs it.
  QWidget* MakeControl(HWND control, const ControlTemplate& controlTemplate, const ControlAccessibility* accessibility,
                       const Accelerator* shortcut);

  // The message box of the dialog that is open now, or nullptr.
  QWidget* OpenBox() const { return openBox_; }
  void SetOpenBox(QWidget* box) { openBox_ = box; }

 protected:
  // Every activation is the dialog manager's to answer, but one while a
  // message box of the dialog is open: the box comes to the front and takes
  // the keyboard again, as a click on the dialog asks, so that Enter and
  // Escape keep reaching it.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      const bool result = QWidget::event(event);
      if (openBox_ != nullptr) {
        ReturnToTheBox();
      } else {
        DialogActivated(self_);
      }
      return result;
    }
    return QWidget::event(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    DialogTookFocus(self_);
  }

  // Closing from the window manager is the dialog manager's to answer.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    DialogCloseRequested(self_);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) DialogFontChanged(self_);
  }

 private:
  void ReturnToTheBox();

  // The window shows the icon group's richest image, at the sizes title bars,
  // task bars and scaled screens ask for.
  void SetIcon(HICON icon);

  HWND self_;
  Announcement* announcement_ = nullptr;
  QPointer<QWidget> openBox_;
};
