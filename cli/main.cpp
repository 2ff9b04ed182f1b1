// qorcalc-cli: the calculator's commands on input lines given as arguments or
// read from standard input.

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_texts.h"
#include "cli/line_reader.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/standard_streams.h"

namespace {

constexpr int kExitAlert = 1;
constexpr int kExitTrouble = 2;
constexpr std::size_t kReadBufferBytes = std::size_t{1} << 20;

// Runs the session over standard input; false on a read error.
bool RunStandardInput(CliSession& session, Outputs& outputs) {
  LineReader reader(kStandardInput, kReadBufferBytes);
  // Before waiting for more input, everything so far is written out, so that
  // a person typing lines sees each answer at once.
  reader.SetBeforeRead([&outputs] { outputs.Flush(); });
  RunLines(session, reader, outputs);
  if (reader.error() != 0) {
    outputs.Err() += std::string("qorcalc-cli: cannot read standard input: ") + std::strerror(reader.error()) + "\n";
    return false;
  }
  return true;
}

// What the run's outputs say at its end: a failed write of standard output
// is reported on standard error; a failed write of standard error has no
// place left to be reported (standard output holds results only).
bool OutputsWritten(Outputs& outputs) {
  outputs.Flush();
  if (outputs.outError() != 0) {
    outputs.Err() += std::string("qorcalc-cli: cannot write standard output: ") + std::strerror(outputs.outError()) +
                     "\n";
    outputs.Flush();
    return false;
  }
  return outputs.errError() == 0;
}

int Run(const std::vector<std::string_view>& words) {
  // --help and the mistakes in the options speak the user's language; the
  // rest is data for scripts, in English.
  const LanguageTexts* language = ChooseCliLanguage(UserLanguages());
  const CliArguments arguments = ParseCliArguments(words, language);
  Outputs outputs;
  switch (arguments.action) {
    case CliArguments::Action::Help:
      outputs.Out() += CliUsage(language);
      return OutputsWritten(outputs) ? 0 : kExitTrouble;
    case CliArguments::Action::Version:
      outputs.Out() += "qorcalc-cli " QORCALC_VERSION "\n";
      return OutputsWritten(outputs) ? 0 : kExitTrouble;
    case CliArguments::Action::UsageError:
      outputs.Err() += "qorcalc-cli: " + arguments.error + "\n" + CliTryHelp(language) + "\n";
      OutputsWritten(outputs);
      return kExitTrouble;
    case CliArguments::Action::Run:
      break;
  }

  bool inputRead = true;
  CliSession session(*arguments.command, arguments.json, outputs);
  if (arguments.hasLine) {
    session.SetNumberedLines(false);
    session.RunLine(arguments.line);
  } else {
    inputRead = RunStandardInput(session, outputs);
  }
  if (!OutputsWritten(outputs) || !inputRead || session.anyRefused()) return kExitTrouble;
  return session.anyAlert() ? kExitAlert : 0;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  try {
    const std::vector<std::string> argumentWords = ArgumentWords(argc, argv);
    return Run(std::vector<std::string_view>(argumentWords.begin(), argumentWords.end()));
  } catch (const std::bad_alloc&) {
    // Nothing more can be had from the heap: the message is written as it
    // stands, and the results so far have been written by then.
    static constexpr std::string_view kMessage = "qorcalc-cli: out of memory\n";
    const std::ptrdiff_t written = WriteStream(kStandardError, kMessage.data(), kMessage.size());
    static_cast<void>(written);
    return kExitTrouble;
  }
}
