// The calculator as assistive technology sees it: the window a frame named
// by its caption, the lines without the focus announced through the
// dialog's notification once the input is quiet, and the edit lines' text
// as one run.

#include <QAccessible>
#include <QClipboard>
#include <QTest>

#include "calculator_fixture.h"

using namespace calculator_test;

class AssistiveTest : public QObject {
  Q_OBJECT

 private:
  HWND dialog_ = nullptr;

  // The dialog's notification: its one child that assistive technology sees
  // without a widget.
  QAccessibleInterface* Notification() {
    for (QObject* child : WidgetOf(dialog_)->children()) {
      if (!child->isWidgetType()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
        if (accessible != nullptr && accessible->role() == QAccessible::Notification) return accessible;
      }
    }
    return nullptr;
  }

  // What the notification shows, or "" while it is hidden.
  QString Announced() {
    QAccessibleInterface* notification = Notification();
    if (notification == nullptr) return QStringLiteral("<no notification>");
    return notification->state().invisible ? QString() : notification->text(QAccessible::Name);
  }

 private slots:
  void init() { dialog_ = OpenActiveCalculator(); }
  void cleanup() {
    CloseCalculator(dialog_);
    dialog_ = nullptr;
  }

  void windowIsAFrameWithTheControlsAsChildren() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(dialog_));
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("QOR Calculator"));
    QCOMPARE(window->childCount(), 41);
    QCOMPARE(window->child(28)->object(), Control(dialog_, IDC_RESULT));
    QVERIFY(Notification() != nullptr);
    QCOMPARE(Notification()->parent()->object(), WidgetOf(dialog_));
  }

  // What a command wrote into a line without the focus is announced with the
  // line's name, once the input that asked for it is quiet; the input line,
  // which has the focus again after every command, is not announced, and
  // nothing is at start-up.
  void linesWithoutTheFocusAreAnnounced() {
    QCOMPARE(Announced(), QString());
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("6*7"));
    PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_Return);
    QTRY_COMPARE(Announced(), QStringLiteral("Result 42"));
    Click(dialog_, IDC_STORE4);
    QTRY_COMPARE(Announced(), QStringLiteral("Memory line 4 42"));
    Click(dialog_, IDC_PI);
    Click(dialog_, IDC_RECALL4);
    QTest::qWait(300);
    QCOMPARE(Announced(), QStringLiteral("Memory line 4 42"));
    Click(dialog_, IDC_CLEAR);
    QTRY_COMPARE(Announced(), QStringLiteral("Result 0"));
  }

  // A command run by its shortcut is announced as after a click, and so is
  // the result line's text copied to the clipboard, as "Copied" and the line.
  void shortcutsAndTheCopyAreAnnounced() {
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("4 5"));
    PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(Announced(), QStringLiteral("Result 9"));
    PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(Announced(), QStringLiteral("Copied Result 9"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9"));
  }

  // Every button gives its shortcut as the key binding of its press action,
  // the accelerator a screen reader says after the button's name; pressing
  // it from assistive technology runs its command.
  void buttonsGiveTheirShortcutAsKeyBinding_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("binding");
    QTest::newRow("=") << int{IDC_EQUALS} << QStringLiteral(";;Return");
    QTest::newRow("Ratio") << int{IDC_RATIO} << QStringLiteral(";;<Alt>r");
    QTest::newRow("Max") << int{IDC_MAX} << QStringLiteral(";;<Shift><Alt>n");
    QTest::newRow("S of row 4") << int{IDC_STORE4} << QStringLiteral(";;<Shift><Alt>4");
    QTest::newRow("R of row 5") << int{IDC_RECALL5} << QStringLiteral(";;<Alt>5");
    QTest::newRow("Clear") << int{IDC_CLEAR} << QStringLiteral(";;<Alt>Delete");
    QTest::newRow("Help") << int{IDC_HELP} << QStringLiteral(";;F1");
  }
  void buttonsGiveTheirShortcutAsKeyBinding() {
    QFETCH(int, id);
    QFETCH(QString, binding);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Control(dialog_, id));
    QVERIFY(button != nullptr && button->actionInterface() != nullptr);
    QCOMPARE(button->role(), QAccessible::Button);
    const QStringList actions = button->actionInterface()->actionNames();
    QVERIFY(!actions.isEmpty());
    QCOMPARE(actions.first(), QAccessibleActionInterface::pressAction());
    QCOMPARE(button->actionInterface()->keyBindingsForAction(actions.first()), QStringList{binding});
  }

  void everyButtonHasAKeyBindingAndPressesFromAssistiveTechnology() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(dialog_));
    int buttons = 0;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      if (child->role() != QAccessible::Button) continue;
      ++buttons;
      QAccessibleActionInterface* actions = child->actionInterface();
      QVERIFY2(actions != nullptr && !actions->keyBindingsForAction(actions->pressAction()).value(0).isEmpty(),
               qPrintable(child->text(QAccessible::Name)));
    }
    QCOMPARE(buttons, 34);
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("2 3"));
    QAccessible::queryAccessibleInterface(Control(dialog_, IDC_MULTIPLY))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(LineText(dialog_, IDC_RESULT), QStringLiteral("6"));
  }

  // After an alert the result is announced once the dialog is active again.
  void resultAfterAnAlert() {
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("8/0"));
    {
      AlertWatcher alerts;
      PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_Return);
      QCOMPARE(alerts.Seen().size(), std::size_t{1});
    }
    WaitUntilActive(dialog_);
    QTRY_COMPARE(Announced(), QStringLiteral("Result 0"));
  }

  // A memory line too narrow for its text gives the whole text after its
  // own description and as its tooltip; a text that fits, neither. The
  // input line gives neither, however long its text.
  void aLineTooNarrowForItsTextGivesItWhole_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("givesItWhole");
    QTest::newRow("memory line 1") << int{IDC_MEMORY1} << true;
    QTest::newRow("memory line 5") << int{IDC_MEMORY5} << true;
    QTest::newRow("input line") << int{IDC_INPUT} << false;
  }
  void aLineTooNarrowForItsTextGivesItWhole() {
    QFETCH(int, id);
    QFETCH(bool, givesItWhole);
    QLineEdit* line = Line(dialog_, id);
    const QString own = line->accessibleDescription();
    QVERIFY(!own.isEmpty());
    QCOMPARE(line->toolTip(), QString());
    const QString whole = QStringLiteral("1234567890.123456789*").repeated(5) + QStringLiteral("1");
    TypeInto(line, whole);
    QCOMPARE(line->text(), whole);
    QVERIFY(line->fontMetrics().horizontalAdvance(whole) > line->width());
    QCOMPARE(line->toolTip(), givesItWhole ? whole : QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Description),
             givesItWhole ? own + QStringLiteral(". Whole text: ") + whole : own);
    PressKey(dialog_, line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, QStringLiteral("7"));
    HandleQueuedMessages(dialog_);
    QCOMPARE(line->text(), QStringLiteral("7"));
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Description), own);
  }

  // A screen reader splits a line into its runs of attributes before it
  // speaks it: the whole text is one run, from any offset in it.
  void editLinesGiveTheirTextAsOneRun() {
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("8/0"));
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(Control(dialog_, IDC_INPUT))->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 3);
    QCOMPARE(text->text(0, 3), QStringLiteral("8/0"));
    for (int offset = 0; offset < 3; ++offset) {
      int start = -1;
      int end = -1;
      text->attributes(offset, &start, &end);
      QCOMPARE(start, 0);
      QCOMPARE(end, 3);
    }
  }
};

QTEST_MAIN(AssistiveTest)
#include "assistive_test.moc"
