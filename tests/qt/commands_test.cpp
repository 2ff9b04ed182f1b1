// The calculator window driven as the user drives it: typing, Enter and the
// other dialog keys, every button, the memory rows, Pi, Clear, the focus
// rules, the line limits and every message box.

#include <QAccessible>
#include <QClipboard>
#include <QKeyEvent>
#include <QWindow>
#include <QTest>

#include "calculator_fixture.h"
#include "engine/formatter.h"

using namespace calculator_test;

class CommandsTest : public QObject {
  Q_OBJECT

 private:
  HWND dialog_ = nullptr;
  QLineEdit* Input() { return Line(dialog_, IDC_INPUT); }
  QString Result() { return LineText(dialog_, IDC_RESULT); }

  // Puts a text into the input line as the user types it, caret at its end.
  void TypeInput(const QString& text) { TypeInto(Input(), text); }

 private slots:
  void init() { dialog_ = OpenActiveCalculator(); }
  void cleanup() {
    CloseCalculator(dialog_);
    dialog_ = nullptr;
  }

  void opensCleared() {
    QCOMPARE(LineText(dialog_, IDC_INPUT), QString());
    QCOMPARE(Result(), QStringLiteral("0"));
    for (int line : {IDC_MEMORY1, IDC_MEMORY2, IDC_MEMORY3, IDC_MEMORY4, IDC_MEMORY5}) {
      QCOMPARE(LineText(dialog_, line), QString());
    }
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    QCOMPARE(Input()->cursorPosition(), 0);
  }

