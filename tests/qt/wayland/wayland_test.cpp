// The calculator on a real Wayland desktop: weston with its headless
// backend, the program's own start-up with Qt's Wayland platform, and the
// user's keys and clicks arriving through the compositor's seat (the module
// weston_input.cpp). The window must open with its caption, its desktop
// entry's name and its size, take typed input and Enter, show an alert and
// take it back, keep its size when its title bar's maximize button is
// pressed, and end on "Quit". Screenshots of what the compositor shows go to
// the folder given as the second argument.
//
//   wayland_test WESTON_MODULE SCREENSHOT_DIR

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_window.h"
#include "resources/calculator_resources.h"
#include "window/calculator.h"

extern char** environ;

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
}

std::string Text(const QString& text) { return text.toStdString(); }

// Starts a program with these arguments and extra environment entries, in a
// folder when one is given. Returns its process id, or -1.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
            const std::string& folder = {}, const std::string& log = {}) {
  std::vector<std::string> entries = environment;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  std::vector<char*> envp, argv;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (!log.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = -1;
  // The first environment entry of a name wins: ours come first.
  const int status = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return status == 0 ? pid : -1;
}

struct DesktopWindow {
  int x = 0, y = 0, width = 0, height = 0;
  std::string appId, title;
};

// The compositor's side: its windows, and the user's keyboard and pointer.
class Compositor {
 public:
  bool Connect(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    for (int attempt = 0; attempt < 200; ++attempt) {
      fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
      close(fd_);
      fd_ = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  ~Compositor() {
    if (fd_ >= 0) close(fd_);
  }

  // Sends one command and returns the lines of its answer.
  std::vector<std::string> Ask(const std::string& command) {
    std::vector<std::string> lines;
    const std::string line = command + "\n";
    if (fd_ < 0 || write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return lines;
    for (;;) {
      const std::size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        std::string answer = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (answer == "end") return lines;
        lines.push_back(std::move(answer));
        continue;
      }
      // The compositor answers at once; one that does not within the limit
      // is named, and the connection given up, instead of the test hanging.
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, kAnswerLimitMs) != 1) {
        Check(false, "the compositor answers \"" + command + "\" within " + std::to_string(kAnswerLimitMs) + " ms");
        close(fd_);
        fd_ = -1;
        return lines;
      }
      char bytes[4096];
      const ssize_t n = read(fd_, bytes, sizeof bytes);
      if (n <= 0) return lines;
      pending_.append(bytes, static_cast<std::size_t>(n));
    }
  }

  std::vector<DesktopWindow> Windows() {
    std::vector<DesktopWindow> windows;
    for (const std::string& line : Ask("windows")) {
      std::istringstream fields(line);
      std::string word;
      DesktopWindow window;
      fields >> word >> window.x >> window.y >> window.width >> window.height >> window.appId;
      std::getline(fields >> std::ws, window.title);
      windows.push_back(window);
    }
    return windows;
  }

  bool Find(const std::string& title, DesktopWindow& found) {
    for (const DesktopWindow& window : Windows()) {
      if (window.title == title) {
        found = window;
        return true;
      }
    }
    return false;
  }

  void Key(int code, bool pressed) { Ask("key " + std::to_string(code) + (pressed ? " 1" : " 0")); }
  void Tap(int code) {
    Key(code, true);
    Key(code, false);
  }
  void Chord(int modifier, int code) {
    Key(modifier, true);
    Tap(code);
    Key(modifier, false);
  }

  // Types the text on a US keyboard; it holds digits and the calculator's
  // operators only.
  void Type(const std::string& text) {
    for (const char c : text) {
      const std::string digits = "1234567890";
      if (const std::size_t digit = digits.find(c); digit != std::string::npos) {
        Tap(kKey1 + static_cast<int>(digit));
        continue;
      }
      switch (c) {
        case '-': Tap(kKeyMinus); break;
        case '=': Tap(kKeyEqual); break;
        case '/': Tap(kKeySlash); break;
        case '.': Tap(kKeyDot); break;
        case ' ': Tap(kKeySpace); break;
        case '+': Chord(kKeyLeftShift, kKeyEqual); break;
        case '*': Chord(kKeyLeftShift, kKey1 + 7); break;
        case '(': Chord(kKeyLeftShift, kKey1 + 8); break;
        case ')': Chord(kKeyLeftShift, kKey1 + 9); break;
        default: Check(false, std::string("a key for '") + c + "'"); break;
      }
    }
  }

  void Click(int x, int y) {
    Ask("motion " + std::to_string(x) + " " + std::to_string(y));
    Ask("button " + std::to_string(kButtonLeft) + " 1");
    Ask("button " + std::to_string(kButtonLeft) + " 0");
  }

  // Linux input codes.
  static constexpr int kKey1 = 2, kKeyMinus = 12, kKeyEqual = 13, kKeyEnter = 28, kKeyLeftCtrl = 29, kKeyA = 30,
                       kKeyLeftShift = 42, kKeyDot = 52, kKeySlash = 53, kKeySpace = 57, kButtonLeft = 0x110;

 private:
  static constexpr int kAnswerLimitMs = 10000;
  int fd_ = -1;
  std::string pending_;
};

// One weston on the headless backend, with a runtime folder of its own.
struct Session {
  std::string runtime, socketName, control, screenshots;
  pid_t weston = -1;
  Compositor compositor;

  std::vector<std::string> Environment() const {
    return {"XDG_RUNTIME_DIR=" + runtime, "WAYLAND_DISPLAY=" + socketName};
  }

  // Asks the compositor for a picture of the whole desktop and keeps it under
  // the given name.
  void Screenshot(const std::string& name) {
    const std::string folder = runtime + "/shot";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const pid_t pid = Spawn({"weston-screenshooter"}, Environment(), folder);
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::filesystem::rename(entry.path(), screenshots + "/" + name);
      kept = true;
    }
    Check(pid > 0 && status == 0 && kept, "weston-screenshooter saved " + screenshots + "/" + name);
  }
};

