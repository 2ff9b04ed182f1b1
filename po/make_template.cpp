// Writes resources.pot, the part of the translators' template that holds
// every text of the calculator window, from the resource tables themselves:
// the captions of the dialog and its buttons, the accessible names and
// descriptions, the alerts, Help and About, and the words the platform adds
// to announcements and descriptions.
//
//   qorcalc_make_template <resources.pot>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/languages.h"
#include "resources/calculator_resources.h"
#include "resources/window_texts.h"

namespace {

struct Entry {
  std::string_view context;
  std::string_view english;
  std::string note;
};

// A PO string: the C escapes of the text, broken after each line feed.
std::string Quoted(std::string_view text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    switch (c) {
      case '\\':
        pieces.back() += "\\\\";
        break;
      case '"':
        pieces.back() += "\\\"";
        break;
      case '\t':
        pieces.back() += "\\t";
        break;
      case '\n':
        pieces.back() += "\\n";
        pieces.emplace_back();
        break;
      default:
        pieces.back() += c;
    }
  }
  if (pieces.back().empty() && pieces.size() > 1) pieces.pop_back();
  if (pieces.size() == 1) return "\"" + pieces.front() + "\"";
  std::string quoted = "\"\"";
  for (const std::string& piece : pieces) quoted += "\n\"" + piece + "\"";
  return quoted;
}

void Add(std::vector<Entry>& entries, std::string_view context, std::string_view english, std::string note) {
  if (english.empty()) return;
  for (const Entry& entry : entries) {
    if (entry.context == context && entry.english == english) return;
  }
  entries.push_back(Entry{context, english, std::move(note)});
}

std::string ButtonNote(const ControlTemplate& control) {
  std::string note = "A button's caption; the button is " + std::to_string(control.width) + " x " +
                     std::to_string(control.height) + " dialog units";
  const std::string_view caption = control.caption;
  if (caption.front() == ' ' || caption.back() == ' ' || caption.find('<') != std::string_view::npos ||
      caption.find('>') != std::string_view::npos) {
    note += ". The spaces and the arrow place the unit in the pair of buttons: keep them (see docs/translating.md)";
  }
  return note;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qorcalc_make_template <resources.pot>\n";
    return 2;
  }
  std::vector<Entry> entries;
  for (const DialogTemplate& dialog : kCalculatorResources.dialogs) {
    Add(entries, "window", dialog.caption, "The window's caption");
    for (const ControlTemplate& control : dialog.controls) {
      if (control.controlClass == ControlClass::Button) Add(entries, "button", control.caption, ButtonNote(control));
    }
  }
  for (const ControlAccessibility& control : kCalculatorResources.accessibility) {
    Add(entries, "accessible name", control.name,
        "What a screen reader calls the control; a button's name begins with its caption");
    Add(entries, "accessible description", control.description, "What a screen reader says the control does");
  }
  for (const ResourceText& text : kWindowTexts) Add(entries, text.context, text.english, std::string(text.note));
  for (const ResourceText& text : kPlatformTexts) Add(entries, text.context, text.english, std::string(text.note));

  std::ofstream out(argv[1], std::ios::binary);
  out << "# The texts of the calculator window.\n"
         "# The template is made by the build from the calculator's resources;\n"
         "# scripts/update_po.sh merges it into each catalogue (docs/translating.md).\n"
         "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Project-Id-Version: qorcalc\\n\"\n"
         "\"MIME-Version: 1.0\\n\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const Entry& entry : entries) {
    out << "\n";
    if (!entry.note.empty()) out << "#. " << entry.note << "\n";
    // A text that names a value holds "%s" for it, which every translation
    // keeps; a '%' that stands for itself is no placeholder.
    if (entry.english.find("%s") != std::string_view::npos) {
      out << "#, c-format\n";
    } else if (entry.english.find('%') != std::string_view::npos) {
      out << "#, no-c-format\n";
    }
    out << "msgctxt " << Quoted(entry.context) << "\n";
    out << "msgid " << Quoted(entry.english) << "\n";
    out << "msgstr \"\"\n";
  }
  out.close();
  if (!out) {
    std::cerr << "qorcalc_make_template: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
