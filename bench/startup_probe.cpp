// The calculator as the program starts it, reporting the moment its window
// is first painted: the wall-clock time then, and the memory the process
// holds. scripts/measure_startup.sh runs it under a virtual X server.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "resources/calculator_resources.h"
#include "window/calculator.h"

namespace {

// The value of a "Name:   1234 kB" line of a /proc file, in kB.
long ProcValue(const char* file, const std::string& name) {
  std::ifstream in(file);
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == name + ":") {
      in >> value;
      return value;
    }
    in.ignore(1 << 16, '\n');
  }
  return -1;
}

void ReportAndQuit() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("painted_at=%ld.%06ld rss_kb=%ld pss_kb=%ld dirty_kb=%ld\n", static_cast<long>(now.tv_sec),
              now.tv_nsec / 1000, ProcValue("/proc/self/status", "VmRSS"),
              ProcValue("/proc/self/smaps_rollup", "Pss"),
              ProcValue("/proc/self/smaps_rollup", "Private_Dirty"));
  std::fflush(stdout);
  PostQuitMessage(0);
}

// Waits for the first paint of the calculator's window; once that paint has
// been handed to the display, reports.
class FirstPaint final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      done_ = true;
      QTimer::singleShot(0, ReportAndQuit);
    }
    return false;
  }

 private:
  bool done_ = false;
};

int ProbeWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand) {
  qApp->installEventFilter(new FirstPaint(qApp));
  return WinMain(instance, previousInstance, commandLine, showCommand);
}

}  // namespace

int main() { return RunProgram(kCalculatorResources, ProbeWinMain); }
