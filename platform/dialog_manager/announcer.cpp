/*
 * Gathers the lines that a message writes or copies, and turns them into one pending text when the
 * outermost MessageEnds runs; TakeDue then hands that text out once. A line's pointer is only a
 * key here, compared and given back to `describe`.
 */
#include "announcer.h"

#include "platform/languages.h"
#include "platform/window_api.h"

#include <algorithm>
#include <utility>

void Announcer::LineWritten(const void* line) {
  if (handling_ == 0) return;
  // A line written twice by one message is told once, with its last text.
  // std::any_of: the WebAssembly build's C++ library has no std::ranges::any_of.
  const auto sameLine = [line](const Noted& n) { return !n.copied && n.line == line; };
  if (std::any_of(noted_.begin(), noted_.end(), sameLine)) return;
  noted_.push_back(Noted{line, false, {}});
}

void Announcer::LineCopied(const void* line, std::string text) {
  if (handling_ > 0) noted_.push_back(Noted{line, true, std::move(text)});
}

bool Announcer::MessageEnds(const DescribeLine& describe) {
  // An end without a begin leaves the count at 0 and finds no notes.
  if (handling_ > 0 && --handling_ > 0) return Waiting();
  std::vector<Noted> noted;
  noted.swap(noted_);
  std::string text;
  for (const Noted& entry : noted) {
    const LineState line = describe(entry.line);
    if (line.holdsFocus) continue;
    if (!text.empty()) text += ProgramText(kAnnouncementJoin);
    const std::string_view values[] = {line.name, entry.copied ? entry.text : line.text};
    text += ProgramText(entry.copied ? kAnnouncedCopy : kAnnouncedLine, values);
  }
  // When every noted line holds the focus, the text is empty and an earlier announcement keeps
  // waiting.
  if (!text.empty()) pending_ = std::move(text);
  return Waiting();
}

std::string Announcer::TakeDue(std::chrono::milliseconds sinceInput, bool boxOpen) {
  if (pending_.empty() || boxOpen || sinceInput < kQuietTime) return {};
  return std::exchange(pending_, std::string());
}
