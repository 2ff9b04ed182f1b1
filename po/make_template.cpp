// Writes resources.pot, the part of the translators' template that holds
// every text of the calculator window, from the resource tables themselves:
// the captions of the dialog and its buttons, the accessible names and
// descriptions, the alerts, Help and About, the words the platform adds
// to announcements and descriptions, and the web page's own words.
//
//   qorcalc_make_template <resources.pot>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/languages.h"
#include "platform/web/page_texts.h"
#include "resources/calculator_resources.h"
#include "resources/window_texts.h"
#include "text/template_entries.h"

namespace {

// The context and the English text are views, so the tables they point into have to outlive the
// list. The note is a string of its own because ButtonNote builds some notes at run time.
struct Entry {
  std::string_view context;
  std::string_view english;
  std::string note;
};

// Context and English text together are the key of a gettext entry, and a key may stand only once
// in a template. A repeat is dropped and the first note stays: the five memory lines share one
// description, which makes one entry. An empty text makes none.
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
  // Needs a caption of at least one character, as front() and back() are undefined on an empty
  // view. A caption such as "  Yard >" gets the extra sentence.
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
  // The order of these loops is the order of the entries in the template, and it decides whose
  // note is kept when a key repeats.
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
  for (const ResourceText& text : kPageTexts) Add(entries, text.context, text.english, std::string(text.note));

  // Binary mode keeps a line end as one byte on Windows too.
  std::ofstream out(argv[1], std::ios::binary);
  WriteTemplateHeader(out,
                      "# The texts of the calculator window.\n"
                      "# The template is made by the build from the calculator's resources;\n"
                      "# scripts/update_po.sh merges it into each catalogue (docs/translating.md).\n");
  for (const Entry& entry : entries) WriteTemplateEntry(out, entry.context, entry.english, entry.note);
  // Closing first flushes what is still buffered, so the test below also catches a late failure
  // such as a full disk. A failed open shows there too, since the stream stays in its failed
  // state.
  out.close();
  if (!out) {
    std::cerr << "qorcalc_make_template: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