  void enterWorksOutTheLine_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::newRow("worked example") << "5+4*(6-2)/4" << "9";
    QTest::newRow("left to right") << "2+3*4" << "20";
    QTest::newRow("percent") << "125+15%" << "143.75";
    QTest::newRow("nine decimals") << "1/3" << "0.333333333";
  }
  void enterWorksOutTheLine() {
    QFETCH(QString, input);
    QFETCH(QString, result);
    TypeInput(input);
    AlertWatcher alerts;
    PressKey(dialog_, Input(), Qt::Key_Return);
    QCOMPARE(alerts.Seen(), std::vector<SeenAlert>{});
    QCOMPARE(Result(), result);
    QCOMPARE(LineText(dialog_, IDC_INPUT), input);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // A burst of keys and clicks that all arrive before the program can handle
  // the first, as when a fast typist meets a busy machine: each is handled
  // in its turn, after the commands of those before it. "<Enter>", "<Tab>",
  // "<Shift+Tab>" and "<Escape>" are keys, "<id>" a click on that control,
  // anything else typed text.
  void burstOfInputInTheOrderGiven_data() {
    QTest::addColumn<QStringList>("burst");
    QTest::addColumn<QStringList>("lines");  // input, result, memory lines 1 to 5
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("alerts");
    QTest::newRow("Enter, then a digit") << QStringList{"2*3", "<Enter>", "4"}
                                         << QStringList{"2*34", "6", "", "", "", "", ""} << int(IDC_INPUT) << 0;
    QTest::newRow("two Tabs, then a digit") << QStringList{"1", "<Tab>", "<Tab>", "9"}
                                            << QStringList{"1", "0", "9", "", "", "", ""} << int(IDC_MEMORY1) << 0;
    QTest::newRow("Shift+Tab, then a digit") << QStringList{"5", "<Shift+Tab>", "7", "<Enter>"}
                                             << QStringList{"5", "5", "", "", "", "", "7"} << int(IDC_INPUT) << 0;
    QTest::newRow("Enter, then S") << QStringList{"2*3", "<Enter>", "<44>"}
                                   << QStringList{"2*3", "6", "6", "", "", "", ""} << int(IDC_INPUT) << 0;
    QTest::newRow("Enter, a click on a memory line, a digit")
        << QStringList{"2*3", "<Enter>", "<1005>", "5"} << QStringList{"2*3", "6", "", "5", "", "", ""}
        << int(IDC_MEMORY2) << 0;
    QTest::newRow("Clear between digits") << QStringList{"8", "<62>", "5", "<Escape>", "<43>"}
                                          << QStringList{"5", "5", "", "", "", "", ""} << int(IDC_INPUT) << 0;
    QTest::newRow("R, then Enter") << QStringList{"<1008>", "7", "<1000>", "1+", "<55>", "<Enter>"}
                                   << QStringList{"1+ 7", "8", "", "", "", "7", ""} << int(IDC_INPUT) << 0;
    // A key typed ahead of an alert goes to the alert, which takes input
    // next, as a Windows message box takes it: the digit is the box's (the
    // shared steps' burst has Enters close alerts so).
    QTest::newRow("typed ahead of an alert") << QStringList{"2x", "<Enter>", "5"}
                                             << QStringList{"2x", "0", "", "", "", "", ""} << int(IDC_INPUT) << 1;
    // A click given before the key is not typed ahead: the box takes no
    // key, and the click and then the digit wait for the dialog, in turn.
    QTest::newRow("a click, then a digit, ahead of an alert")
        << QStringList{"2x", "<Enter>", "<1005>", "5"} << QStringList{"2x", "0", "", "5", "", "", ""}
        << int(IDC_MEMORY2) << 1;
  }
  void burstOfInputInTheOrderGiven() {
    QFETCH(QStringList, burst);
    QFETCH(QStringList, lines);
    QFETCH(int, focus);
    QFETCH(int, alerts);
    // Everything arrives from the window system, queued before the message
    // loop takes the first message.
    QWindow* window = WidgetOf(dialog_)->windowHandle();
    for (const QString& step : burst) {
      if (step == "<Enter>") {
        QTest::keyClick(window, Qt::Key_Return);
      } else if (step == "<Tab>") {
        QTest::keyClick(window, Qt::Key_Tab);
      } else if (step == "<Shift+Tab>") {
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
      } else if (step == "<Escape>") {
        QTest::keyClick(window, Qt::Key_Escape);
      } else if (step.startsWith('<')) {
        QWidget* control = Control(dialog_, step.mid(1, step.size() - 2).toInt());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          control->mapTo(WidgetOf(dialog_), control->rect().center()));
      } else {
        for (const QChar character : step) QTest::keyClick(window, character.toLatin1());
      }
    }
    AlertWatcher watcher;
    HandleQueuedMessages(dialog_);
    QCOMPARE(int(watcher.Seen().size()), alerts);
    const int ids[] = {IDC_INPUT, IDC_RESULT, IDC_MEMORY1, IDC_MEMORY2, IDC_MEMORY3, IDC_MEMORY4, IDC_MEMORY5};
    QStringList shown;
    for (int id : ids) shown << LineText(dialog_, id);
    QCOMPARE(shown, lines);
    QCOMPARE(FocusId(dialog_), focus);
  }

  // The accessibility bridge holds each key back while it asks the screen
  // reader about it, then posts it again as a plain event: such keys go
  // through the message loop in their order too, Enter as "=".
  void keysPostedAgainByTheAccessibilityBridge() {
    TypeInput("2*3");
    QWindow* window = WidgetOf(dialog_)->windowHandle();
    const std::pair<Qt::Key, QString> keys[] = {{Qt::Key_Return, "\r"}, {Qt::Key_4, "4"}};
    for (const auto& [key, text] : keys) {
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
      QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    HandleQueuedMessages(dialog_);
    QCOMPARE(Result(), QStringLiteral("6"));
    QCOMPARE(LineText(dialog_, IDC_INPUT), QStringLiteral("2*34"));
  }

  // Enter is "=" from any control of the dialog, the keypad's Enter too.
  void enterFromAMemoryLine() {
    TypeInput("6*7");
    QTest::mouseClick(Line(dialog_, IDC_MEMORY2), Qt::LeftButton);
    PressKey(dialog_, Line(dialog_, IDC_MEMORY2), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Result(), QStringLiteral("42"));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  void escapeDoesNothing() {
    TypeInput("2+2");
    AlertWatcher alerts;
    PressKey(dialog_, Input(), Qt::Key_Escape);
    QCOMPARE(alerts.Seen(), std::vector<SeenAlert>{});
    QCOMPARE(LineText(dialog_, IDC_INPUT), QStringLiteral("2+2"));
    QCOMPARE(Result(), QStringLiteral("0"));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  void everyCalculationButton_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("result");
    QTest::newRow("=") << "5+4*(6-2)/4" << int(IDC_EQUALS) << "9";
    QTest::newRow("Ratio") << "(1000=1)(1075=?)" << int(IDC_RATIO) << "1.075";
    QTest::newRow("+") << "2 3 4" << int(IDC_ADD) << "9";
    QTest::newRow("-") << "2 3 4" << int(IDC_SUBTRACT) << "-5";
    QTest::newRow("*") << "2 3 4" << int(IDC_MULTIPLY) << "24";
    QTest::newRow("/") << "2 3 4" << int(IDC_DIVIDE) << "0.166666667";
    QTest::newRow("Mean") << "10 -4 2.5" << int(IDC_MEAN) << "2.833333333";
    QTest::newRow("Min") << "10 -4 2.5" << int(IDC_MIN) << "-4";
    QTest::newRow("Max") << "10 -4 2.5" << int(IDC_MAX) << "10";
    QTest::newRow("F >") << "212" << int(IDC_F_TO_C) << "100";
    QTest::newRow("< oC") << "100" << int(IDC_C_TO_F) << "212";
    QTest::newRow("Inch >") << "1" << int(IDC_INCH_TO_CM) << "2.54";
    QTest::newRow("< CM") << "1" << int(IDC_CM_TO_INCH) << "0.3937";
    QTest::newRow("Yard >") << "1" << int(IDC_YARD_TO_METRE) << "0.9144";
    QTest::newRow("< Metre") << "1" << int(IDC_METRE_TO_YARD) << "1.093613298";
    QTest::newRow("Mile >") << "5" << int(IDC_MILE_TO_KM) << "8.0467";
    QTest::newRow("< KM") << "1" << int(IDC_KM_TO_MILE) << "0.621371";
    QTest::newRow("Pound>") << "1" << int(IDC_POUND_TO_KILO) << "0.453592";
    QTest::newRow("< Kilo") << "1" << int(IDC_KILO_TO_POUND) << "2.204622";
  }
  void everyCalculationButton() {
    QFETCH(QString, input);
    QFETCH(int, button);
    QFETCH(QString, result);
    TypeInput(input);
    AlertWatcher alerts;
    Click(dialog_, button);
    QCOMPARE(alerts.Seen(), std::vector<SeenAlert>{});
    QCOMPARE(Result(), result);
    QCOMPARE(LineText(dialog_, IDC_INPUT), input);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // An input line that cannot be scanned keeps the result line. After "="
  // and "Ratio" the focus goes back to the input line; after a list or
  // conversion command it stays on the button.
  void lineThatCannotBeScanned_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("focus");
    QTest::newRow("=") << int(IDC_EQUALS) << "7" << int(IDC_INPUT);
    QTest::newRow("Enter") << int(IDOK) << "7" << int(IDC_INPUT);
    QTest::newRow("Ratio") << int(IDC_RATIO) << "0" << int(IDC_INPUT);
    QTest::newRow("+") << int(IDC_ADD) << "7" << int(IDC_ADD);
    QTest::newRow("Max") << int(IDC_MAX) << "7" << int(IDC_MAX);
    QTest::newRow("Mile >") << int(IDC_MILE_TO_KM) << "7" << int(IDC_MILE_TO_KM);
  }
  void lineThatCannotBeScanned() {
    QFETCH(int, button);
    QFETCH(QString, result);
    QFETCH(int, focus);
    TypeInput("7");
    PressKey(dialog_, Input(), Qt::Key_Return);
    QCOMPARE(Result(), QStringLiteral("7"));
    Input()->clear();
    TypeInput("2x3");
    AlertWatcher alerts;
    if (button == IDOK) {
      PressKey(dialog_, Input(), Qt::Key_Return);
    } else {
      Click(dialog_, button);
    }
    WaitUntilActive(dialog_);
    QCOMPARE(alerts.Seen(),
             std::vector<SeenAlert>{Warning("Input Error", "'x' is not a valid input character.")});
    QCOMPARE(Result(), result);
    QCOMPARE(FocusId(dialog_), focus);
  }

  // After a list or conversion command whose line could not be scanned, the
  // focus stays on its button however many alerts the scan showed, and a
  // digit typed then does not land in the input line.
  void focusAfterSeveralAlerts_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("alerts");
    QTest::newRow("+, one alert") << "2x3" << int(IDC_ADD) << 1;
    QTest::newRow("+, two alerts") << "2x3y" << int(IDC_ADD) << 2;
    QTest::newRow("+, three alerts") << "2x3y4z" << int(IDC_ADD) << 3;
    QTest::newRow("Mean, a long number and a letter") << "12345678901234567890 2x" << int(IDC_MEAN) << 2;
    QTest::newRow("Mile >, one alert") << "5x" << int(IDC_MILE_TO_KM) << 1;
    QTest::newRow("Mile >, two alerts") << "5x y" << int(IDC_MILE_TO_KM) << 2;
    QTest::newRow("Mile >, three alerts") << "5x y z" << int(IDC_MILE_TO_KM) << 3;
  }
  void focusAfterSeveralAlerts() {
    QFETCH(QString, input);
    QFETCH(int, button);
    QFETCH(int, alerts);
    TypeInput(input);
    AlertWatcher watcher;
    Click(dialog_, button);
    WaitUntilActive(dialog_);
    QCOMPARE(int(watcher.Seen().size()), alerts);
    QCOMPARE(FocusId(dialog_), button);
    QTest::keyClick(WidgetOf(dialog_)->windowHandle(), '7');
    HandleQueuedMessages(dialog_);
    QCOMPARE(LineText(dialog_, IDC_INPUT), input);
    QCOMPARE(FocusId(dialog_), button);
  }

  void divideByZeroShowsZero() {
    TypeInput("8/0+3");
    AlertWatcher alerts;
    Click(dialog_, IDC_EQUALS);
    QCOMPARE(alerts.Seen(), std::vector<SeenAlert>{Warning("Divide by Zero Error",
                                                           "Input line contains an invalid divide by '0'.")});
    QCOMPARE(Result(), QStringLiteral("0"));
    WaitUntilActive(dialog_);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // Several alerts of one command come one after the other, each closed
  // before the next; a line feed in a text stays a line feed.
  void alertsInOrder() {
    TypeInput("(1000=1)(1075=?)");
    {
      AlertWatcher alerts;
      PressKey(dialog_, Input(), Qt::Key_Return);
      const SeenAlert equals = Warning("Input Error", "'=' is only valid input for the RATIO function.");
      const SeenAlert question = Warning("Input Error", "'?' is only valid input for the RATIO function.");
      QCOMPARE(alerts.Seen(), (std::vector<SeenAlert>{equals, equals, question}));
      QCOMPARE(Result(), QStringLiteral("1075000"));
    }

    Input()->clear();
    TypeInput("5 3");
    AlertWatcher twoNumbers;
    Click(dialog_, IDC_EQUALS);
    QCOMPARE(twoNumbers.Seen(),
             std::vector<SeenAlert>{Warning("Input Error",
                                            "Input Format Error. There are two numbers not separated by a "
                                            "function on the input line.\nFunctions:   + - / * (")});
    QCOMPARE(Result(), QStringLiteral("5"));
  }

  // Each row's "S" writes lastResult into its own line with the caret at the
  // start; its "R" puts a space and that line's text at the input line's
  // caret. Rows 4 and 5 are lines 1008 and 1007.
  void memoryRows_data() {
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("recall");
    QTest::addColumn<int>("line");
    QTest::newRow("row 1") << int(IDC_STORE1) << int(IDC_RECALL1) << 1004;
    QTest::newRow("row 2") << int(IDC_STORE2) << int(IDC_RECALL2) << 1005;
    QTest::newRow("row 3") << int(IDC_STORE3) << int(IDC_RECALL3) << 1006;
    QTest::newRow("row 4") << int(IDC_STORE4) << int(IDC_RECALL4) << 1008;
    QTest::newRow("row 5") << int(IDC_STORE5) << int(IDC_RECALL5) << 1007;
  }
  void memoryRows() {
    QFETCH(int, store);
    QFETCH(int, recall);
    QFETCH(int, line);
    Click(dialog_, store);
    QCOMPARE(LineText(dialog_, line), QStringLiteral("0"));

    TypeInput("1/3");
    Click(dialog_, IDC_EQUALS);
    Click(dialog_, store);
    QCOMPARE(LineText(dialog_, line), QStringLiteral("0.333333333"));
    QCOMPARE(Line(dialog_, line)->cursorPosition(), 0);
    QCOMPARE(Result(), QStringLiteral("0.333333333"));
    QCOMPARE(LineText(dialog_, IDC_INPUT), QStringLiteral("1/3"));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    for (int other : {1004, 1005, 1006, 1007, 1008}) {
      if (other != line) QCOMPARE(LineText(dialog_, other), QString());
    }

    TypeInput("*2");
    Click(dialog_, IDC_EQUALS);
    Click(dialog_, store);  // a second "S" replaces the first text
    QCOMPARE(LineText(dialog_, line), QStringLiteral("0.666666667"));

    Input()->clear();
    TypeInput("12");
    Click(dialog_, recall);
    QCOMPARE(LineText(dialog_, IDC_INPUT), QStringLiteral("12 0.666666667"));
    QCOMPARE(LineText(dialog_, line), QStringLiteral("0.666666667"));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // "R" and "Pi" insert where the caret stood, or over the selection, when
  // the user left the input line to press the button.
  void insertionAtTheCaret_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");  // 0: the caret at selectionStart
    QTest::addColumn<QString>("memory");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("expected");
    QTest::newRow("R at the end") << "12" << 2 << 0 << "7" << int(IDC_RECALL1) << "12 7";
    QTest::newRow("R of an empty line") << "" << 0 << 0 << "" << int(IDC_RECALL1) << " ";
    QTest::newRow("R of a typed expression") << "2*" << 2 << 0 << "(2+3)" << int(IDC_RECALL3) << "2* (2+3)";
    QTest::newRow("R in the middle") << "1234" << 2 << 0 << "x" << int(IDC_RECALL4) << "12 x34";
    QTest::newRow("R over a selection") << "1+2+3" << 2 << 1 << "9" << int(IDC_RECALL5) << "1+ 9+3";
    QTest::newRow("R over a backward selection") << "1+2+3" << 3 << -1 << "9" << int(IDC_RECALL2) << "1+ 9+3";
    QTest::newRow("Pi at the end") << "2*" << 2 << 0 << "" << int(IDC_PI) << "2* 3.1415926535897932";
    QTest::newRow("Pi at the start") << "*2" << 0 << 0 << "" << int(IDC_PI) << " 3.1415926535897932*2";
    QTest::newRow("Pi over a selection") << "1+2+3" << 1 << 2 << "" << int(IDC_PI) << "1 3.1415926535897932+3";
  }
  void insertionAtTheCaret() {
    QFETCH(QString, input);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, memory);
    QFETCH(int, button);
    QFETCH(QString, expected);
    const int memoryLine = button == IDC_RECALL1   ? IDC_MEMORY1
                           : button == IDC_RECALL2 ? IDC_MEMORY2
                           : button == IDC_RECALL3 ? IDC_MEMORY3
                           : button == IDC_RECALL4 ? IDC_MEMORY4
                                                   : IDC_MEMORY5;
    if (!memory.isEmpty()) TypeInto(Line(dialog_, memoryLine), memory);
    TypeInput(input);
    if (selectionLength == 0) {
      Input()->setCursorPosition(selectionStart);
    } else {
      Input()->setSelection(selectionStart, selectionLength);
    }
    Click(dialog_, button);
    QCOMPARE(LineText(dialog_, IDC_INPUT), expected);
    QCOMPARE(LineText(dialog_, memoryLine), memory);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // The input line and the memory lines take 149 characters, typed or
  // inserted; the result line takes any length.
  void lineLimits_data() {
    QTest::addColumn<int>("line");
    QTest::newRow("input line") << int(IDC_INPUT);
    QTest::newRow("memory line 1") << int(IDC_MEMORY1);
    QTest::newRow("memory line 4") << int(IDC_MEMORY4);
    QTest::newRow("memory line 5") << int(IDC_MEMORY5);
  }
  void lineLimits() {
    QFETCH(int, line);
    const QString full(149, QLatin1Char('7'));
    TypeInto(Line(dialog_, line), full + QStringLiteral("89"));
    QCOMPARE(LineText(dialog_, line), full);
    // Typing in the middle of a full line is refused too.
    Line(dialog_, line)->setCursorPosition(3);
    QTest::keyClicks(Line(dialog_, line), QStringLiteral("1"));
    HandleQueuedMessages(dialog_);
    QCOMPARE(LineText(dialog_, line), full);
  }

  // Typed up to the limit, a character of two UTF-16 units counts one: as
  // the 149th it goes in whole, and one more is refused whole, so that "="
  // names the character the user typed.
  void typingTwoUnitCharactersAtTheLimit() {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString sum = QStringLiteral("1+").repeated(73) + QStringLiteral("1 ");
    TypeInput(sum);
    // Each emoji comes in one key event, as the keyboard of the desktop gives it.
    for (int i = 0; i < 2; ++i) QTest::sendKeyEvent(QTest::Click, Input(), Qt::Key_unknown, smile, Qt::NoModifier);
    HandleQueuedMessages(dialog_);
    QCOMPARE(LineText(dialog_, IDC_INPUT), sum + smile);
    AlertWatcher alerts;
    Click(dialog_, IDC_EQUALS);
    QCOMPARE(alerts.Seen(),
             std::vector<SeenAlert>{Warning("Input Error", ("'" + smile + "' is not a valid input character.").toUtf8())});
  }

  // A paste in the middle of a line keeps the text around it and takes only
  // what fits.
  void pasteIsCutAtTheLimit() {
    QApplication::clipboard()->setText(QStringLiteral("abcdefghijklmnopqrst"));
    if (QApplication::clipboard()->text() != QStringLiteral("abcdefghijklmnopqrst")) {
      QSKIP("this platform has no clipboard");
    }
    TypeInput(QString(70, QLatin1Char('1')) + QString(70, QLatin1Char('2')));
    Input()->setCursorPosition(70);
    Input()->paste();
    QCOMPARE(LineText(dialog_, IDC_INPUT),
             QString(70, QLatin1Char('1')) + QStringLiteral("abcdefghi") + QString(70, QLatin1Char('2')));
    QCOMPARE(Input()->cursorPosition(), 79);

    // Characters beyond the Basic Multilingual Plane count one each and are
    // never cut in two.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    QApplication::clipboard()->setText(smile + smile + smile);
    Input()->setText(QString(147, QLatin1Char('3')));
    Input()->end(false);
    Input()->paste();
    QCOMPARE(LineText(dialog_, IDC_INPUT), QString(147, QLatin1Char('3')) + smile + smile);
    Input()->paste();
    QCOMPARE(LineText(dialog_, IDC_INPUT), QString(147, QLatin1Char('3')) + smile + smile);
  }

  // A text with line breaks, as copied from a terminal or a spreadsheet
  // cell, is pasted up to its first line break, whatever the break.
  void pasteTakesTheFirstLine_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("line feed") << int(IDC_INPUT) << "" << 0 << "12.5\n" << "12.5";
    QTest::newRow("carriage return and line feed") << int(IDC_INPUT) << "" << 0 << "12.5\r\n" << "12.5";
    QTest::newRow("carriage return") << int(IDC_INPUT) << "" << 0 << "12.5\r" << "12.5";
    QTest::newRow("text after the break") << int(IDC_INPUT) << "" << 0 << "12.5\n7\n8" << "12.5";
    QTest::newRow("break first") << int(IDC_INPUT) << "3" << 1 << "\r\n7" << "3";
    QTest::newRow("in the middle of the line") << int(IDC_INPUT) << "1+3" << 2 << "2\n" << "1+23";
    QTest::newRow("into a memory line") << int(IDC_MEMORY3) << "" << 0 << "6*7\r\n" << "6*7";
  }
  void pasteTakesTheFirstLine() {
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QApplication::clipboard()->setText(clipboard);
    if (QApplication::clipboard()->text() != clipboard) QSKIP("this platform has no clipboard");
    QLineEdit* edit = Line(dialog_, line);
    if (!before.isEmpty()) TypeInto(edit, before);
    edit->setFocus();
    edit->setCursorPosition(caret);
    PressKey(dialog_, edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(LineText(dialog_, line), after);
    QCOMPARE(edit->cursorPosition(), caret + after.size() - before.size());
    // The line is worked out as it shows: no alert about a character the
    // user cannot see.
    if (line == IDC_MEMORY3) Click(dialog_, IDC_RECALL3);
    AlertWatcher alerts;
    Click(dialog_, IDC_ADD);
    QCOMPARE(alerts.Seen(), std::vector<SeenAlert>{});
  }

  void recallIsCutAtTheLimit() {
    TypeInput(QString(140, QLatin1Char('1')));
    TypeInto(Line(dialog_, IDC_MEMORY2), QStringLiteral("2345678901234"));
    Click(dialog_, IDC_RECALL2);
    QCOMPARE(LineText(dialog_, IDC_INPUT), QString(140, QLatin1Char('1')) + QStringLiteral(" 23456789"));
    Click(dialog_, IDC_PI);  // nothing more fits
    QCOMPARE(LineText(dialog_, IDC_INPUT).size(), 149);
  }

  // A replacement of the selection inserts only what fits, counted in
  // characters: a character outside the Basic Multilingual Plane is one.
  void replacementCountsCharacters() {
    QString smiles;
    QByteArray smilesUtf8;
    for (int i = 0; i < 150; ++i) {
      smiles += QString::fromUtf8("\xF0\x9F\x98\x80");
      smilesUtf8 += "\xF0\x9F\x98\x80";
    }
    SendDlgItemMessage(dialog_, IDC_INPUT, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(smilesUtf8.constData()));
    QCOMPARE(LineText(dialog_, IDC_INPUT), smiles.left(298));

    std::vector<char> buffer(149 * 4 + 1, 'x');
    QCOMPARE(GetDlgItemText(dialog_, IDC_INPUT, buffer.data(), int(buffer.size())), 149 * 4);
    QCOMPARE(QByteArray(buffer.data()), smilesUtf8.left(149 * 4));
    // A short buffer never takes part of a character.
    QCOMPARE(GetDlgItemText(dialog_, IDC_INPUT, buffer.data(), 7), 4);
    QCOMPARE(QByteArray(buffer.data()), QByteArray("\xF0\x9F\x98\x80"));

    // The result line has no limit.
    const QByteArray longText(400, '5');
    SendDlgItemMessage(dialog_, IDC_RESULT, EM_SETSEL, 0, SelectionRange(0, kSelectToEnd));
    SendDlgItemMessage(dialog_, IDC_RESULT, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(longText.constData()));
    QCOMPARE(LineText(dialog_, IDC_RESULT), QString::fromLatin1(longText));
  }

  void selectionMessages_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");
    QTest::newRow("to the end") << 2 << kSelectToEnd << "12XY";
    QTest::newRow("whole line") << 0 << kSelectToEnd << "XY";
    QTest::newRow("caret only") << 1 << 1 << "1XY2345";
    QTest::newRow("backwards") << 4 << 1 << "1XY5";
  }
  void selectionMessages() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    TypeInput("12345");
    SendDlgItemMessage(dialog_, IDC_INPUT, EM_SETSEL, 0, SelectionRange(start, end));
    SendDlgItemMessage(dialog_, IDC_INPUT, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
    QCOMPARE(LineText(dialog_, IDC_INPUT), expected);
    QCOMPARE(Input()->cursorPosition(), expected.indexOf(QStringLiteral("XY")) + 2);
  }

  void clearResetsButKeepsTheMemory() {
    TypeInto(Line(dialog_, IDC_MEMORY3), QStringLiteral("(2+3)"));
    TypeInput("6*7");
    Click(dialog_, IDC_EQUALS);
    Click(dialog_, IDC_STORE1);
    QCOMPARE(LineText(dialog_, IDC_MEMORY1), QStringLiteral("42"));
    Click(dialog_, IDC_CLEAR);
    QCOMPARE(LineText(dialog_, IDC_INPUT), QString());
    QCOMPARE(Result(), QStringLiteral("0"));
    QVERIFY(calculatorState.lastResult == ExtendedNumber(0));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    QCOMPARE(LineText(dialog_, IDC_MEMORY1), QStringLiteral("42"));
    QCOMPARE(LineText(dialog_, IDC_MEMORY3), QStringLiteral("(2+3)"));
    Click(dialog_, IDC_STORE2);  // lastResult is 0 again
    QCOMPARE(LineText(dialog_, IDC_MEMORY2), QStringLiteral("0"));
  }

  // Tab and Shift+Tab go round the tab stops in template order: the input
  // line, "Clear" and the five memory lines (rows 4 and 5 in template order).
  void tabRing() {
    TypeInto(Line(dialog_, IDC_MEMORY1), QStringLiteral("55"));
    QTest::mouseClick(Input(), Qt::LeftButton);
    const std::vector<int> forward{IDC_CLEAR, IDC_MEMORY1, IDC_MEMORY2, IDC_MEMORY3,
                                   IDC_MEMORY4, IDC_MEMORY5, IDC_INPUT};
    for (int expected : forward) {
      PressKey(dialog_, QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(FocusId(dialog_), expected);
      if (expected == IDC_MEMORY1) QCOMPARE(Line(dialog_, IDC_MEMORY1)->selectedText(), QStringLiteral("55"));
    }
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
      PressKey(dialog_, QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(FocusId(dialog_), *it);
    }
    PressKey(dialog_, QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    // From a button, which is no tab stop, Tab and Shift+Tab go on to the
    // nearest tab stops after and before it in template order.
    Button(dialog_, IDC_RECALL3)->setFocus();
    PressKey(dialog_, Button(dialog_, IDC_RECALL3), Qt::Key_Tab);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    Button(dialog_, IDC_RECALL3)->setFocus();
    PressKey(dialog_, Button(dialog_, IDC_RECALL3), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusId(dialog_), int(IDC_MEMORY5));
  }

  // The input line keeps its caret and selection while another control has
  // the focus.
  void inputLineKeepsItsSelection() {
    TypeInput("1+2+3");
    Input()->setSelection(4, -2);
    QTest::mouseClick(Line(dialog_, IDC_MEMORY2), Qt::LeftButton);
    QCOMPARE(FocusId(dialog_), int(IDC_MEMORY2));
    QCOMPARE(Input()->selectedText(), QStringLiteral("2+"));
    QCOMPARE(Input()->cursorPosition(), 2);
  }

  // It draws the selection only while it has the focus, as a dialog's edit
  // lines do: the selection stays, undrawn, until the focus comes back.
  void aLineWithoutTheFocusHidesItsSelection() {
    TypeInput("1+2+3");
    Input()->setSelection(0, 3);
    const QColor highlight = Input()->palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [this, highlight] {
      const QImage image = Input()->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == highlight ? 1 : 0;
      }
      return count;
    };
    QVERIFY2(highlighted() > 0, "the focused line draws its selection");
    QTest::mouseClick(Line(dialog_, IDC_MEMORY2), Qt::LeftButton);
    HandleQueuedMessages(dialog_);
    QCOMPARE(FocusId(dialog_), int(IDC_MEMORY2));
    QCOMPARE(highlighted(), 0);
    QCOMPARE(Input()->selectedText(), QStringLiteral("1+2"));
    SetFocus(GetDlgItem(dialog_, IDC_INPUT));
    QVERIFY2(highlighted() > 0, "the selection is drawn again with the focus");
    QCOMPARE(Input()->selectedText(), QStringLiteral("1+2"));
  }

  // Whenever the dialog itself gets the focus, the focus passes on to the
  // input line: when it is activated again, or given the focus.
  void dialogPassesItsFocusToTheInputLine() {
    QTest::mouseClick(Line(dialog_, IDC_MEMORY5), Qt::LeftButton);
    QCOMPARE(FocusId(dialog_), int(IDC_MEMORY5));
    SetFocus(dialog_);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));

    QTest::mouseClick(Line(dialog_, IDC_MEMORY5), Qt::LeftButton);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    WidgetOf(dialog_)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(dialog_)));
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  void helpAndAbout_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("closingKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const QString help = QStringList{
        "Welcome to QORCALC, the calculator with the functions I always wanted in a calculator. View "
        "inputs, store values or expressions in memory that you can see and edit.",
        "",
        " QORCALC has four modes of operation: ",
        " 1) Enter numbers only and press: + - * / Mean Min Max",
        " 2) Enter numbers/functions, press equals '=' :",
        "      5+4*(6-2)/4 or 125+15% or 3.45/7 ",
        " 3) Enter ratios, if 1000m = 1km then 1075m = ? :",
        "      Enter (1000=1)(1075=?) Press the Ratio button.",
        " 4) Enter a single number. Press a Conversion button.",
        "      5 Miles equals ? KM. Enter 5, Press the Mile> button.",
        " - Input is processed left to right, use brackets to change this order if you wish.",
        " - A maximum of 9 decimal places are diplayed in results with trailing zeros automatically "
        "removed (0.100=> 0.1).",
        " - Notes: '-1' is treated differently from '- 1', in all other cases spaces are ignored. "
        "Watch out for rounding errors which may start to creep in for very large numbers."}
                             .join(QLatin1Char('\n'));
    const QString about = QStringLiteral(
        "QORCALC Version 1.0 \n\nWritten by the QORCALC developers.\nFree software under the MIT License.");
    QTest::newRow("Help, closed with Enter") << int(IDC_HELP) << int(Qt::Key_Return) << help << int(QMessageBox::NoIcon);
    QTest::newRow("Help, closed with Escape") << int(IDC_HELP) << int(Qt::Key_Escape) << help << int(QMessageBox::NoIcon);
    QTest::newRow("About, closed with Enter") << int(IDC_ABOUT) << int(Qt::Key_Return) << about << int(QMessageBox::Information);
    QTest::newRow("About, closed with Escape") << int(IDC_ABOUT) << int(Qt::Key_Escape) << about << int(QMessageBox::Information);
  }
  void helpAndAbout() {
    QFETCH(int, button);
    QFETCH(int, closingKey);
    QFETCH(QString, text);
    QFETCH(int, icon);
    AlertWatcher alerts(static_cast<Qt::Key>(closingKey));
    Click(dialog_, button);
    QCOMPARE(alerts.Seen(), (std::vector<SeenAlert>{{"QORCALC", text, static_cast<QMessageBox::Icon>(icon)}}));
    QVERIFY2(!alerts.ClosedByForce(), "the key did not close the box");
    WaitUntilActive(dialog_);
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
  }

  // A message box is modal to the dialog: while it is shown, the dialog's
  // buttons do nothing.
  void messageBoxIsModal() {
    bool pressedWhileShown = false;
    AlertWatcher alerts(Qt::Key_Return, [this, &pressedWhileShown] {
      // A click as the window system delivers it, to the dialog's window.
      QWidget* store = Button(dialog_, IDC_STORE1);
      QTest::mouseClick(WidgetOf(dialog_)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        store->mapTo(WidgetOf(dialog_), store->rect().center()));
      pressedWhileShown = true;
    });
    Click(dialog_, IDC_ABOUT);
    QVERIFY(pressedWhileShown);
    QCOMPARE(alerts.Seen().size(), std::size_t{1});
    QCOMPARE(LineText(dialog_, IDC_MEMORY1), QString());
  }

  // Assistive technology finds the result line and the memory lines as
  // what they are, with the text they hold.
  void linesAsAssistiveTechnologySeesThem() {
    TypeInput("6*7");
    Click(dialog_, IDC_EQUALS);
    Click(dialog_, IDC_STORE4);
    for (int id : {IDC_RESULT, IDC_MEMORY4}) {
      QAccessibleInterface* line = QAccessible::queryAccessibleInterface(Control(dialog_, id));
      QVERIFY(line != nullptr);
      QCOMPARE(line->role(), QAccessible::EditableText);
      QCOMPARE(line->text(QAccessible::Name), Control(dialog_, id)->accessibleName());
      QCOMPARE(line->text(QAccessible::Value), QStringLiteral("42"));
      QCOMPARE(bool(line->state().readOnly), id == IDC_RESULT);
    }
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
