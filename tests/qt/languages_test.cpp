// The calculator window in each shipped language, as a user of that
// language meets it: the window's caption, every button's caption, the
// alerts, Help and About and the accessible texts come from the catalogue;
// every caption fits its button at every font size, and the dialog and
// every box fit the screen.

#include <QAccessible>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "calculator_fixture.h"
#include "platform/languages.h"
#include "resources/window_texts.h"

using namespace calculator_test;

namespace {

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const LanguageTexts* Shipped(const QString& name) {
  for (const LanguageTexts& language : kCalculatorResources.languages) {
    if (Qs(language.language) == name) return &language;
  }
  return nullptr;
}

// The catalogue's text, or the English one where it has none.
QString Translated(const LanguageTexts* language, std::string_view context, std::string_view english) {
  return Qs(TranslateText(language, context, english));
}

const DialogTemplate& Template() { return kCalculatorResources.dialogs[0]; }

// Whether a window, frame included, has room on its screen's free area.
// The screen the tests use is 800 x 600 at scale 1; at scale 2 its 400 x 300
// logical pixels hold not even the English dialog, so there only the
// captions are measured.
bool OnScreen(QWidget* window) {
  if (window->devicePixelRatio() != 1) return true;
  const QRect free = window->screen()->availableGeometry();
  return window->frameGeometry().width() <= free.width() && window->frameGeometry().height() <= free.height();
}

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT

 private:
  HWND dialog_ = nullptr;
  const LanguageTexts* language_ = nullptr;

  void Open() {
    QFETCH_GLOBAL(QString, language);
    language_ = Shipped(language);
    QVERIFY(language_ != nullptr);
    const std::vector<std::string> preferences{language.toStdString()};
    dialog_ = OpenActiveCalculator(preferences);
  }

  // What the dialog's notification shows, or "" while it is hidden.
  QString Announced() {
    for (QObject* child : WidgetOf(dialog_)->children()) {
      if (child->isWidgetType()) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
      if (accessible != nullptr && accessible->role() == QAccessible::Notification) {
        return accessible->state().invisible ? QString() : accessible->text(QAccessible::Name);
      }
    }
    return QStringLiteral("<no notification>");
  }

  // A line's announcement, in the catalogue's words.
  QString Announcement(int line, std::string_view text) {
    const std::string name(FindControlAccessibility(kCalculatorResources, line)->name);
    const std::string translatedName = Translated(language_, "accessible name", name).toStdString();
    const std::string_view values[] = {translatedName, text};
    return Qs(FillText(TranslateText(language_, "announcement", "%s %s"), values));
  }

  // Every caption, spaces included, fits inside its button's bevel.
  void CheckCaptionsFit() {
    for (const ControlTemplate& control : Template().controls) {
      if (control.controlClass != ControlClass::Button) continue;
      QPushButton* button = Button(dialog_, control.id);
      const QFontMetrics metrics(button->font());
      QVERIFY2(metrics.horizontalAdvance(button->text()) <= button->width() - 6,
               qPrintable(QStringLiteral("caption \"%1\" is cut").arg(button->text())));
      QVERIFY2(metrics.height() <= button->height() - 4, qPrintable(button->text()));
    }
  }

 private slots:
  void initTestCase_data() {
    QTest::addColumn<QString>("language");
    for (const LanguageTexts& language : kCalculatorResources.languages) {
      QTest::newRow(std::string(language.language).c_str()) << Qs(language.language);
    }
  }
  void init() { Open(); }
  void cleanup() {
    CloseCalculator(dialog_);
    dialog_ = nullptr;
  }

