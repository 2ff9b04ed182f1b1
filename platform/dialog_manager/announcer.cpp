#include "announcer.h"

#include "platform/languages.h"
#include "platform/window_api.h"

#include <algorithm>
#include <utility>

void Announcer::LineWritten(const void* line) {
  if (handling_ == 0) return;
  // A line written twice by one message is told once, with its last text.
  // std::any_of: the WebAssembly build's C++ library has no std::ranges::any_of.
  const auto sameLine = [line](const Noted& n) { return n.change == Change::Written && n.line == line; };
  if (std::any_of(noted_.begin(), noted_.end(), sameLine)) return;
  noted_.push_back(Noted{line, Change::Written, {}});
}

void Announcer::LineCopied(const void* line, std::string text) {
  if (handling_ > 0) noted_.push_back(Noted{line, Change::Copied, std::move(text)});
}

void Announcer::LineRewrittenInPlace(const void* line, std::string text) {
  if (text.empty()) return;
  if (handling_ == 0) {
    pending_ = std::move(text);
    return;
  }
  // Rewritten again by the same message: its last text is told.
  for (Noted& entry : noted_) {
    if (entry.change == Change::RewrittenInPlace && entry.line == line) {
      entry.text = std::move(text);
      return;
    }
  }
  noted_.push_back(Noted{line, Change::RewrittenInPlace, std::move(text)});
}

bool Announcer::MessageEnds(const DescribeLine& describe) {
  if (handling_ > 0 && --handling_ > 0) return Waiting();
  std::vector<Noted> noted;
  noted.swap(noted_);
  std::string text;
  for (const Noted& entry : noted) {
    const LineState line = describe(entry.line);
    // A line rewritten in place is told only while it holds the focus (it is
    // told as written otherwise); any other line only while it does not.
    if (line.holdsFocus != (entry.change == Change::RewrittenInPlace)) continue;
    if (!text.empty()) text += ProgramText(kAnnouncementJoin);
    switch (entry.change) {
      case Change::Written: {
        const std::string_view values[] = {line.name, line.text};
        text += ProgramText(kAnnouncedLine, values);
        break;
      }
      case Change::Copied: {
        const std::string_view values[] = {line.name, entry.text};
        text += ProgramText(kAnnouncedCopy, values);
        break;
      }
      case Change::RewrittenInPlace:
        text += entry.text;
        break;
    }
  }
  if (!text.empty()) pending_ = std::move(text);
  return Waiting();
}

std::string Announcer::TakeDue(std::chrono::milliseconds sinceInput, bool boxOpen) {
  if (pending_.empty() || boxOpen || sinceInput < kQuietTime) return {};
  return std::exchange(pending_, std::string());
}
