// The calculator as assistive technology sees it: the window a frame named
// by its caption, the lines without the focus announced through the
// dialog's notification once the input is quiet, and the edit lines' text
// as one run.

#include <QAccessible>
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
