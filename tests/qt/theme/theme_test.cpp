// The calculator follows the desktop's theme, as the desktop portal's
// appearance settings give it: light when the desktop says nothing (pixel
// for pixel the look of a desktop without a portal), dark and high contrast
// when it asks for them, and a change while the calculator runs is seen at
// once, the lines' texts kept. The contrast of text, edges and the focus is
// measured on the dialog's and an alert's pictures.
//
// theme_test.sh runs it on a private session bus with portal_stand_in.py,
// each time with the functions and settings its step needs (see there):
// QORCALC_THEME_PICTURES names the folder of the light pictures that the run
// without a bus writes and the runs with a portal compare with;
// QORCALC_THEME_AT_START the theme the portal asks for when the calculator
// starts ("light", "dark" or "high-contrast").

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QtMath>
#include <algorithm>
#include <optional>

#include "../calculator_fixture.h"
#include "resources/dialog_colours.h"

using namespace calculator_test;

namespace {

double Luminance(QColor colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double Contrast(QColor a, QColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Colour(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// What a picture of a window shows of one control: the window's ground
// beside it, its edge, the face inside that edge, the edge as it stands out
// from the face, and the text: the pixel of its middle that stands
// out most from the face.
struct ControlLook {
  QColor ground, edge, inner, face, text;
};

ControlLook LookOf(const QImage& picture, QWidget* window, QWidget* control) {
  const qreal scale = picture.devicePixelRatio();
  const auto at = [&](QPoint p) {
    const QPoint in = control->mapTo(window, p);
    return picture.pixelColor(int(in.x() * scale), int(in.y() * scale));
  };
  ControlLook look;
  look.ground = picture.pixelColor(int(2 * scale), int(2 * scale));
  const int middle = control->height() / 2;
  // The edge is drawn within the control's outer pixels, the focus edge as
  // two of them: of the outer three, the one that stands out most from the
  // ground, and the one that stands out most from the face.
  look.edge = at(QPoint(0, middle));
  look.inner = at(QPoint(1, middle));
  // A label is text on the window's ground.
  look.face = qobject_cast<QLabel*>(control) != nullptr ? look.ground : at(QPoint(control->width() - 4, middle));
  for (int x = 0; x < 3; ++x) {
    const QColor c = at(QPoint(x, middle));
    if (Contrast(c, look.ground) > Contrast(look.edge, look.ground)) look.edge = c;
    if (Contrast(c, look.face) > Contrast(look.inner, look.face)) look.inner = c;
  }
  look.text = look.face;
  for (int x = 3; x < control->width() - 3; ++x) {
    for (int y = 3; y < control->height() - 3; ++y) {
      const QColor c = at(QPoint(x, y));
      if (Contrast(c, look.face) > Contrast(look.text, look.face)) look.text = c;
    }
  }
  return look;
}

// The smallest contrast of each kind over a window's controls.
struct Figures {
  double text = 99, edge = 99, focus = 99;
};

Figures Measure(const QImage& picture, QWidget* window, const QList<QWidget*>& withText, QWidget* focused) {
  Figures figures;
  for (QWidget* control : withText) {
    const ControlLook look = LookOf(picture, window, control);
    figures.text = std::min(figures.text, Contrast(look.text, look.face));
    if (control != focused) figures.edge = std::min(figures.edge, Contrast(look.edge, look.ground));
  }
  if (focused != nullptr) {
    const ControlLook look = LookOf(picture, window, focused);
    figures.focus = std::min({Contrast(look.edge, look.ground), Contrast(look.inner, look.face)});
  }
  return figures;
}

QString Say(const char* what, const Figures& f) {
  return QStringLiteral("%1: text %2 : 1, edges %3 : 1, focus %4 : 1")
      .arg(QLatin1String(what))
      .arg(f.text, 0, 'f', 1)
      .arg(f.edge, 0, 'f', 1)
      .arg(f.focus, 0, 'f', 1);
}

// Asks the stand-in portal to change one appearance setting, which it
// signals as the desktop's portal does.
void SetPortal(const char* key, uint value) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.qorcalc.PortalStandIn"), QStringLiteral("Set"));
  call << QString::fromLatin1(key) << value;
  const QDBusMessage answer = QDBusConnection::sessionBus().call(call);
  QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(answer.errorMessage()));
}

const DialogColours& ColoursOf(const char* theme) {
  const QByteArray name(theme);
  if (name == "dark") return kCalculatorThemes.dark;
  if (name == "high-contrast") return kCalculatorThemes.highContrast;
  return kCalculatorThemes.light;
}

}  // namespace

class ThemeTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // A steady caret, so that two pictures of the same look are the same.
    QApplication::setCursorFlashTime(0);
    dialog_ = OpenActiveCalculator();
    TypeInto(Line(dialog_, IDC_MEMORY1), QStringLiteral("8"));
    TypeInto(Line(dialog_, IDC_INPUT), QStringLiteral("12+3"));
    Click(dialog_, IDC_EQUALS);
  }
  void cleanup() { CloseCalculator(dialog_); }

  // Without a session bus: the light pictures, for the runs with a portal.
  void writeLightPictures() {
    const QString folder = qEnvironmentVariable("QORCALC_THEME_PICTURES");
    QVERIFY(!folder.isEmpty());
    QVERIFY(Dialog()->grab().toImage().save(folder + "/light.png"));
    QVERIFY(AlertPicture().save(folder + "/light-alert.png"));
  }

  // The theme the portal asks for at the start is the dialog's first look,
  // and an alert's.
  void startsInThePortalsTheme() {
    const QByteArray theme = qgetenv("QORCALC_THEME_AT_START");
    const DialogColours& colours = ColoursOf(theme.constData());
    QCOMPARE(Dialog()->palette().color(QPalette::Window), Colour(colours.ground));
    const QImage picture = Dialog()->grab().toImage();
    QCOMPARE(picture.pixelColor(2, 2), Colour(colours.ground));
    if (theme == "light" || theme.isEmpty()) {
      CompareWithLight(picture, AlertPicture());
    } else {
      CheckContrast(theme.constData(), picture);
    }
  }

  // Light, then dark, high contrast, dark again and light: each at once, the
  // lines' texts kept; light again is light to the pixel.
  void followsEveryChange() {
    const QImage light = Dialog()->grab().toImage();
    const QImage lightAlert = AlertPicture();
    const QString input = LineText(dialog_, IDC_INPUT);
    const QString result = LineText(dialog_, IDC_RESULT);
    const QString memory = LineText(dialog_, IDC_MEMORY1);
    QCOMPARE(result, QStringLiteral("15"));
    struct Step {
      const char* key;
      uint value;
      const char* theme;
    };
    for (const Step step : {Step{"color-scheme", 1, "dark"}, Step{"contrast", 1, "high-contrast"},
                            Step{"contrast", 0, "dark"}, Step{"color-scheme", 2, "light"},
                            Step{"color-scheme", 1, "dark"}, Step{"color-scheme", 0, "light"}}) {
      SetPortal(step.key, step.value);
      const QColor ground = Colour(ColoursOf(step.theme).ground);
      QTRY_COMPARE(Dialog()->palette().color(QPalette::Window), ground);
      QCoreApplication::processEvents();
      const QImage picture = Dialog()->grab().toImage();
      QCOMPARE(picture.pixelColor(2, 2), ground);
      QCOMPARE(LineText(dialog_, IDC_INPUT), input);
      QCOMPARE(LineText(dialog_, IDC_RESULT), result);
      QCOMPARE(LineText(dialog_, IDC_MEMORY1), memory);
      if (QByteArray(step.theme) == "light") {
        QVERIFY2(picture == light, step.key);
        QVERIFY2(AlertPicture() == lightAlert, step.key);
      } else {
        CheckContrast(step.theme, picture);
      }
    }
  }

 private:
  QWidget* Dialog() const { return WidgetOf(dialog_); }

  // An alert's picture, taken while it is open: "Divide by Zero Error", its
  // OK button with the focus. The input line gets its text back, and the
  // result line its value.
  QImage AlertPicture() {
    QImage picture;
    TakeAlertPicture(picture);
    return picture;
  }
  void TakeAlertPicture(QImage& picture) {
    const QString input = LineText(dialog_, IDC_INPUT);
    {
      AlertWatcher watcher(Qt::Key_Return, [&picture] {
        QWidget* box = QApplication::activeModalWidget();
        if (box != nullptr) picture = box->grab().toImage();
      });
      Line(dialog_, IDC_INPUT)->setText(QStringLiteral("8/0"));
      Click(dialog_, IDC_EQUALS);
      QTRY_VERIFY(!picture.isNull());
    }
    Line(dialog_, IDC_INPUT)->setText(input);
    Click(dialog_, IDC_EQUALS);
  }

  void CompareWithLight(const QImage& picture, const QImage& alert) {
    const QString folder = qEnvironmentVariable("QORCALC_THEME_PICTURES");
    QVERIFY(!folder.isEmpty());
    const QImage light(folder + "/light.png");
    const QImage lightAlert(folder + "/light-alert.png");
    QVERIFY(!light.isNull() && !lightAlert.isNull());
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), light.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(alert.convertToFormat(QImage::Format_RGB32), lightAlert.convertToFormat(QImage::Format_RGB32));
    // The light theme's own figures, for the record: its edges are Fusion's
    // shading of the cyan.
    QList<QWidget*> controls;
    for (int id : {IDC_INPUT, IDC_RESULT, IDC_MEMORY1, IDC_EQUALS, IDC_CLEAR, IDC_STORE4}) {
      controls << Control(dialog_, id);
    }
    qInfo().noquote() << Say("light", Measure(picture, Dialog(), controls, Control(dialog_, IDC_INPUT)));
  }

  // Text against its ground at least 4.5 : 1, edges and the focus at least
  // 3 : 1, on the dialog and on an alert.
  void CheckContrast(const char* theme, const QImage& picture) {
    QList<QWidget*> controls;
    for (int id : {IDC_INPUT, IDC_RESULT, IDC_MEMORY1, IDC_EQUALS, IDC_CLEAR, IDC_STORE4, IDC_KILO_TO_POUND}) {
      controls << Control(dialog_, id);
    }
    QCOMPARE(FocusId(dialog_), int(IDC_INPUT));
    const Figures dialog = Measure(picture, Dialog(), controls, Control(dialog_, IDC_INPUT));
    Keep(picture, theme, "");
    qInfo().noquote() << Say(theme, dialog);
    QVERIFY2(dialog.text >= 4.5 && dialog.edge >= 3 && dialog.focus >= 3, qPrintable(Say(theme, dialog)));

    std::optional<Figures> alert;
    {
      AlertWatcher watcher(Qt::Key_Return, [&alert, theme] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        QCoreApplication::processEvents();
        const QImage boxPicture = box->grab().toImage();
        QWidget* ok = box->button(QMessageBox::Ok);
        QList<QWidget*> parts{ok};
        for (QLabel* label : box->findChildren<QLabel*>()) {
          if (!label->text().isEmpty()) parts << label;
        }
        // The label has no edge of its own: its ground is the box's.
        Figures f = Measure(boxPicture, box, parts, ok->hasFocus() ? ok : nullptr);
        Keep(boxPicture, theme, "-alert");
        alert = f;
      });
      const QString input = LineText(dialog_, IDC_INPUT);
      Line(dialog_, IDC_INPUT)->setText(QStringLiteral("8/0"));
      Click(dialog_, IDC_EQUALS);
      QTRY_VERIFY(alert.has_value());
      Line(dialog_, IDC_INPUT)->setText(input);
      Click(dialog_, IDC_EQUALS);
    }
    qInfo().noquote() << Say((QByteArray(theme) + " alert").constData(), *alert);
    QVERIFY2(alert->text >= 4.5 && alert->focus >= 3, qPrintable(Say(theme, *alert)));
  }

  // With QORCALC_THEME_KEEP, each theme's pictures are kept there.
  static void Keep(const QImage& picture, const char* theme, const char* part) {
    const QString folder = qEnvironmentVariable("QORCALC_THEME_KEEP");
    if (!folder.isEmpty()) picture.save(QStringLiteral("%1/qt-%2%3.png").arg(folder, theme, part));
  }

  HWND dialog_ = nullptr;
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
