// The calculator window driven through the steps of user_steps.txt, the
// same steps that the Windows window's test runs under Wine: what the lines
// show, where the focus is and which message boxes open must be the same on
// both. The window speaks the language the environment asks for, as the
// program does (LANG=de_DE.UTF-8: German); QORCALC_USER_STEPS names the
// steps to run instead of the shared ones, those steps with the alerts'
// texts in that language (language_steps.sh makes them from the catalogue).

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QWindow>
#include <memory>
#include <QTest>

#include <cstdlib>
#include <utility>

#include "calculator_fixture.h"
#include "platform/languages.h"

using namespace calculator_test;

namespace {

// A message box as the steps file writes it: "CAPTION|TEXT", a line feed
// written \n.
QString AlertLine(const SeenAlert& alert) {
  QString text = alert.text;
  return alert.caption + QLatin1Char('|') + text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// The sign a message box shows, as the steps file names it.
QString SignName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Information:
      return QStringLiteral("information");
    case QMessageBox::Warning:
      return QStringLiteral("exclamation");
    case QMessageBox::NoIcon:
      return QStringLiteral("none");
    default:
      return QStringLiteral("another sign (%1)").arg(static_cast<int>(icon));
  }
}

// A key as the steps file names it, xdotool's way: "Return", "F1", "a",
// "1", with "ctrl+", "alt+" and "shift+" before it; Qt::Key_unknown for a
// name it does not know.
std::pair<Qt::Key, Qt::KeyboardModifiers> KeyOf(const QString& name) {
  static const QHash<QString, Qt::Key> named{
      {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("BackSpace"), Qt::Key_Backspace},
      {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Escape"), Qt::Key_Escape},
      {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("Left"), Qt::Key_Left},
      {QStringLiteral("Right"), Qt::Key_Right},   {QStringLiteral("Home"), Qt::Key_Home},
      {QStringLiteral("End"), Qt::Key_End},       {QStringLiteral("F1"), Qt::Key_F1},
      {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
  };
  QStringList parts = name.split(QLatin1Char('+'));
  const QString last = parts.takeLast();
  Qt::KeyboardModifiers modifiers;
  for (const QString& modifier : parts) {
    if (modifier == QLatin1String("ctrl")) {
      modifiers |= Qt::ControlModifier;
    } else if (modifier == QLatin1String("alt")) {
      modifiers |= Qt::AltModifier;
    } else if (modifier == QLatin1String("shift")) {
      modifiers |= Qt::ShiftModifier;
    } else {
      return {Qt::Key_unknown, modifiers};
    }
  }
  if (last.size() == 1 && last[0].isLetterOrNumber() && last[0].unicode() < 0x80) {
    return {static_cast<Qt::Key>(last[0].toUpper().unicode()), modifiers};
  }
  return {named.value(last, Qt::Key_unknown), modifiers};
}

void PressKeys(HWND dialog, const QString& keys) {
  for (const QString& name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus != nullptr, "no widget has the focus");
    const auto [key, modifiers] = KeyOf(name);
    QVERIFY2(key != Qt::Key_unknown, qPrintable(QStringLiteral("unknown key ") + name));
    // Each key goes through the message loop, as the user's keys do.
    PressKey(dialog, focus, key, modifiers);
  }
}

// Runs xdotool, which gives the X server real input as the user's devices
// do, or asks the window manager what its title bar and task bar ask.
bool Xdotool(const QStringList& arguments) {
  const int status = QProcess::execute(QStringLiteral("xdotool"), arguments);
  if (status != 0) qWarning("xdotool %s: exit status %d", qPrintable(arguments.join(QLatin1Char(' '))), status);
  return status == 0;
}

// A real click at the middle of a control, through the X server, which
// places it from where the window really is: after a restore Qt may not yet
// know where the window manager has put it.
bool ClickByHand(HWND dialog, int id) {
  QWidget* control = Control(dialog, id);
  if (control == nullptr) return false;
  const QPoint middle = control->mapTo(control->window(), control->rect().center());
  return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(control->window()->winId()),
                  QStringLiteral("--sync"), QString::number(middle.x()), QString::number(middle.y()),
                  QStringLiteral("click"), QStringLiteral("1")});
}

// Real input reaches the program through the X server, a moment after
// xdotool has given it: the messages it makes are handled as they come.
void HandleInputByHand(HWND dialog) {
  for (int round = 0; round < 4; ++round) {
    QTest::qWait(40);
    HandleQueuedMessages(dialog);
  }
}

}  // namespace