Session session;

QWidget* CalculatorWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == QStringLiteral("QOR Calculator")) return widget;
  }
  return nullptr;
}

QWidget* ControlOf(QWidget* window, ControlId id) { return WidgetOf(GetDlgItem(WindowOf(window), id)); }
QString LineText(QWidget* window, ControlId id) {
  auto* line = qobject_cast<QLineEdit*>(ControlOf(window, id));
  return line != nullptr ? line->text() : QStringLiteral("<no line>");
}

// A point of a control on the desktop: the compositor's window geometry
// holds the title bar and the borders that Qt draws around the dialog.
QPoint DesktopPoint(QWidget* window, const DesktopWindow& placed, QWidget* control) {
  const QMargins frame = window->windowHandle()->frameMargins();
  const QPoint inside = control->mapTo(window, control->rect().center());
  return {placed.x + frame.left() + inside.x(), placed.y + frame.top() + inside.y()};
}

// The steps of the run, each taken from the program's own message loop: an
// action, then a condition waited for; one that does not come in time ends
// the run.
struct Step {
  std::string name;
  std::function<void()> action;
  std::function<bool()> done;
  int timeoutMs = 5000;
};

class Script {
 public:
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }

 private:
  void Tick() {
    if (next_ >= steps_.size()) {
      timer_.stop();
      return;
    }
    Step& step = steps_[next_];
    if (!started_) {
      started_ = true;
      clock_.start();
      if (step.action) step.action();
    }
    if (step.done()) {
      Check(true, step.name);
      ++next_;
      started_ = false;
    } else if (clock_.elapsed() > step.timeoutMs) {
      Check(false, step.name + " (not within " + std::to_string(step.timeoutMs) + " ms)");
      timer_.stop();
      // The run ends here: any box closed, then the calculator.
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
      if (QWidget* window = CalculatorWindow()) DestroyWindow(WindowOf(window));
    }
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool started_ = false;
  QElapsedTimer clock_;
  QTimer timer_;
};

std::unique_ptr<Script> script;

// Qt's title bar on Wayland: 30 pixels high, with its buttons of 18 pixels
// 8 from the right edge and 5 apart: close, maximize, minimize.
QPoint MaximizeButton(const DesktopWindow& placed) { return {placed.x + placed.width - 40, placed.y + 15}; }

QMessageBox* ActiveAlert() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box != nullptr && box->isVisible() && box->isActiveWindow() ? box : nullptr;
}

