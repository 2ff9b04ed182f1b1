// The README's table of the window's keys says what the shortcut table
// "QORCALC" holds: each button by its caption and the keys that run it, no
// shortcut missing and none that the program does not have. Up and Down of
// the input line are no shortcut: the README gives them in a small table of
// their own after this one, which this test leaves alone.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window_api.h"
#include "resources/accelerators.h"
#include "resources/dialog_template.h"

namespace {

// A caption as the README writes it: its spaces run together (Markdown shows
// "F    >" and "F  >" alike) and trimmed.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// How a shortcut is written for the user: "Alt+Shift+N", "Alt+Delete", "F1".
std::string ShortcutText(const Accelerator& shortcut) {
  std::string text;
  if ((shortcut.modifiers & FCONTROL) != 0) text += "Ctrl+";
  if ((shortcut.modifiers & FALT) != 0) text += "Alt+";
  if ((shortcut.modifiers & FSHIFT) != 0) text += "Shift+";
  switch (shortcut.key) {
    case VK_RETURN: return text + "Enter";
    case VK_DELETE: return text + "Delete";
    case VK_F1: return text + "F1";
    default: return text + static_cast<char>(shortcut.key);
  }
}

// The button a shortcut runs, as the README names it: its caption in double
// quotes, and for the five rows of "S" and "R" buttons, which share their
// captions, the memory line's number counted from the top. A command that
// is no button (the copy of the result line) has no name here.
std::string ButtonName(int command) {
  const ControlTemplate* button = nullptr;
  for (const ControlTemplate& control : kCalculatorDialog.controls) {
    if (control.id == command) button = &control;
  }
  if (button == nullptr) return "";
  const std::string caption = Collapsed(button->caption);
  int row = 1;
  int sharing = 0;
  for (const ControlTemplate& control : kCalculatorDialog.controls) {
    if (Collapsed(control.caption) != caption) continue;
    ++sharing;
    if (control.y < button->y) ++row;
  }
  const std::string name = "\"" + caption + "\"";
  return sharing > 1 ? name + " of memory line " + std::to_string(row) : name;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(Trimmed(text.substr(start, at - start)));
  }
  parts.push_back(Trimmed(text.substr(start)));
  return parts;
}

// One cell pair of the README's table as the shortcuts it names: `"F  >" /
// "<  oC"` with `Alt+T / Alt+Shift+T` is two, `"R" of memory line 1 to 5`
// with `Alt+1 to Alt+5` five. Each name maps to its key.
void AddCells(const std::string& button, const std::string& keys, std::map<std::string, std::string>& table,
              std::vector<std::string>& problems) {
  if (button.empty() && keys.empty()) return;
  const std::string range = " to ";
  if (const auto at = button.find(" of memory line 1 to 5"); at != std::string::npos) {
    const std::vector<std::string> ends = Split(keys, range);
    if (ends.size() != 2 || ends[0].back() != '1' || ends[1].back() != '5' ||
        ends[0].substr(0, ends[0].size() - 1) != ends[1].substr(0, ends[1].size() - 1)) {
      problems.push_back("the keys \"" + keys + "\" of " + button + " are not a range from 1 to 5");
      return;
    }
    const std::string modifiers = ends[0].substr(0, ends[0].size() - 1);
    for (int row = 1; row <= 5; ++row) {
      table[button.substr(0, at) + " of memory line " + std::to_string(row)] = modifiers + std::to_string(row);
    }
    return;
  }
  const std::vector<std::string> names = Split(button, " / ");
  const std::vector<std::string> shortcuts = Split(keys, " / ");
  if (names.size() != shortcuts.size()) {
    problems.push_back("the row \"" + button + "\" names " + std::to_string(names.size()) + " buttons and " +
                       std::to_string(shortcuts.size()) + " keys");
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A name without quotes is a command that is no button.
    const std::string name = names[i].front() == '"' ? Collapsed(names[i]) : "";
    if (table.count(name) != 0) problems.push_back("the README names " + names[i] + " twice");
    table[name] = shortcuts[i];
  }
}

TEST(ReadmeKeys, TheTableIsTheProgramsShortcuts) {
  std::ifstream readme(QORCALC_README);
  ASSERT_TRUE(readme) << "cannot read " << QORCALC_README;
  std::map<std::string, std::string> table;
  std::vector<std::string> problems;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "| Button | Shortcut | Button | Shortcut |") {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|", 0) != 0) break;
    if (line.rfind("|---", 0) == 0) continue;
    const std::vector<std::string> cells = Split(line.substr(1, line.size() - 2), "|");
    ASSERT_EQ(cells.size(), 4u) << line;
    AddCells(cells[0], cells[1], table, problems);
    AddCells(cells[2], cells[3], table, problems);
  }
  ASSERT_TRUE(inTable) << "the README has no table of the keys";

  std::map<std::string, std::string> program;
  for (const Accelerator& shortcut : kCalculatorAccelerators.entries) {
    program[ButtonName(shortcut.command)] = ShortcutText(shortcut);
  }
  ASSERT_EQ(program.size(), kCalculatorAccelerators.entries.size()) << "one button with two shortcuts";

  for (const auto& [name, keys] : program) {
    const auto row = table.find(name);
    const std::string shown = name.empty() ? "the command that is no button" : name;
    if (row == table.end()) {
      problems.push_back("the README lacks " + shown + " (" + keys + ")");
    } else if (row->second != keys) {
      problems.push_back("the README gives " + shown + " as " + row->second + ", the program as " + keys);
    }
  }
  for (const auto& [name, keys] : table) {
    if (program.count(name) == 0) problems.push_back("the README lists " + name + " (" + keys + "), which has no shortcut");
  }
  std::ostringstream all;
  for (const std::string& problem : problems) all << problem << "\n";
  EXPECT_TRUE(problems.empty()) << all.str();
}

}  // namespace
