// The program from start to end: WinMain opens the calculator cleared and
// runs until "Quit" or the window's close, with the exit code of the quit
// message; a second copy opens its own window; without a display the
// program says so; its command line: --help and --version answered without
// a display, Qt's options passed to Qt, anything else refused.

#include <QPointer>
#include <QProcess>
#include <functional>
#include <QTest>

#include "calculator_fixture.h"
#include "resources/window_texts.h"

using namespace calculator_test;

namespace {

// The program's environment without any display.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(name);
  return environment;
}

// The same, speaking the language of that locale: "C" for English,
// whatever the locale of the one who runs the tests.
QProcessEnvironment WithoutDisplayIn(const QString& locale) {
  QProcessEnvironment environment = WithoutDisplay();
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(name);
  environment.insert(QStringLiteral("LANG"), locale);
  return environment;
}

// The German catalogue's text, the arguments in its "%s".
QString German(const ResourceText& text, std::span<const std::string_view> values = {}) {
  for (const LanguageTexts& language : kCalculatorResources.languages) {
    if (language.language == "de") {
      return QString::fromStdString(FillText(TranslateText(&language, text.context, text.english), values));
    }
  }
  return QStringLiteral("no German catalogue");
}

QWidget* CalculatorWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == QStringLiteral("QOR Calculator")) return widget;
  }
  return nullptr;
}

// Runs WinMain; `whileRunning` acts on the shown calculator from inside its
// message loop and must end it.
int RunWinMain(const std::function<void(HWND)>& whileRunning) {
  QTimer::singleShot(0, [&] {
    QWidget* window = CalculatorWindow();
    const HWND dialog = WindowOf(window);
    if (dialog == nullptr) {
      qWarning("no calculator on the screen");
      PostQuitMessage(99);
      return;
    }
    whileRunning(dialog);
    // Should a check have failed on the way, the program still ends. The
    // widget is followed, not the handle: a later run's dialog may come to
    // stand where a freed one stood, under the same handle.
    QTimer::singleShot(0, [widget = QPointer<QWidget>(window)] {
      if (widget != nullptr) DestroyWindow(WindowOf(widget));
    });
  });
  static char commandLine[] = "";
  return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
}

}  // namespace

class StartTest : public QObject {
  Q_OBJECT

 private slots:
  // WinMain runs here inside the test's own application, with the program's
  // resources as RunProgram would hand them over.
  void initTestCase() { UseProgramResources(kCalculatorResources); }

