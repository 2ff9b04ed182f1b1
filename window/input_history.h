#pragma once
// The earlier lines of the input line, brought back with Up and Down as a
// shell brings back its commands: the lines on which a calculation command
// ran since the calculator started, most recent first. Kept in memory only,
// in storage of fixed size, like the rest of the window's state.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/scanned_input.h"
#include "platform/window_api.h"

class InputHistory {
 public:
  // The most lines kept; the oldest goes when one more comes.
  static constexpr int kLinesKept = 100;

  // A calculation command ran on the line, whether or not it could be
  // scanned. An empty line and one that repeats the most recent are not
  // kept again. The next Up starts again from the most recent line.
  void Remember(std::string_view line);

  // The next Up starts again from the most recent line (after "Clear").
  void StartOver();

  // Up, with `shown` in the input line: the line before the one shown, or
  // nothing when there is none. The first Up keeps `shown` as the line being
  // typed, and passes over the most recent line when it is the one shown
  // (as after "="), so that Up always brings a line the user does not see.
  std::optional<std::string_view> Older(std::string_view shown);

  // Down: the line after the one shown; past the most recent, the line that
  // was being typed before the first Up; nothing when that one is shown. A
  // recalled line the user changed is left as it was kept.
  std::optional<std::string_view> Newer();

  // How many lines are kept, and the one `age` steps back (0: the most
  // recent).
  int Count() const { return count_; }
  std::string_view Line(int age) const;

 private:
  struct StoredLine {
    std::array<char, kLineBufferBytes> bytes{};
    std::size_t length = 0;
    void Keep(std::string_view text);
    std::string_view Text() const { return {bytes.data(), length}; }
  };

  std::array<StoredLine, kLinesKept> lines_{};  // a ring: newest_ is the most recent
  int newest_ = -1;
  int count_ = 0;
  StoredLine typed_;   // the line being typed when the first Up came
  int position_ = -1;  // the age of the line shown; -1: the line being typed
};

// The calculator's one history, for the whole run ("Clear" keeps it).
extern InputHistory inputHistory;

// Keeps the input line of the dialog in the history, as a calculation
// command is about to run on it.
void RememberInputLine(HWND dialog, InputHistory& history);

// Up or Down pressed in the input line: shows the line the history brings
// back, as the line's whole new text with the caret at its end, and answers
// true (the key goes no further). Any other message, or a key in another
// control, is left alone (false): the memory lines keep what their
// desktop's edit lines do with Up and Down. The keys it takes are the
// calculator's loop keys of its resources (kCalculatorLoopKeys), which tell
// a desktop that must decide at once (the page) to hand them over.
bool RecallInputLine(HWND dialog, InputHistory& history, const MSG& message);