class UserStepsTest : public QObject {
  Q_OBJECT

 private slots:
  void stepsShowTheirLines() {
    const QString steps = qEnvironmentVariable("QORCALC_USER_STEPS", QStringLiteral(QORCALC_USER_STEPS));
    QFile file(steps);
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(steps));
    HWND dialog = OpenActiveCalculator(PosixLanguagePreferences(std::getenv));
    const LanguageTexts* language = ProgramLanguage();
    qInfo("the steps of %s in %s", qPrintable(steps),
          language != nullptr ? std::string(language->language).c_str() : "English");
    AlertWatcher alerts;
    std::size_t alertsChecked = 0;
    QString nextSign;  // the sign the next alert must show, when a step asks
    int lineNumber = 0;
    // The steps that need a window manager run where the test is told there
    // is one (on Xvfb with openbox: window.x11.user_steps); elsewhere they
    // are skipped, and the test says which.
    // There every click, typed text and key is real input, as a window
    // manager sees it and stamps it.
    const bool windowManager = qEnvironmentVariableIsSet("QORCALC_STEPS_WINDOW_MANAGER");
    int skippedFrom = 0;
    bool byHand = false;
    int burstFrom = 0;  // boxes shown before the last "burst" step
    while (!file.atEnd()) {
      QString step = QString::fromUtf8(file.readLine());
      ++lineNumber;
      if (step.endsWith(QLatin1Char('\n'))) step.chop(1);
      if (step.isEmpty() || step.startsWith(QLatin1Char('#'))) continue;
      const QString verb = step.section(QLatin1Char(' '), 0, 0);
      const QString rest = step.mid(verb.size() + 1);
      const QString idText = rest.section(QLatin1Char(' '), 0, 0);
      const int id = idText.toInt();
      const QString text = rest.mid(idText.size() + 1);
      const QByteArray where = QStringLiteral("line %1: %2").arg(lineNumber).arg(step).toUtf8();
      if (step == QLatin1String("begin window-manager")) {
        if (!windowManager) skippedFrom = lineNumber;
        byHand = windowManager;
        continue;
      }
      if (step == QLatin1String("end window-manager")) {
        if (skippedFrom != 0) {
          qInfo("lines %d to %d skipped: they need a window manager (window.x11.user_steps runs them)",
                skippedFrom, lineNumber);
        }
        skippedFrom = 0;
        byHand = false;
        continue;
      }
      if (skippedFrom != 0) continue;
      // The calculator's window as the X server names it.
      const auto window = [dialog] { return QString::number(WidgetOf(dialog)->winId()); };

      if (byHand && (verb == QLatin1String("click") || verb == QLatin1String("type") || verb == QLatin1String("key"))) {
        if (verb == QLatin1String("click")) {
          QVERIFY2(ClickByHand(dialog, id), where);
        } else {
          const QStringList input = QStringList{verb, QStringLiteral("--delay"), QStringLiteral("20")} +
                                    (verb == QLatin1String("type") ? QStringList{rest} : rest.split(QLatin1Char(' ')));
          QVERIFY2(Xdotool(input), where);
        }
        HandleInputByHand(dialog);
      } else if (verb == QLatin1String("click")) {
        if (QLineEdit* line = Line(dialog, id)) {
          QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(line->width() / 2, line->height() / 2));
          HandleQueuedMessages(dialog);
        } else {
          Click(dialog, id);
        }
      } else if (verb == QLatin1String("type")) {
        QTest::keyClicks(QApplication::focusWidget(), rest);
        HandleQueuedMessages(dialog);
      } else if (verb == QLatin1String("key")) {
        PressKeys(dialog, rest);
      } else if (verb == QLatin1String("text")) {
        QVERIFY2(LineText(dialog, id) == text, where + " got '" + LineText(dialog, id).toUtf8() + "'");
      } else if (verb == QLatin1String("caret")) {
        QLineEdit* line = Line(dialog, id);
        QVERIFY2(line != nullptr, where);
        const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int end = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
        QVERIFY2(QStringLiteral("%1 %2").arg(start).arg(end) == text, where);
      } else if (verb == QLatin1String("focus")) {
        WaitUntilActive(dialog);
        QVERIFY2(FocusId(dialog) == id, where + " got " + QByteArray::number(FocusId(dialog)));
      } else if (verb == QLatin1String("alert")) {
        QTRY_VERIFY2(alerts.Seen().size() > alertsChecked, where + " no message box");
        const SeenAlert& alert = alerts.Seen()[alertsChecked++];
        const QString seen = AlertLine(alert);
        QVERIFY2(seen == rest, where + " got '" + seen.toUtf8() + "'");
        if (!nextSign.isEmpty()) {
          const QString sign = SignName(alert.icon);
          QVERIFY2(sign == nextSign, where + " the sign is " + sign.toUtf8() + ", not " + nextSign.toUtf8());
          nextSign.clear();
        }
      } else if (verb == QLatin1String("alert-sign")) {
        nextSign = rest;
      } else if (verb == QLatin1String("clipboard")) {
        const QString held = QGuiApplication::clipboard()->text();
        QVERIFY2(held == rest, where + " got '" + held.toUtf8() + "'");
      } else if (verb == QLatin1String("minimize")) {
        QVERIFY2(Xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window()}), where);
        QTRY_VERIFY2(WidgetOf(dialog)->isMinimized() && !WidgetOf(dialog)->isActiveWindow(), where);
      } else if (verb == QLatin1String("restore")) {
        QVERIFY2(Xdotool({QStringLiteral("windowactivate"), window()}), where);
        QTRY_VERIFY2(!WidgetOf(dialog)->isMinimized() && WidgetOf(dialog)->isActiveWindow(), where);
      } else if (verb == QLatin1String("burst")) {
        // Real keys as fast as xdotool gives them; the boxes they meet are
        // theirs to close.
        QVERIFY2(byHand, where + " needs real input");
        alerts.LeaveOpen(true);
        burstFrom = alerts.ShownLeftOpen();
        QStringList input{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")};
        for (int i = 0; i < id; ++i) input << text;
        QVERIFY2(Xdotool(input), where);
        HandleInputByHand(dialog);
      } else if (verb == QLatin1String("boxes")) {
        // Quiet for a second: no box shown, none still open.
        int shown = alerts.ShownLeftOpen();
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 1000 || QApplication::activeModalWidget() != nullptr) {
          HandleInputByHand(dialog);
          if (alerts.ShownLeftOpen() != shown) {
            shown = alerts.ShownLeftOpen();
            quiet.restart();
          }
        }
        alerts.LeaveOpen(false);
        const int opened = shown - burstFrom;
        QVERIFY2(opened == id && alerts.LeftOpen() == 0,
                 where + " " + QByteArray::number(opened) + " boxes opened, " + QByteArray::number(alerts.LeftOpen()) +
                     " left open");
      } else if (verb == QLatin1String("alert-click")) {
        // Enter is pressed once the click has made the calculator the active
        // window and the alert is the active window again.
        auto clickSeen = std::make_shared<bool>(false);
        alerts.ByHandNext(
            [dialog, id, clickSeen] {
              QWindow* calculator = WidgetOf(dialog)->windowHandle();
              QObject::connect(qApp, &QGuiApplication::focusWindowChanged, calculator,
                               [calculator, clickSeen](QWindow* focus) { *clickSeen |= focus == calculator; });
              ClickByHand(dialog, id);
            },
            [clickSeen] {
              return *clickSeen && QApplication::activeModalWidget() != nullptr &&
                     QApplication::activeModalWidget()->isActiveWindow();
            },
            [] { Xdotool({QStringLiteral("key"), QStringLiteral("Return")}); });
      } else if (verb == QLatin1String("quit")) {
        QVERIFY2(WidgetOf(dialog) == nullptr, where);
        MSG message{};
        while (GetMessage(&message, nullptr, 0, 0)) {
        }
        QCOMPARE(message.wParam, WPARAM{0});
        dialog = nullptr;
      } else {
        QFAIL(where + " unknown step");
      }
    }
    QCOMPARE(alerts.Seen().size(), alertsChecked);
    QVERIFY2(nextSign.isEmpty(), "an alert-sign step without an alert after it");
    QVERIFY(!alerts.ClosedByForce());
    QVERIFY2(!alerts.ByHandNotReady(), "a click on the calculator did not make it the active window");
    if (dialog != nullptr) CloseCalculator(dialog);
  }
};

QTEST_MAIN(UserStepsTest)
#include "user_steps_test.moc"
