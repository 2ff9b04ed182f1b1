#pragma once
// What a screen reader says of its own accord, without the focus moving: a
// notification of the dialog. Orca presents a notification the moment it is
// shown, with its name; a text written into a line that does not hold the
// focus it does not present at all. The notification is no widget: it is
// seen by assistive technology alone and takes no place among the controls.

#include <QObject>
#include <QPushButton>
#include <QString>
#include <functional>

#include "platform/resources.h"
#include "platform/window_api.h"

class Announcement final : public QObject {
 public:
  explicit Announcement(QObject* dialog) : QObject(dialog) {}

  const QString& Text() const { return text_; }
  bool Shown() const { return shown_; }

  // Shows the notification anew with `text`, so that it is presented even
  // when the text repeats the last one.
  void Announce(const QString& text);

 private:
  QString text_;
  bool shown_ = false;
};

// From now on tells the dialog manager of every key and mouse button that
// goes down or up, for the announcements that wait for input to be quiet. A
// screen reader silences its speech when a key or button goes down, and it
// may take the key after the program.
void TrackQuietInput();

// Gives a button its shortcut, which assistive technology reads as the key
// binding of the button's press action, as the accelerator a screen reader
// says with the button's name ("Ratio push button Alt+R").
void GiveAccessibleShortcut(QPushButton* button, const Accelerator& shortcut);

// From now on assistive technology sees a window `isDialog` answers for as a
// frame named by its caption, every edit line with its text as one run, a
// button given a shortcut with its key binding, and every Announcement as a
// notification.
void PresentToAssistiveTechnology(std::function<bool(const QObject*)> isDialog);