// Whether the compositor's window and Qt's agree: the dialog, or the box,
// inside the title bar and borders that Qt draws.
bool FramedAlike(const DesktopWindow& placed, const QWidget* widget) {
  const QMargins frame = widget->windowHandle()->frameMargins();
  return frame.top() > 0 && placed.width == widget->width() + frame.left() + frame.right() &&
         placed.height == widget->height() + frame.top() + frame.bottom();
}

// What the steps find on the way.
struct Seen {
  QPointer<QWidget> window;
  DesktopWindow placed, alert;
  QSize size, alertSize;
  std::string alertCaption, alertText;
  QElapsedTimer pause;
};
Seen seen;

// After a press of a maximize button: a second for the compositor to answer,
// then the window must be as it was, and still there.
bool KeptItsSize(const std::string& title, const DesktopWindow& before, const QWidget* widget, QSize size) {
  DesktopWindow now;
  return seen.pause.elapsed() > 1000 && widget != nullptr && widget->size() == size && session.compositor.Find(title, now) &&
         now.width == before.width && now.height == before.height;
}

std::vector<Step> Steps() {
  Compositor& compositor = session.compositor;
  const std::string caption = "QOR Calculator", alertCaption = "Divide by Zero Error";
  return {
      {"the calculator opens on the Wayland desktop, active", nullptr,
       [&compositor, caption] {
         seen.window = CalculatorWindow();
         return seen.window != nullptr && seen.window->isActiveWindow() && compositor.Find(caption, seen.placed);
       },
       10000},
      {"its caption, desktop entry and size",
       [] {
         seen.size = seen.window->size();
         Check(seen.placed.appId == "org.example.qorcalc",
               "the compositor matches it to org.example.qorcalc.desktop (app id \"" + seen.placed.appId + "\")");
         Check(FramedAlike(seen.placed, seen.window),
               "the compositor's window is the dialog in its title bar: " + std::to_string(seen.placed.width) + " x " +
                   std::to_string(seen.placed.height));
         Check(seen.window->minimumSize() == seen.size && seen.window->maximumSize() == seen.size,
               "the dialog has its fixed size, " + std::to_string(seen.size.width()) + " x " +
                   std::to_string(seen.size.height()));
         Check(seen.placed.x >= 0 && seen.placed.y >= 0 && seen.placed.x + seen.placed.width <= kScreenWidth &&
                   seen.placed.y + seen.placed.height <= kScreenHeight,
               "the window lies on the screen");
       },
       [] { return true; }},
      {"typed keys reach the input line", [&compositor] { compositor.Type("5+4*(6-2)/4"); },
       [] { return LineText(seen.window, IDC_INPUT) == QStringLiteral("5+4*(6-2)/4"); }},
      {"Enter works the expression out: 9", [&compositor] { compositor.Tap(Compositor::kKeyEnter); },
       [] { return LineText(seen.window, IDC_RESULT) == QStringLiteral("9"); }},
      {"the input line keeps the focus", [] { session.Screenshot("wayland-result.png"); },
       [] { return ControlOf(seen.window, IDC_INPUT)->hasFocus(); }},
      {"Ctrl+A and typing replace the line",
       [&compositor] {
         compositor.Chord(Compositor::kKeyLeftCtrl, Compositor::kKeyA);
         compositor.Type("8/0");
       },
       [] { return LineText(seen.window, IDC_INPUT) == QStringLiteral("8/0"); }},
      {"Enter shows the alert as a window of its own, active, with its title bar",
       [&compositor] { compositor.Tap(Compositor::kKeyEnter); },
       [&compositor, alertCaption] {
         QMessageBox* box = ActiveAlert();
         if (box == nullptr || !compositor.Find(alertCaption, seen.alert) || !FramedAlike(seen.alert, box)) {
           return false;
         }
         seen.alertCaption = Text(box->windowTitle());
         seen.alertText = Text(box->text());
         seen.alertSize = box->size();
         return true;
       }},
      {"the alert's maximize button leaves it as it was",
       [&compositor] {
         const QPoint button = MaximizeButton(seen.alert);
         compositor.Click(button.x(), button.y());
         seen.pause.start();
       },
       [alertCaption] { return KeptItsSize(alertCaption, seen.alert, ActiveAlert(), seen.alertSize); }},
      {"Enter closes the alert; the result line shows 0",
       [&compositor] {
         session.Screenshot("wayland-alert.png");
         compositor.Tap(Compositor::kKeyEnter);
       },
       [&compositor, alertCaption] {
         DesktopWindow gone;
         return QApplication::activeModalWidget() == nullptr && seen.window->isActiveWindow() &&
                !compositor.Find(alertCaption, gone) && LineText(seen.window, IDC_RESULT) == QStringLiteral("0");
       }},
      {"the alert said what the engine says, and the focus is back in the input line",
       [] {
         Check(seen.alertCaption == "Divide by Zero Error" &&
                   seen.alertText == "Input line contains an invalid divide by '0'.",
               "alert \"" + seen.alertCaption + ": " + seen.alertText + "\"");
       },
       [] { return ControlOf(seen.window, IDC_INPUT)->hasFocus(); }},
      {"keys go to the input line again", [&compositor] { compositor.Type("+1"); },
       [] { return LineText(seen.window, IDC_INPUT) == QStringLiteral("8/0+1"); }},
      {"the calculator's maximize button leaves it as it was, and running",
       [&compositor, caption] {
         compositor.Find(caption, seen.placed);
         const QPoint button = MaximizeButton(seen.placed);
         compositor.Click(button.x(), button.y());
         seen.pause.start();
       },
       [caption] { return KeptItsSize(caption, seen.placed, seen.window, seen.size); }},
      {"a click on Quit ends the program",
       [&compositor, caption] {
         compositor.Find(caption, seen.placed);
         const QPoint quit = DesktopPoint(seen.window, seen.placed, ControlOf(seen.window, IDC_QUIT));
         compositor.Click(quit.x(), quit.y());
       },
       [] { return seen.window == nullptr || !seen.window->isVisible(); }},
  };
}