  void runsUntilQuit() {
    QPointer<QWidget> window;
    QString firstInput, firstResult;
    int firstFocus = -1;
    const int exitCode = RunWinMain([&](HWND dialog) {
      window = WidgetOf(dialog);
      if (!QTest::qWaitForWindowActive(window)) qWarning("not active");
      firstInput = LineText(dialog, IDC_INPUT);
      firstResult = LineText(dialog, IDC_RESULT);
      firstFocus = FocusId(dialog);
      QTest::keyClicks(Line(dialog, IDC_INPUT), QStringLiteral("2 3"));
      Click(dialog, IDC_ADD);
      QCOMPARE(LineText(dialog, IDC_RESULT), QStringLiteral("5"));
      Click(dialog, IDC_QUIT);
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(firstInput, QString());
    QCOMPARE(firstResult, QStringLiteral("0"));
    QCOMPARE(firstFocus, int(IDC_INPUT));
    QVERIFY(window.isNull());  // the destroyed dialog is freed
  }

  // Enter typed while the loop runs reaches "=" through IsDialogMessage.
  void keysGoThroughTheLoop() {
    QString result;
    const int exitCode = RunWinMain([&](HWND dialog) {
      if (!QTest::qWaitForWindowActive(WidgetOf(dialog))) qWarning("not active");
      QTest::keyClicks(Line(dialog, IDC_INPUT), QStringLiteral("5+4*(6-2)/4"));
      QTest::keyClick(Line(dialog, IDC_INPUT), Qt::Key_Return);
      QTimer::singleShot(0, [dialog, &result] {
        result = LineText(dialog, IDC_RESULT);
        WidgetOf(dialog)->close();
      });
    });
    QCOMPARE(exitCode, 0);
    QCOMPARE(result, QStringLiteral("9"));
  }

  // Closing the window from the window manager ends the program as "Quit"
  // does.
  void closeFromTheWindowManager() {
    QPointer<QWidget> window;
    const int exitCode = RunWinMain([&](HWND dialog) {
      window = WidgetOf(dialog);
      window->close();
    });
    QCOMPARE(exitCode, 0);
    QVERIFY(window.isNull());
  }

  void exitCodeOfTheQuitMessage() {
    const int exitCode = RunWinMain([](HWND dialog) {
      DestroyWindow(dialog);
      // The quit message posted last decides the exit code.
      PostQuitMessage(3);
    });
    QCOMPARE(exitCode, 3);
  }

  void secondCopyOpensItsOwnWindow() {
    QProcess first, second;
    for (QProcess* copy : {&first, &second}) {
      copy->start(QStringLiteral(QORCALC_PROGRAM), {});
      QVERIFY(copy->waitForStarted());
    }
    QTest::qWait(1500);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(second.state(), QProcess::Running);
    for (QProcess* copy : {&first, &second}) {
      copy->kill();
      copy->waitForFinished();
    }
  }

  void withoutADisplay_data() {
    QTest::addColumn<QString>("display");
    QTest::newRow("no display named") << QString();
    QTest::newRow("a display that is not there") << QStringLiteral(":9876");
  }
  void withoutADisplay() {
    QFETCH(QString, display);
    QProcessEnvironment environment = WithoutDisplay();
    if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QORCALC_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString message = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(message.startsWith(QStringLiteral("qorcalc: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("xvfb-run -a qorcalc")), qPrintable(message));
  }

  // What the program answers on its command line, without a display.
  void commandLine_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString english = QStringLiteral("C");
    const QString version = QStringLiteral("qorcalc " QORCALC_VERSION "\n\n"
                                           "The About box calls this release \"Version 1.0\".\n");
    const QString usage = QStringLiteral("Usage: qorcalc [-h | --help | --version]\n");
    const QString calculation = QStringLiteral(" (qorcalc-cli calculates from the command line)\n");
    QTest::newRow("--help") << english << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << english << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("--help, every line")
        << english << QStringList{"--help"} << 0
        << QStringLiteral("Usage: qorcalc [-h | --help | --version]\n"
                          "\n"
                          "Opens the calculator window: lists of numbers, expressions worked out from\n"
                          "left to right, proportions and unit conversions on one input line, with\n"
                          "five memory lines.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "      --version  show the version and exit\n"
                          "\n"
                          "On Linux, Qt's own options, such as -platform NAME, -display DISPLAY and\n"
                          "-session ID, go to Qt. To calculate from a terminal or a script, use\n"
                          "qorcalc-cli.\n")
        << QString();
    QTest::newRow("--version") << english << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("the first argument decides")
        << english << QStringList{"--version", "1+1"} << 0 << version << QString();
    QTest::newRow("Qt's options and their values are Qt's")
        << english << QStringList{"-platform", "xcb", "--session", "--help", "-style=fusion", "--version"} << 0
        << version << QString();
    QTest::newRow("a calculation") << english << QStringList{"1+1"} << 2 << QString()
                                   << QStringLiteral("qorcalc: unknown argument '1+1'") + calculation;
    QTest::newRow("an option of no one")
        << english << QStringList{"-platform", "xcb", "--bogus"} << 2 << QString()
        << QStringLiteral("qorcalc: unknown option '--bogus' (see qorcalc --help)\n");
    QTest::newRow("a value of Qt's joined where Qt takes none")
        << english << QStringList{"-platform=xcb"} << 2 << QString()
        << QStringLiteral("qorcalc: unknown option '-platform=xcb' (see qorcalc --help)\n");
    QTest::newRow("a line break is shown, on one line")
        << english << QStringList{"2\n3"} << 2 << QString()
        << QStringLiteral("qorcalc: unknown argument '2\u240A3'") + calculation;
    // In the user's language the usage and the refusals are the catalogue's,
    // with the argument in place; the version is data and stays as it is.
    const QString german = QStringLiteral("de_DE.UTF-8");
    const std::string_view bogus[] = {"--bogus"};
    const std::string_view shownBreak[] = {"2\u240A3"};
    QTest::newRow("--help in German") << german << QStringList{"-h"} << 0 << German(kCommandLineUsage) << QString();
    QTest::newRow("--version in German") << german << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("an option of no one, in German")
        << german << QStringList{"--bogus"} << 2 << QString()
        << QStringLiteral("qorcalc: ") + German(kUnknownOptionRefusal, bogus) + QStringLiteral("\n");
    QTest::newRow("an argument in German, its line break shown")
        << german << QStringList{"2\n3"} << 2 << QString()
        << QStringLiteral("qorcalc: ") + German(kUnknownArgumentRefusal, shownBreak) + QStringLiteral("\n");
  }
  void commandLine() {
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    program.setProcessEnvironment(WithoutDisplayIn(locale));
    program.start(QStringLiteral(QORCALC_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString written = QString::fromUtf8(program.readAllStandardOutput());
    // Where a row gives only the usage's first line, the rest is not
    // compared.
    const bool firstLineOnly = output.startsWith(QStringLiteral("Usage:")) && output.count(u'\n') == 1;
    QCOMPARE(firstLineOnly ? written.left(output.size()) : written, output);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()), errors);
    if (locale != QStringLiteral("C")) {
      // The catalogue translates them: an English text here is a lookup
      // that missed.
      QVERIFY2(!written.startsWith(QStringLiteral("Usage:")), qPrintable(written));
      QVERIFY2(!errors.contains(QStringLiteral("unknown")), qPrintable(errors));
    }
  }

  void helpThatCannotBeWritten() {
    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(QORCALC_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("qorcalc: cannot write standard output: No space left on device\n"));
  }

  // Qt's options reach Qt: "-platform offscreen" opens the window where the
  // environment names no display, and "-session", as a session manager
  // passes it, is not refused.
  void qtOptionsGoToQt() {
    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.start(QStringLiteral(QORCALC_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-session"),
                   QStringLiteral("1a2b3c")});
    QVERIFY(program.waitForStarted());
    QVERIFY2(!program.waitForFinished(1500), program.readAllStandardError().constData());
    program.kill();
    program.waitForFinished();
  }
};

QTEST_MAIN(StartTest)
#include "start_test.moc"
