#pragma once
// What a dialog tells assistive technology of its own accord, and when: the
// edit lines that a message to the dialog wrote or copied, and that do not
// hold the focus (a screen reader reads the focused line itself), each as
// "<name> <text>" ("Result 9", "Copied Result 9"), joined by ", ". Lines
// written while no message is handled, as at start-up, are not told. The
// announcement waits until the user's keys and mouse buttons have been quiet
// for kQuietTime (a screen reader silences its speech when one goes down)
// and while a message box is open. Its words are in the program's language. Each desktop only delivers the text.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Announcer {
 public:
  // How long input must have been quiet before an announcement is made.
  static constexpr std::chrono::milliseconds kQuietTime{150};
  // How often a desktop asks again while an announcement waits.
  static constexpr std::chrono::milliseconds kAskAgain{50};

  // What the desktop says of a line when the handling ends.
  struct LineState {
    bool holdsFocus = false;
    std::string name;  // the line's accessible name
    std::string text;  // its whole text, UTF-8
  };
  using DescribeLine = std::function<LineState(const void* line)>;

  // A message to the dialog begins, or ends, being handled; nested ones
  // count. When the outermost ends, what it wrote becomes the waiting
  // announcement (replacing any earlier one). Returns whether one waits.
  void MessageBegins() { ++handling_; }
  bool MessageEnds(const DescribeLine& describe);

  // A line's text was replaced, or `text` copied from it, by the message
  // being handled. Outside a message nothing is noted.
  void LineWritten(const void* line);
  void LineCopied(const void* line, std::string text);

  // The announcement to make now, taken from the waiting one; "" while none
  // waits, input is not yet quiet, or a message box is open.
  std::string TakeDue(std::chrono::milliseconds sinceInput, bool boxOpen);

  bool Waiting() const { return !pending_.empty(); }
  void Forget() {
    noted_.clear();
    pending_.clear();
  }

 private:
  struct Noted {
    const void* line;
    bool copied;
    std::string text;  // what was copied
  };
  int handling_ = 0;
  std::vector<Noted> noted_;
  std::string pending_;
};