// The program's entry point, with the steps run from inside its loop.
int TestWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  script = std::make_unique<Script>(Steps());
  return WinMain(instance, previous, commandLine, show);
}

bool StartWeston(const std::string& module) {
  char pattern[] = "/tmp/qorcalc-wayland-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  session.runtime = pattern;
  session.socketName = "qorcalc-p-wayland-" + std::to_string(getpid());
  session.control = session.runtime + "/control";
  // No animations, so that a screenshot shows what is there, not a fade;
  // no on-screen keyboard: the test is the keyboard.
  const std::string config = session.runtime + "/weston.ini";
  if (FILE* file = std::fopen(config.c_str(), "w")) {
    std::fputs("[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n"
               "[input-method]\npath=\n",
               file);
    std::fclose(file);
  }
  std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + session.runtime,
                                          "QORCALC_WESTON_CONTROL=" + session.control};
  // --debug lets weston-screenshooter take pictures.
  session.weston = Spawn({"weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + session.socketName,
                          "--width=" + std::to_string(kScreenWidth), "--height=" + std::to_string(kScreenHeight),
                          "--idle-time=0", "--debug", "--config=" + config,
                          "--modules=" + module},
                         environment, {}, session.runtime + "/weston.log");
  return session.weston > 0 && session.compositor.Connect(session.control);
}

void StopWeston() {
  if (session.weston > 0) {
    kill(session.weston, SIGTERM);
    waitpid(session.weston, nullptr, 0);
  }
  std::filesystem::remove_all(session.runtime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wayland_test WESTON_MODULE SCREENSHOT_DIR\n");
    return 2;
  }
  session.screenshots = argv[2];
  std::filesystem::create_directories(session.screenshots);
  if (!StartWeston(argv[1])) {
    std::fprintf(stderr, "FAIL: weston did not start with its headless backend and %s; its log:\n", argv[1]);
    std::system(("cat " + session.runtime + "/weston.log >&2").c_str());
    StopWeston();
    return 1;
  }
  setenv("XDG_RUNTIME_DIR", session.runtime.c_str(), 1);
  setenv("WAYLAND_DISPLAY", session.socketName.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "wayland", 1);
  unsetenv("DISPLAY");

  const int exitCode = RunProgram(kCalculatorResources, TestWinMain);
  script.reset();
  Check(exitCode == 0, "the program ends with status 0 (" + std::to_string(exitCode) + ")");
  bool gone = false;
  for (int attempt = 0; attempt < 100 && !gone; ++attempt) {
    gone = session.compositor.Windows().empty();
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Check(gone, "no window of the calculator is left on the desktop");
  if (failures > 0) std::system(("cat " + session.runtime + "/weston.log").c_str());
  StopWeston();
  std::printf("%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
