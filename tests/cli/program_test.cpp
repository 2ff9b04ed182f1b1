// qorcalc-cli as a user runs it: arguments, standard input, what it writes to
// standard output and standard error, and its exit status.

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_texts.h"
#include "json_check.h"

#if !defined(_WIN32)
extern char** environ;
#endif

namespace {

using namespace std::string_literals;

// The program under test and what runs it: this build's own, or the ones the
// environment names, as the WebAssembly build does to run its qorcalc-cli
// under node from this test built for the machine.
std::string FromEnvironment(const char* name, const char* built) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : built;
}
const std::string kProgram = FromEnvironment("QORCALC_CLI_PROGRAM", QORCALC_CLI_PROGRAM);
const std::string kRunner = FromEnvironment("QORCALC_CLI_RUNNER", QORCALC_CLI_RUNNER);

struct Outcome {
  std::string out;
  std::string err;
  int status;
};

// A folder of this test process for the program's input and output files.
class Scratch {
 public:
  Scratch() {
#if defined(_WIN32)
    dir_ = ::testing::TempDir() + "qorcalc-cli-test-" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directory(dir_);
#else
    std::string pattern = ::testing::TempDir() + "qorcalc-cli-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
#endif
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Path(const char* name) const { return dir_ + name; }

 private:
  std::string dir_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Where the program's standard output and standard error go, other than to
// the files the test reads back; a standard stream closed; and a limit on
// its memory.
struct Setting {
  bool merged = false;            // standard error where standard output goes, as 2>&1
  std::string outPath, errPath;   // e.g. "/dev/full"
  int closed = -1;                // 0, 1 or 2: that stream closed, as <&- or >&-
  int devNull = -1;               // 0, 1 or 2: that stream /dev/null for reading and writing, as <>/dev/null
  long memoryKiB = 0;             // as `ulimit -v`
  // The variables that name the user's languages, as "LANG=de_DE.UTF-8"; the
  // program sees none of the test's own.
  std::vector<std::string> languageVariables;
};
Setting Merged() {
  Setting setting;
  setting.merged = true;
  return setting;
}
Setting OutTo(const std::string& path) {
  Setting setting;
  setting.outPath = path;
  return setting;
}
Setting ErrTo(const std::string& path) {
  Setting setting;
  setting.errPath = path;
  return setting;
}
Setting Closed(int stream) {
  Setting setting;
  setting.closed = stream;
  return setting;
}
Setting DevNull(int stream) {
  Setting setting;
  setting.devNull = stream;
  return setting;
}
Setting MemoryLimit(long kiB) {
  Setting setting;
  setting.memoryKiB = kiB;
  return setting;
}
Setting Languages(std::vector<std::string> variables) {
  Setting setting;
  setting.languageVariables = std::move(variables);
  return setting;
}

#if defined(_WIN32)
std::wstring Wide(const std::string& utf8) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  return wide;
}

// One word of a command line, quoted as the C run-time library splits it.
std::wstring Quoted(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The built program; a path of the build machine's own is seen from Wine
// through its drive Z:.
std::wstring ProgramPath() {
  std::wstring path = Wide(kProgram);
  if (!path.empty() && path[0] == L'/') {
    for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
    path = L"Z:" + path;
  }
  return path;
}

HANDLE Inherited(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(Wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs the built program with these arguments and this standard input. A
// Windows test has no full device, closes no stream, opens no stream on
// /dev/null, sets no memory limit and no language (the program takes the
// user's UI language, which Wine takes from the locale it runs in).
Outcome RunCli(const std::vector<std::string>& args, const std::string& input, const Setting& setting = {}) {
  if (!setting.outPath.empty() || !setting.errPath.empty() || setting.closed >= 0 || setting.devNull >= 0 ||
      setting.memoryKiB > 0 || !setting.languageVariables.empty()) {
    ADD_FAILURE() << "not on Windows";
    return {"", "", -1};
  }
  const bool merged = setting.merged;
  static Scratch scratch;
  const std::string in = scratch.Path("/in"), out = scratch.Path("/out"), err = scratch.Path("/err");
  std::ofstream(in, std::ios::binary | std::ios::trunc) << input;

  const HANDLE input_handle = Inherited(in, false), output = Inherited(out, true);
  const HANDLE error = merged ? output : Inherited(err, true);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_handle;
  startup.hStdOutput = output;
  startup.hStdError = error;
  const std::wstring program = ProgramPath();
  std::wstring commandLine = Quoted(program);
  for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  DWORD status = 0;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(input_handle);
  CloseHandle(output);
  if (!merged) CloseHandle(error);
  if (!started) return {"", "cannot start " + kProgram, -1};
  return {ReadFile(out), merged ? "" : ReadFile(err), static_cast<int>(status)};
}
#else
// Runs the built program with these arguments and this standard input.
Outcome RunCli(const std::vector<std::string>& args, const std::string& input, const Setting& setting = {}) {
  static Scratch scratch;
  const std::string in = scratch.Path("/in");
  const std::string out = setting.outPath.empty() ? scratch.Path("/out") : setting.outPath;
  const std::string err = setting.errPath.empty() ? scratch.Path("/err") : setting.errPath;
  std::ofstream(in, std::ios::binary | std::ios::trunc) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (setting.merged) {
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (setting.closed >= 0) posix_spawn_file_actions_addclose(&actions, setting.closed);
  if (setting.devNull >= 0) posix_spawn_file_actions_addopen(&actions, setting.devNull, "/dev/null", O_RDWR, 0);
  // A limit of memory is set by the shell, which then becomes the program.
  std::vector<std::string> words;
  if (setting.memoryKiB > 0) {
    words = {"/bin/sh", "-c", "ulimit -v " + std::to_string(setting.memoryKiB) + " && exec \"$0\" \"$@\""};
  }
  // A program built for another processor runs under its emulator, named
  // first (words separated by spaces) and looked up on the PATH.
  std::istringstream runner(kRunner);
  for (std::string word; runner >> word;) words.push_back(word);
  words.push_back(kProgram);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The test's environment without the variables of its languages, and the
  // setting's.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
    if (name != "LANGUAGE" && name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG") variables.push_back(*variable);
  }
  variables.insert(variables.end(), setting.languageVariables.begin(), setting.languageVariables.end());
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {"", "cannot start "s + argv[0], -1};
  int wait = 0;
  waitpid(pid, &wait, 0);
  const int status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  return {setting.outPath.empty() && setting.closed != 1 ? ReadFile(out) : "",
          setting.merged || !setting.errPath.empty() || setting.closed == 2 ? "" : ReadFile(err), status};
}
#endif

std::string Shown(const std::vector<std::string>& args, const std::string& input) {
  std::string shown;
  for (const std::string& arg : args) shown += "[" + arg + "] ";
  return shown + "stdin: " + ::testing::PrintToString(input);
}

struct Case {
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Outcome outcome = RunCli(c.args, c.input);
    EXPECT_EQ(outcome.out, c.out) << Shown(c.args, c.input);
    EXPECT_EQ(outcome.err, c.err) << Shown(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status) << Shown(c.args, c.input);
  }
}

const std::string kTwoNumbers =
    "Input Error: Input Format Error. There are two numbers not separated by a function on the input line.\n"
    "Functions:   + - / * (\n";
const std::string kDivideByZero = "Divide by Zero Error: Input line contains an invalid divide by '0'.\n";

std::string Invalid(const std::string& character) {
  return "Input Error: '" + character + "' is not a valid input character.\n";
}

// A sum of one-digit numbers with `characters` characters ("1+1+1...").
std::string Sum(std::size_t characters) {
  std::string line;
  for (std::size_t i = 0; i < characters; ++i) line += i % 2 == 0 ? '1' : '+';
  return line;
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string line;
  for (std::size_t i = 0; i < times; ++i) line += text;
  return line;
}

std::string TooLong(const std::string& which, std::size_t characters) {
  return "qorcalc-cli: " + which + " has " + std::to_string(characters) +
         " characters, more than the 149 of the input line; not computed\n";
}

const std::string kUsageTail = "Try 'qorcalc-cli --help'.\n";
const std::string kCommandNames =
    "equals, ratio, add, subtract, multiply, divide, mean, min, max, f-to-c, c-to-f, inch-to-cm, cm-to-inch, "
    "yard-to-metre, metre-to-yard, mile-to-km, km-to-mile, pound-to-kilo, kilo-to-pound";

TEST(Arguments, LineWordsAreJoinedIntoOneLineAndRunOnce) {
  ExpectCases({
      {{"5+4*(6-2)/4"}, "", "9\n", "", 0},
      {{"2+3*4"}, "", "20\n", "", 0},
      {{"-c", "add", "10", "-4", "2.5"}, "", "8.5\n", "", 0},
      {{"-cmin", "2", "-.5"}, "", "-0.5\n", "", 0},
      {{"--command", "f-to-c", "100"}, "", "37.777777778\n", "", 0},
      {{"--command=mile-to-km", "5", "100"}, "", "8.0467\n", "", 0},
      {{"-c", "ratio", "(1000", "=", "1)", "(1075=?)"}, "", "1.075\n", "", 0},
      // A lone "-" is a LINE word: "5 - 3" is an expression, "5 -3" two numbers.
      {{"5", "-", "3"}, "", "2\n", "", 0},
      {{"-c", "add", "5", "-3"}, "", "2\n", "", 0},
      {{"-(2+3)"}, "", "-5\n", "", 0},
      // Options may follow LINE words; after "--" everything is a LINE word.
      {{"2", "3", "-c", "multiply"}, "", "6\n", "", 0},
      {{"-c", "add", "--", "-c"}, "", "\n", Invalid("c"), 1},
      {{"--", "--help"}, "", "\n", Invalid("h") + Invalid("e") + Invalid("l") + Invalid("p"), 1},
      // An empty word is a line: "=" leaves the result line for it, "+"
      // writes 0.
      {{""}, "", "\n", "", 0},
      {{"-c", "add", ""}, "", "0\n", "", 0},
      // The standard input is not read when LINE words are given.
      {{"1+1"}, "7\n", "2\n", "", 0},
  });
}

TEST(Arguments, AlertsGoToStandardErrorAndMakeTheStatusOne) {
  ExpectCases({
      {{"5", "3"}, "", "5\n", kTwoNumbers, 1},
      {{"8/0+3"}, "", "0\n", kDivideByZero, 1},
      {{"2=3"}, "", "2\n", "Input Error: '=' is only valid input for the RATIO function.\n" + kTwoNumbers, 1},
      {{"-c", "divide", "5", "2", "0", "0"}, "", "0\n", kDivideByZero, 1},
      {{"-c", "ratio", "(1=2)(3=4)"}, "", "0\n", "Input Error: Input is not in correct ratio format: (N=N) (N=?)\n", 1},
      {{"-c", "ratio", "(1=0)(?=5)"}, "", "0\n", "Divide by Zero Error: Second value of ratio can't be Zero.\n", 1},
      // A failed scan leaves the result line as it was: its line of output
      // is empty.
      {{"2x3"}, "", "\n", Invalid("x"), 1},
      {{"-c", "add", "12345678901234567890"}, "", "\n",
       "Input Error: Input line contains a number with too many digits. The maximum size of any input number is 19 "
       "digits. Count a decimal point as a digit and count all numbers before and after the decimal point.\n",
       1},
  });
}

TEST(Arguments, AJoinedLineOfMoreThan149CharactersIsRefused) {
  std::vector<std::string> ones75(75, "1"), ones76(76, "1");
  ones75.insert(ones75.begin(), {"-c", "add"});
  ones76.insert(ones76.begin(), {"-c", "add"});
  ExpectCases({
      {{Sum(149)}, "", "75\n", "", 0},
      {{Sum(150)}, "", "\n", TooLong("the line", 150), 2},
      {ones75, "", "75\n", "", 0},  // 75 words and 74 spaces
      {ones76, "", "\n", TooLong("the line", 151), 2},
      {{Repeat("\xe2\x82\xac", 150)}, "", "\n", TooLong("the line", 150), 2},
  });
}

TEST(Arguments, UsageErrorsNameTheFaultAndMakeTheStatusTwo) {
  ExpectCases({
      {{"-c", "bogus", "1"}, "", "", "qorcalc-cli: unknown command 'bogus'; the commands are: " + kCommandNames + "\n" + kUsageTail, 2},
      {{"--command="}, "", "", "qorcalc-cli: unknown command ''; the commands are: " + kCommandNames + "\n" + kUsageTail, 2},
      {{"-c", "Add"}, "", "", "qorcalc-cli: unknown command 'Add'; the commands are: " + kCommandNames + "\n" + kUsageTail, 2},
      {{"1", "-c"}, "", "", "qorcalc-cli: option '-c' needs a command name\n" + kUsageTail, 2},
      {{"--command"}, "", "", "qorcalc-cli: option '--command' needs a command name\n" + kUsageTail, 2},
      {{"--frobnicate"}, "", "",
       "qorcalc-cli: unknown option '--frobnicate' (put '--' before a LINE word that begins with '-')\n" + kUsageTail, 2},
      {{"-x5"}, "", "", "qorcalc-cli: unknown option '-x5' (put '--' before a LINE word that begins with '-')\n" + kUsageTail, 2},
      {{"--json=yes", "1"}, "", "", "qorcalc-cli: option '--json' takes no value\n" + kUsageTail, 2},
  });
}

TEST(Arguments, HelpAndVersion) {
  EXPECT_EQ(RunCli({"--version"}, "").out, "qorcalc-cli 1.0.0\n");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"1", "--help", "-c", "bogus"}}) {
    const Outcome help = RunCli(args, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Usage: qorcalc-cli [--json] [-c COMMAND | --command COMMAND] [LINE...]\n"));
    for (const char* name : {"\n  equals ", "\n  ratio ", "\n  mean ", "\n  f-to-c ", "\n  kilo-to-pound "}) {
      EXPECT_NE(help.out.find(name), std::string::npos) << name;
    }
  }
  const Outcome version = RunCli({"--version", "--frobnicate"}, "");
  EXPECT_EQ(version.out, "qorcalc-cli 1.0.0\n");
  EXPECT_EQ(version.status, 0);
}

// --help and the mistakes in the options speak the user's language, chosen
// by gettext's rule from the environment, in the catalogue's words; what
// qorcalc-cli computes stays English on every stream. On Windows the
// language is the UI language, which the same check sees under Wine started
// in German (cli.languages_under_wine).
const LanguageTexts* German() {
  for (const LanguageTexts& language : kCliLanguages) {
    if (language.language == "de") return &language;
  }
  return nullptr;
}

void ExpectHelpAndMistakesIn(const LanguageTexts* language, const Setting& setting, const std::string& shown) {
  const Outcome help = RunCli({"--help"}, "", setting);
  EXPECT_EQ(help.out, CliUsage(language)) << shown;
  EXPECT_EQ(help.status, 0) << shown;
  const Outcome mistake = RunCli({"-c", "bogus"}, "", setting);
  EXPECT_EQ(mistake.err, "qorcalc-cli: " + ParseCliArguments({"-c", "bogus"}, language).error + "\n" +
                             CliTryHelp(language) + "\n")
      << shown;
  EXPECT_EQ(mistake.status, 2) << shown;
}

TEST(Languages, HelpAndOptionMistakesSpeakTheUsersLanguage) {
#if defined(_WIN32)
  GTEST_SKIP() << "the UI language is Wine's: cli.languages_under_wine";
#endif
  const LanguageTexts* german = German();
  if (german == nullptr) GTEST_SKIP() << "no German catalogue";
  // The catalogue's German differs from the English, so that the cases
  // below tell the two apart.
  ASSERT_NE(CliUsage(german), CliUsage());
  ASSERT_NE(CliTryHelp(german), CliTryHelp());
  struct LanguageCase {
    std::vector<std::string> variables;
    bool german;
  };
  for (const LanguageCase& c : std::vector<LanguageCase>{
           {{"LANG=de_DE.UTF-8"}, true},
           {{"LANG=de_AT.UTF-8"}, true},  // a region not shipped: the language's
           {{"LANG=de"}, true},
           {{"LC_MESSAGES=de_CH.UTF-8", "LANG=en_US.UTF-8"}, true},
           {{"LC_ALL=de_DE.UTF-8", "LANG=en_GB.UTF-8"}, true},
           {{"LANGUAGE=xx:de:fr", "LANG=en_US.UTF-8"}, true},  // the first shipped one of the list
           {{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"}, false},    // English asked for first
           {{"LANGUAGE=de", "LANG=C"}, false},                 // LANGUAGE counts only with a locale
           {{"LC_ALL=C", "LANG=de_DE.UTF-8"}, false},
           {{"LANG=ru_RU.UTF-8"}, false},  // not shipped: English
           {{}, false},
       }) {
    std::string shown;
    for (const std::string& variable : c.variables) shown += variable + " ";
    ExpectHelpAndMistakesIn(c.german ? german : nullptr, Languages(c.variables), shown);
  }
}

TEST(Languages, ResultsAlertsAndRefusalsStayEnglish) {
#if defined(_WIN32)
  GTEST_SKIP() << "the UI language is Wine's: cli.languages_under_wine";
#endif
  const Setting inGerman = Languages({"LANG=de_DE.UTF-8"});
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--json"}, {"-c", "ratio"}}) {
    const std::string input = "5+4*(6-2)/4\n1/0\n" + std::string(150, '1') + "\n2 3\n";
    const Outcome english = RunCli(args, input);
    const Outcome german = RunCli(args, input, inGerman);
    EXPECT_EQ(german.out, english.out) << Shown(args, input);
    EXPECT_EQ(german.err, english.err) << Shown(args, input);
    EXPECT_EQ(german.status, english.status) << Shown(args, input);
    // The alert and the refusal are there, in English.
    const std::string all = english.out + english.err;
    EXPECT_NE(all.find(" Error"), std::string::npos) << Shown(args, input);
    EXPECT_NE(all.find("not computed"), std::string::npos) << Shown(args, input);
  }
}

TEST(Languages, InTheLanguageWineRunsIn) {
  // Run by cli.languages_under_wine with QORCALC_CLI_LANGUAGE naming the
  // language of the locale Wine was started in.
  const char* expected = std::getenv("QORCALC_CLI_LANGUAGE");
  if (expected == nullptr) GTEST_SKIP() << "no QORCALC_CLI_LANGUAGE";
  const LanguageTexts* language = nullptr;
  for (const LanguageTexts& shipped : kCliLanguages) {
    if (shipped.language == expected) language = &shipped;
  }
  ASSERT_NE(language, nullptr) << expected;
  ASSERT_NE(CliUsage(language), CliUsage());
  ExpectHelpAndMistakesIn(language, {}, expected);
  const Outcome alert = RunCli({"1/0"}, "");
  EXPECT_EQ(alert.err, "Divide by Zero Error: Input line contains an invalid divide by '0'.\n");
}

TEST(StandardInput, EachLineRunsInTurnAndTheResultLineCarriesOver) {
  ExpectCases({
      {{}, "1+1\n2*3\n", "2\n6\n", "", 0},
      {{}, "", "", "", 0},
      // The line ending "\n", with a "\r" before it; a last line without one.
      {{}, "1+1\r\n2+2\n\n3+3", "2\n4\n\n6\n", "", 0},
      // A "\r" that ends no line is part of it, and not valid input.
      {{}, "1+1\r", "\n", Invalid("\xe2\x90\x8d"), 1},
      // Empty lines are lines: "=" leaves the result line on them, "+"
      // writes 0.
      {{}, "\n\n", "\n\n", "", 0},
      {{"-c", "add"}, "\n\n", "0\n0\n", "", 0},
      // Every write of the result line is printed, also of the text it shows
      // already; a failed scan writes nothing, and its line is empty.
      {{}, "0\n5\n5\n2x3\n\n5\n", "0\n5\n5\n\n\n5\n", Invalid("x"), 1},
      {{"-c", "ratio"}, "(3=4)(6=?)\n(1=2)(3=?\n(0=1)(5=?)\n",
       "8\n0\n0\n",
       "Input Error: Brackets Don't Match Error. One or more brackets are not matched on input line.\n"
       "Divide by Zero Error: First value of ratio can't be Zero.\n",
       1},
      {{"-c", "c-to-f"}, "37\n-40\n0 100\n", "98.6\n-40\n32\n", "", 0},
      // A NUL byte is part of the line, and an invalid character.
      {{}, "1\0"s "2\n3+3\n", "\n6\n", Invalid("\xe2\x90\x80"), 1},
      {{}, "\xff" "1\n", "\n", Invalid("\xef\xbf\xbd"), 1},
  });
}

TEST(StandardInput, ALineOfMoreThan149CharactersIsRefusedAndTheNextLinesGoOn) {
  const std::string euro = "\xe2\x82\xac";
  ExpectCases({
      {{"-c", "add"}, Sum(149) + "\n" + Sum(150) + "\n2 3\n", "75\n\n5\n", TooLong("line 2", 150), 2},
      {{}, "5 3\n" + Sum(151) + "\r\n", "5\n\n", kTwoNumbers + TooLong("line 2", 151), 2},
      // Lines far longer than the read buffer are counted, never cut: a cut
      // through a character or between "\r" and "\n" would count wrongly.
      {{}, Repeat("1", 3'000'000) + "\n7\n", "\n7\n", TooLong("line 1", 3'000'000), 2},
      {{}, Repeat(euro, 400'000) + "\n1\n", "\n1\n", TooLong("line 1", 400'000), 2},
      {{}, Repeat("1", 1'048'575) + "\r\n2\n", "\n2\n", TooLong("line 1", 1'048'575), 2},
      {{}, "1\n" + Repeat("2", 2'000'000), "1\n\n", TooLong("line 2", 2'000'000), 2},
  });
}

TEST(StandardInput, ResultsAndAlertsKeepTheirOrderWhenBothGoToOnePlace) {
  const Outcome outcome = RunCli({}, "1+1\n2x3\n5 3\n3+3\n", Merged());
  // The two-numbers alert is shown before its line's result is written; the
  // refused "2x3" has its empty line after its alert.
  EXPECT_EQ(outcome.out, "2\n" + Invalid("x") + "\n" + kTwoNumbers + "5\n6\n");
  EXPECT_EQ(outcome.status, 1);
}

TEST(StandardInput, EachInputLineGivesOneOutputLineSoThatAPipelineKeepsInStep) {
  // Line by line, whatever happens on a line: a result, an alert and no
  // result, an empty line, a refused line.
  ExpectCases({
      {{"-c", "f-to-c"}, "10\nabc\n20\n", "-12.222222222\n\n-6.666666667\n",
       Invalid("a") + Invalid("b") + Invalid("c"), 1},
      {{}, "1+1\n\n2x3\n" + Sum(150) + "\n8/0\n5 3\n3*3\n", "2\n\n\n\n0\n5\n9\n",
       Invalid("x") + TooLong("line 4", 150) + kDivideByZero + kTwoNumbers, 2},
  });
}

TEST(StandardInput, OneByteOrderMarkAtTheVeryStartIsPassedOver) {
  const std::string bom = "\xef\xbb\xbf";
  ExpectCases({
      {{}, bom + "1+1\n2+2\n", "2\n4\n", "", 0},
      {{}, bom, "", "", 0},  // no line at all
      {{}, bom + "\n", "\n", "", 0},
      {{"-c", "add"}, bom + "1 2", "3\n", "", 0},
      // It is not one of the line's characters.
      {{}, bom + Sum(149) + "\n", "75\n", "", 0},
      {{}, bom + Repeat("1", 2'000'000) + "\n", "\n", TooLong("line 1", 2'000'000), 2},
  });
  // Only there: a second mark, or one on a later line, is a character of the
  // line, and not valid input.
  for (const std::string& input : {bom + bom + "1\n", "1\n" + bom + "2\n"}) {
    const Outcome outcome = RunCli({}, input);
    EXPECT_EQ(outcome.status, 1) << Shown({}, input);
    EXPECT_NE(outcome.err, "") << Shown({}, input);
  }
  // In JSON too, the first line's input is the line without the mark.
  EXPECT_EQ(RunCli({"--json"}, bom + "7\n").out,
            "{\"input\": \"7\", \"command\": \"equals\", \"alerts\": [], \"result\": \"7\"}\n");
}

// A run with its streams set up otherwise than to the test's files.
struct StreamCase {
  std::vector<std::string> args;
  std::string input;
  Setting setting;
  std::string out, err;
  int status = 2;
};

void ExpectStreamCases(const std::vector<StreamCase>& cases) {
  for (const StreamCase& c : cases) {
    const Outcome outcome = RunCli(c.args, c.input, c.setting);
    const std::string shown = Shown(c.args, c.input) + " out: " + c.setting.outPath + " err: " + c.setting.errPath +
                              " closed: " + std::to_string(c.setting.closed) +
                              " /dev/null: " + std::to_string(c.setting.devNull);
    EXPECT_EQ(outcome.status, c.status) << shown;
    EXPECT_EQ(outcome.out, c.out) << shown;
    EXPECT_EQ(outcome.err, c.err) << shown;
  }
}

// A write that fails on either stream makes the status 2, with a message on
// standard error where that can still be written.
TEST(Streams, AFailedWriteOfEitherStreamMakesTheStatusTwo) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no full device";
#endif
  const std::string full = "qorcalc-cli: cannot write standard output: No space left on device\n";
  ExpectStreamCases({
      // The alerts are the program's output in plain mode: losing them is a
      // failure, though the result was written.
      {{"8/0"}, "", ErrTo("/dev/full"), "0\n", ""},
      {{}, "2x3\n1+1\n", ErrTo("/dev/full"), "\n2\n", ""},
      {{"1+1"}, "", OutTo("/dev/full"), "", full},
      {{"--json"}, "1+1\n", OutTo("/dev/full"), "", full},
      {{"--help"}, "", OutTo("/dev/full"), "", full},
      {{"--version"}, "", OutTo("/dev/full"), "", full},
      {{"-c", "bogus"}, "", ErrTo("/dev/full"), "", ""},
  });
}

// A closed standard stream is a failed read or write like any other: what
// was to be read or written there is lost, and the status says so. A stream
// that is not needed may be closed.
TEST(Streams, AClosedStreamFailsAsAFailedReadOrWrite) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows test closes no stream";
#endif
  const std::string unread = "qorcalc-cli: cannot read standard input: Bad file descriptor\n";
  const std::string unwritten = "qorcalc-cli: cannot write standard output: Bad file descriptor\n";
  ExpectStreamCases({
      {{}, "1+1\n", Closed(0), "", unread},
      {{"--json"}, "1+1\n", Closed(0), "", unread},
      {{"1+1"}, "", Closed(0), "2\n", "", 0},
      {{"1+1"}, "", Closed(1), "", unwritten},
      {{}, "1+1\n", Closed(1), "", unwritten},
      {{"--json"}, "1+1\n", Closed(1), "", unwritten},
      {{"--help"}, "", Closed(1), "", unwritten},
      // The alert was lost with standard error.
      {{"8/0"}, "", Closed(2), "0\n", ""},
      {{}, "1+1\n", Closed(2), "2\n", "", 0},
  });
}

// A standard stream on /dev/null, opened for reading and writing (as a
// script's DEVNULL or a daemon gives it), is open: it reads an empty input
// and takes what is written, and the status is that of the calculation.
TEST(Streams, AStreamOnDevNullOpenBothWaysReadsAndWrites) {
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows test opens no stream on /dev/null";
#endif
  ExpectStreamCases({
      {{}, "1+1\n", DevNull(0), "", "", 0},
      {{"--json"}, "1+1\n", DevNull(0), "", "", 0},
      {{"1+1"}, "", DevNull(0), "2\n", "", 0},
      {{"8/0"}, "", DevNull(0), "0\n", kDivideByZero, 1},
      {{}, "1+1\n", DevNull(1), "", "", 0},
      {{}, "8/0\n", DevNull(1), "", kDivideByZero, 1},
      {{"--help"}, "", DevNull(1), "", "", 0},
      {{}, "1+1\n", DevNull(2), "2\n", "", 0},
      {{"8/0"}, "", DevNull(2), "0\n", "", 1},
  });
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(Streams, TooLittleMemoryGivesAMessageAndStatusTwo) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under the limit";
  if (!kRunner.empty()) GTEST_SKIP() << "the emulator does not fit under the limit";
#if defined(_WIN32)
  GTEST_SKIP() << "a Windows test sets no memory limit";
#endif
  // 8000 KiB hold the program, not its buffers for standard input and output.
  const Outcome outcome = RunCli({}, "1+1\n", MemoryLimit(8000));
  EXPECT_EQ(outcome.err, "qorcalc-cli: out of memory\n");
  EXPECT_EQ(outcome.status, 2);
}

struct JsonCase {
  std::vector<std::string> args;
  std::string input;
  std::string out;
  int status;
};

void ExpectJson(const std::vector<JsonCase>& cases) {
  for (const JsonCase& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--json");
    const Outcome outcome = RunCli(args, c.input);
    EXPECT_EQ(outcome.out, c.out) << Shown(args, c.input);
    EXPECT_EQ(JsonLinesProblem(outcome.out), "") << Shown(args, c.input);
    EXPECT_EQ(outcome.err, "") << Shown(args, c.input);
    EXPECT_EQ(outcome.status, c.status) << Shown(args, c.input);
  }
}

TEST(Json, OneObjectForEachLine) {
  ExpectJson({
      {{"5+4*(6-2)/4"}, "", "{\"input\": \"5+4*(6-2)/4\", \"command\": \"equals\", \"alerts\": [], \"result\": \"9\"}\n", 0},
      {{"-c", "add", "10", "-4"}, "", "{\"input\": \"10 -4\", \"command\": \"add\", \"alerts\": [], \"result\": \"6\"}\n", 0},
      {{}, "1/3\n2x3\n\n5 3\n",
       "{\"input\": \"1/3\", \"command\": \"equals\", \"alerts\": [], \"result\": \"0.333333333\"}\n"
       "{\"input\": \"2x3\", \"command\": \"equals\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": \"'x' is not "
       "a valid input character.\"}], \"result\": null}\n"
       "{\"input\": \"\", \"command\": \"equals\", \"alerts\": [], \"result\": null}\n"
       "{\"input\": \"5 3\", \"command\": \"equals\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": \"Input "
       "Format Error. There are two numbers not separated by a function on the input line.\\nFunctions:   + - / * "
       "(\"}], \"result\": \"5\"}\n",
       1},
      {{"-c", "ratio"}, "(1=2)(3=?\n",
       "{\"input\": \"(1=2)(3=?\", \"command\": \"ratio\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": "
       "\"Brackets Don't Match Error. One or more brackets are not matched on input line.\"}], \"result\": \"0\"}\n",
       1},
      {{}, "(1000=1)(1075=?)\n",
       "{\"input\": \"(1000=1)(1075=?)\", \"command\": \"equals\", \"alerts\": [{\"caption\": \"Input Error\", "
       "\"text\": \"'=' is only valid input for the RATIO function.\"}, {\"caption\": \"Input Error\", \"text\": \"'=' "
       "is only valid input for the RATIO function.\"}, {\"caption\": \"Input Error\", \"text\": \"'?' is only valid "
       "input for the RATIO function.\"}], \"result\": \"1075000\"}\n",
       1},
  });
}

TEST(Json, AnyBytesGiveValidJson) {
  ExpectJson({
      {{}, "1\0"s "2\n",
       "{\"input\": \"1\\u00002\", \"command\": \"equals\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": \"'\xe2\x90\x80' "
       "is not a valid input character.\"}], \"result\": null}\n",
       1},
      {{"-c", "add"}, "1\xff\xc3(\n",
       "{\"input\": \"1\\ufffd\\ufffd(\", \"command\": \"add\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": "
       "\"'\xef\xbf\xbd' is not a valid input character.\"}, {\"caption\": \"Input Error\", \"text\": \"'\xef\xbf\xbd' is "
       "not a valid input character.\"}, {\"caption\": \"Input Error\", \"text\": \"Brackets Don't Match Error. One or "
       "more brackets are not matched on input line.\"}], \"result\": null}\n",
       1},
      {{"-c", "add"}, "\"\\\t\n",
       "{\"input\": \"\\\"\\\\\\t\", \"command\": \"add\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": "
       "\"'\\\"' is not a valid input character.\"}, {\"caption\": \"Input Error\", \"text\": \"'\\\\' is not a valid "
       "input character.\"}, {\"caption\": \"Input Error\", \"text\": \"'\xe2\x90\x89' is not a valid input "
       "character.\"}], \"result\": null}\n",
       1},
      {{"-c", "add"}, "\xc3\xa9\n",
       "{\"input\": \"\xc3\xa9\", \"command\": \"add\", \"alerts\": [{\"caption\": \"Input Error\", \"text\": \"'\xc3\xa9' "
       "is not a valid input character.\"}], \"result\": null}\n",
       1},
      // The line and paragraph separators, escaped so that no reader that
      // splits lines on Unicode line breaks cuts the record.
      {{}, "1\xe2\x80\xa8" "2\xe2\x80\xa9\n",
       "{\"input\": \"1\\u20282\\u2029\", \"command\": \"equals\", \"alerts\": [{\"caption\": \"Input Error\", "
       "\"text\": \"'U+2028' is not a valid input character.\"}, {\"caption\": \"Input Error\", \"text\": "
       "\"'U+2029' is not a valid input character.\"}], \"result\": null}\n",
       1},
  });
}

TEST(Json, ARefusedLineIsAnErrorObjectWithTheWholeLine) {
  const std::string euro = "\xe2\x82\xac";
  const auto refused = [](const std::string& input, const std::string& command, std::size_t characters) {
    return "{\"input\": \"" + input + "\", \"command\": \"" + command + "\", \"error\": \"the line has " +
           std::to_string(characters) + " characters, more than the 149 of the input line; not computed\"}\n";
  };
  ExpectJson({
      {{"-c", "add"}, Sum(150) + "\n1 2\n",
       refused(Sum(150), "add", 150) + "{\"input\": \"1 2\", \"command\": \"add\", \"alerts\": [], \"result\": \"3\"}\n",
       2},
      {{Sum(151)}, "", refused(Sum(151), "equals", 151), 2},
      // Longer than the read buffer, with a character and a bad byte across
      // its end: the line comes back whole, escaped as one.
      {{}, Repeat(euro, 400'000) + "\xff\n", refused(Repeat(euro, 400'000) + "\\ufffd", "equals", 400'001), 2},
      {{}, Repeat("\x01", 1'100'000) + "\r\n",
       refused(Repeat("\\u0001", 1'100'000), "equals", 1'100'000), 2},
  });
}

}  // namespace
