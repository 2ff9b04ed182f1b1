/*
 * Turns the words after the program name into one CliArguments, and builds the texts of --help and
 * of usage errors in the chosen language. The words are read once, left to right, and the first
 * help, version or mistake returns without looking at the rest. A mistake gives a fresh
 * CliArguments, so options and LINE words read before it are dropped.
 */
#include "cli/arguments.h"

#include <array>
#include <cctype>

#include "cli/cli_texts.h"

namespace {

bool IsOption(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  // isalpha is undefined for a negative char, so the cast is needed for bytes of 0x80 and above.
  return word[1] == '-' || std::isalpha(static_cast<unsigned char>(word[1])) != 0;
}

// A mistake in the options, in the language's words, with the option or
// name it is about.
CliArguments UsageError(const LanguageTexts* language, const ResourceText& text,
                        std::span<const std::string_view> values) {
  CliArguments arguments;
  arguments.action = CliArguments::Action::UsageError;
  arguments.error = FillText(TranslateText(language, text.context, text.english), values);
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

CliArguments ParseCliArguments(const std::vector<std::string_view>& words, const LanguageTexts* language) {
  CliArguments arguments;
  arguments.command = &CalculationCommands().front();  // "="
  const auto addLineWord = [&](std::string_view word) {
    // hasLine and not the text decides on the space, so an empty first word counts: "" and "2"
    // give " 2".
    if (arguments.hasLine) arguments.line += ' ';
    arguments.line += word;
    arguments.hasLine = true;
  };
  const auto setCommand = [&](std::string_view name) {
    arguments.command = FindCalculationCommandNamed(name);
    return arguments.command != nullptr;
  };
  const auto usageError = [language](const ResourceText& text, std::string_view value) {
    return UsageError(language, text, std::array{value});
  };
  const auto unknownCommand = [language](std::string_view name) {
    // Keeps the list alive while UsageError reads it through a string_view.
    const std::string names = CliCommandNames();
    return UsageError(language, kCliUnknownCommand, std::array{name, std::string_view(names)});
  };

  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // After the first "--" even another "--" is a LINE word.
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
      if (i + 1 == words.size()) return usageError(kCliNeedsCommandName, word);
      // The next word is taken as the name whatever it looks like: in "-c --json" the name is
      // "--json".
      if (!setCommand(words[++i])) return unknownCommand(words[i]);
    } else if (word.starts_with("--command=")) {
      const std::string_view name = word.substr(10);
      if (!setCommand(name)) return unknownCommand(name);
    } else if (word.starts_with("-c")) {
      const std::string_view name = word.substr(2);
      // Without a '=' the name is the whole word, and the size test fails. "--json=1" gives
      // "--json", 6 characters of 8, and is told that it takes no value; "--foo=1" goes on to the
      // unknown option.
      if (!setCommand(name)) return unknownCommand(name);
    } else if (const std::string_view name = word.substr(0, word.find('='));
               name.size() < word.size() && (name == "--json" || name == "--help" || name == "--version")) {
      return usageError(kCliTakesNoValue, name);
    } else {
      return usageError(kCliUnknownOption, word);
    }
  }
  return arguments;
}

std::string CliUsage(const LanguageTexts* language) {
  const auto text = [language](const ResourceText& english) {
    return TranslateText(language, english.context, english.english);
  };
  std::string usage(text(kCliUsageHead));
  for (const CommandEntry& command : CalculationCommands()) {
    std::string name = "  " + std::string(command.name);
    // Summaries start in column 18: "  equals" is 8 characters and gets 9 spaces. resize would
    // also cut a name of more than 15 characters.
    name.resize(17, ' ');
    usage += name;
    usage += TranslateText(language, kCliContext, command.summary);
    usage += '\n';
  }
  usage += text(kCliUsageTail);
  return usage;
}

std::string CliTryHelp(const LanguageTexts* language) {
  return std::string(TranslateText(language, kCliTryHelp.context, kCliTryHelp.english));
}