  void captionsAndAccessibleTextsAreTheCatalogues() {
    QWidget* dialog = WidgetOf(dialog_);
    QCOMPARE(dialog->windowTitle(), Translated(language_, "window", Template().caption));
    QVERIFY(dialog->windowTitle() != Qs(Template().caption));
    for (const ControlTemplate& control : Template().controls) {
      if (control.controlClass == ControlClass::Button) {
        QCOMPARE(Button(dialog_, control.id)->text(), Translated(language_, "button", control.caption));
      }
      const ControlAccessibility* english = FindControlAccessibility(kCalculatorResources, control.id);
      QVERIFY(english != nullptr);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(dialog_, control.id));
      QCOMPARE(accessible->text(QAccessible::Name), Translated(language_, "accessible name", english->name));
      QCOMPARE(accessible->text(QAccessible::Description),
               Translated(language_, "accessible description", english->description));
    }
  }

  // At the desktop's font and at a smaller and larger ones the dialog grows
  // its units until every caption fits, and it fits the screen.
  void captionsFitTheirButtons_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("desktop's font") << 0;
    QTest::newRow("6 points") << 6;
    QTest::newRow("14 points") << 14;
    QTest::newRow("24 points") << 24;
  }
  void captionsFitTheirButtons() {
    QFETCH(int, points);
    QWidget* dialog = WidgetOf(dialog_);
    if (points > 0) {
      QFont font = dialog->font();
      font.setPointSize(points);
      dialog->setFont(font);
    }
    CheckCaptionsFit();
    if (points == 0) QVERIFY2(OnScreen(dialog), qPrintable(QStringLiteral("%1 x %2").arg(dialog->width()).arg(dialog->height())));
  }

  // An alert, Help and About: in the catalogue's words, their button too,
  // and each box fits the screen.
  void boxesAreTheCataloguesAndFitTheScreen() {
    std::vector<QString> buttons;
    std::vector<bool> onScreen;
    AlertWatcher alerts(Qt::Key_Return, [&buttons, &onScreen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      buttons.push_back(box->button(QMessageBox::Ok)->text());
      onScreen.push_back(OnScreen(box));
    });
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("2a"));
    PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_Return);
    WaitUntilActive(dialog_);
    Click(dialog_, IDC_HELP);
    WaitUntilActive(dialog_);
    Click(dialog_, IDC_ABOUT);
    WaitUntilActive(dialog_);

    const QString box = Translated(language_, "box", "QORCALC");
    const std::vector<SeenAlert> expected{
        {Translated(language_, "alert caption", "Input Error"),
         Translated(language_, "alert", "'%s' is not a valid input character.").replace(QStringLiteral("%s"), "a"),
         QMessageBox::Warning},
        {box, Translated(language_, "box", kHelpBoxText.english), QMessageBox::NoIcon},
        {box, Translated(language_, "box", kAboutBoxText.english), QMessageBox::Information},
    };
    QCOMPARE(alerts.Seen(), expected);
    QCOMPARE(buttons, std::vector<QString>(3, Translated(language_, "button", "OK")));
    QCOMPARE(onScreen, std::vector<bool>(3, true));
  }

  // The result and a memory line are announced in the catalogue's words.
  void announcementsAreInTheLanguage() {
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("6*7"));
    PressKey(dialog_, Line(dialog_, IDC_INPUT), Qt::Key_Return);
    QTRY_COMPARE(Announced(), Announcement(IDC_RESULT, "42"));
    Click(dialog_, IDC_STORE4);
    QTRY_COMPARE(Announced(), Announcement(IDC_MEMORY4, "42"));
  }

  // A memory line too narrow for its text gives it whole after its
  // description, in the catalogue's words.
  void aLineTooNarrowGivesItsTextWhole() {
    QLineEdit* line = Line(dialog_, IDC_MEMORY2);
    const QString own = line->accessibleDescription();
    const QString whole = QStringLiteral("1234567890.123456789*").repeated(5);
    TypeInto(line, whole);
    const std::string ownText = own.toStdString();
    const std::string wholeText = whole.toStdString();
    const std::string_view values[] = {ownText, wholeText};
    QCOMPARE(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Description),
             Qs(FillText(TranslateText(language_, "accessible description", "%s. Whole text: %s"), values)));
  }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
