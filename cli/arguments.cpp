/*
 * Turns the words of the command line into one record of what to do, and writes the help and error
 * texts. A single pass from left to right sorts words into options and parts of the input line,
 * and ends early at a request for help or version or at the first mistake. The default command,
 * the name lookup and the printed lists of names come from the same command table.
 */
#include "cli/arguments.h"

#include <cctype>

namespace {

// The length test comes first, so an empty word or a lone "-" never reaches word[1]. The cast is
// needed because isalpha is undefined for a negative char, which a byte of 0x80 or above can be.
bool IsOption(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  return word[1] == '-' || std::isalpha(static_cast<unsigned char>(word[1])) != 0;
}

// Starts from a fresh record, so whatever earlier words set is dropped and command stays null:
// look at action before following that pointer.
CliArguments UsageError(std::string message) {
  CliArguments arguments;
  arguments.action = CliArguments::Action::UsageError;
  arguments.error = std::move(message);
  return arguments;
}

}  // namespace

std::string CliCommandNames() {
  std::string names;
  for (const CommandEntry& command : CalculationCommands()) {
    if (!names.empty()) names += ", ";
    names += command.name;
  }
  return names;
}

CliArguments ParseCliArguments(const std::vector<std::string_view>& words) {
  CliArguments arguments;
  arguments.command = &CalculationCommands().front();  // "="
  const auto addLineWord = [&](std::string_view word) {
    // Tests hasLine, not whether the text is empty, so an empty first word still gets its
    // separator: "" and "5" give " 5".
    if (arguments.hasLine) arguments.line += ' ';
    arguments.line += word;
    arguments.hasLine = true;
  };
  const auto setCommand = [&](std::string_view name) {
    // A failed lookup stores null, so callers must return an error at once. When several commands
    // are given, the last one stands.
    arguments.command = FindCalculationCommandNamed(name);
    return arguments.command != nullptr;
  };
  const auto unknownCommand = [](std::string_view name) {
    return UsageError("unknown command '" + std::string(name) + "'; the commands are: " + CliCommandNames());
  };

  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (optionsEnded || !IsOption(word)) {
      addLineWord(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--json") {
      arguments.json = true;
    } else if (word == "--help" || word == "-h") {
      arguments.action = CliArguments::Action::Help;
      return arguments;
    } else if (word == "--version") {
      arguments.action = CliArguments::Action::Version;
      return arguments;
    } else if (word == "-c" || word == "--command") {
      if (i + 1 == words.size()) return UsageError("option '" + std::string(word) + "' needs a command name");
      // Takes the next word as the name whatever it looks like: "-c --json" looks up "--json". The
      // increment also keeps the loop from reading the name again as a LINE word.
      if (!setCommand(words[++i])) return unknownCommand(words[i]);
    } else if (word.starts_with("--command=")) {
      const std::string_view name = word.substr(10);
      if (!setCommand(name)) return unknownCommand(name);
    } else if (word.starts_with("-c")) {
      const std::string_view name = word.substr(2);
      if (!setCommand(name)) return unknownCommand(name);
    } else if (const std::string_view name = word.substr(0, word.find('='));
               name.size() < word.size() && (name == "--json" || name == "--help" || name == "--version")) {
      // Without a '=' the name is the whole word, the size test fails and the word counts as
      // unknown below. "--json=1" gives "--json", 6 characters of 8, and ends here.
      return UsageError("option '" + std::string(name) + "' takes no value");
    } else {
      return UsageError("unknown option '" + std::string(word) +
                        "' (put '--' before a LINE word that begins with '-')");
    }
  }
  return arguments;
}

std::string CliUsage() {
  std::string usage =
      "Usage: qorcalc-cli [--json] [-c COMMAND | --command COMMAND] [LINE...]\n"
      "Runs one of the calculator's commands on input lines, as its window does.\n"
      "\n"
      "With LINE words, joins them by single spaces into one input line and runs\n"
      "COMMAND on it once. Without them, runs COMMAND on each line of standard\n"
      "input in turn, keeping the result line and the last result from one line\n"
      "to the next; the calculator starts as after \"Clear\".\n"
      "\n"
      "Options:\n"
      "  -c, --command COMMAND  the command to run (default: equals)\n"
      "      --json             one JSON object per input line on standard output:\n"
      "                         {\"input\", \"command\", \"alerts\", \"result\"}\n"
      "  -h, --help             show this help and exit\n"
      "      --version          show the version and exit\n"
      "      --                 end the options: every later word is a LINE word\n"
      "A word such as \"-4\", \"-.5\" or \"-\" is a LINE word, not an option.\n"
      "\n"
      "Commands:\n";
  for (const CommandEntry& command : CalculationCommands()) {
    std::string name = "  " + std::string(command.name);
    // Two spaces and a name of six letters make 8 characters, so 9 more are added. A name above 15
    // characters would be cut.
    name.resize(17, ' ');
    usage += name;
    usage += command.summary;
    usage += '\n';
  }
  usage +=
      "\n"
      "Each input line gives one line on standard output: the new text of the\n"
      "result line, or an empty line when the command left the result line as it\n"
      "was. Each alert goes to standard error as \"Caption: text\". A line of more\n"
      "than 149 characters is not computed.\n"
      "\n"
      "Exit status: 0 when no alert was shown, 1 when any was, 2 on a usage error,\n"
      "a line of more than 149 characters, a failed read or write, or too little\n"
      "memory.\n";
  return usage;
}
