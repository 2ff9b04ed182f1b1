// The calculator dialog as it stands on the screen: its 41 controls with
// their identifiers, classes, captions and places, its colours whatever the
// desktop's theme, its frame, its icon, the names assistive technology
// announces, and a layout that follows the font and the screen's scale.

#include <QImage>
#include <QStyleFactory>
#include <QTest>

#include "calculator_fixture.h"
#include "resources/icon_group.h"

using namespace calculator_test;

namespace {

struct ExpectedControl {
  int id;
  bool edit;
  const char* caption;
  int x, y, width, height;
  bool tabStop;
};

// The template, in template order: rectangles in dialog units.
const ExpectedControl kExpected[] = {
    {1000, true, "", 9, 7, 211, 12, true},
    {62, false, "Clear", 188, 24, 32, 14, true},
    {1004, true, "", 138, 25, 32, 12, true},
    {1005, true, "", 138, 41, 32, 12, true},
    {1006, true, "", 138, 57, 32, 12, true},
    {1008, true, "", 138, 73, 32, 12, true},
    {1007, true, "", 138, 89, 32, 12, true},
    {8, false, "=", 28, 24, 32, 14, false},
    {43, false, "+", 9, 24, 14, 14, false},
    {45, false, "-", 9, 40, 14, 14, false},
    {42, false, "*", 9, 56, 14, 14, false},
    {47, false, "/", 9, 72, 14, 14, false},
    {37, false, "Pi", 9, 88, 14, 14, false},
    {9, false, "Ratio", 28, 40, 32, 14, false},
    {10, false, "Mean", 28, 56, 32, 14, false},
    {11, false, "Min", 28, 72, 32, 14, false},
    {12, false, "Max", 28, 88, 32, 14, false},
    {13, false, "     F    >", 65, 24, 28, 14, false},
    {17, false, "<  oC    ", 92, 24, 28, 14, false},
    {14, false, "  Inch  >", 65, 40, 28, 14, false},
    {18, false, "<  CM   ", 92, 40, 28, 14, false},
    {15, false, "  Yard >", 65, 56, 28, 14, false},
    {19, false, "< Metre", 92, 56, 28, 14, false},
    {16, false, "  Mile  >", 65, 72, 28, 14, false},
    {20, false, "<  KM   ", 92, 72, 28, 14, false},
    {23, false, " Pound>", 65, 88, 28, 14, false},
    {24, false, "<  Kilo  ", 92, 88, 28, 14, false},
    {61, false, "Quit", 188, 88, 32, 14, false},
    {1001, true, "", 9, 111, 211, 12, false},
    {63, false, "About", 188, 56, 32, 14, false},
    {64, false, "Help", 188, 40, 32, 14, false},
    {44, false, "S", 125, 24, 14, 14, false},
    {46, false, "R", 169, 24, 14, 14, false},
    {48, false, "S", 125, 40, 14, 14, false},
    {49, false, "R", 169, 40, 14, 14, false},
    {50, false, "S", 125, 56, 14, 14, false},
    {51, false, "R", 169, 56, 14, 14, false},
    {52, false, "S", 125, 88, 14, 14, false},
    {53, false, "R", 169, 88, 14, 14, false},
    {54, false, "S", 125, 72, 14, 14, false},
    {55, false, "R", 169, 72, 14, 14, false},
};

constexpr int kDialogWidth = 229;
constexpr int kDialogHeight = 136;

// Every rectangle is its dialog-unit rectangle scaled by the dialog's own
// pixels per unit, within the rounding of one pixel.
void CheckLayout(QWidget* dialog) {
  const double perUnitX = dialog->width() / double(kDialogWidth);
  const double perUnitY = dialog->height() / double(kDialogHeight);
  const QList<QWidget*> children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(children.size(), qsizetype(std::size(kExpected)));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const ExpectedControl& c = kExpected[i];
    const QRect at = children[qsizetype(i)]->geometry();
    const QRect expected(qRound(c.x * perUnitX), qRound(c.y * perUnitY), qRound(c.width * perUnitX),
                         qRound(c.height * perUnitY));
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    QVERIFY2(near(at.x(), expected.x()) && near(at.y(), expected.y()) &&
                 near(at.width(), expected.width()) && near(at.height(), expected.height()),
             qPrintable(QStringLiteral("control %1 at %2,%3 %4x%5, expected %6,%7 %8x%9")
                            .arg(c.id).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                            .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
  }
}

// Every caption, spaces included, fits inside its button's bevel, and an
// edit line is tall enough for its text.
void CheckCaptionsVisible(HWND dialog) {
  for (const ExpectedControl& c : kExpected) {
    QWidget* widget = Control(dialog, c.id);
    const QFontMetrics metrics(widget->font());
    if (c.edit) {
      QVERIFY2(widget->height() >= metrics.height() + 4, qPrintable(QString::number(c.id)));
    } else {
      const int room = widget->width() - 6;
      QVERIFY2(metrics.horizontalAdvance(QString::fromUtf8(c.caption)) <= room,
               qPrintable(QStringLiteral("caption \"%1\" is cut").arg(c.caption)));
      QVERIFY2(metrics.height() <= widget->height() - 4, qPrintable(QString::number(c.id)));
    }
  }
}

}  // namespace

class DialogTest : public QObject {
  Q_OBJECT

 private:
  HWND dialog_ = nullptr;

 private slots:
  void init() { dialog_ = OpenActiveCalculator(); }
  void cleanup() {
    CloseCalculator(dialog_);
    dialog_ = nullptr;
  }

  void controlsOfTheTemplate() {
    QWidget* dialog = WidgetOf(dialog_);
    const QList<QWidget*> children = dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), qsizetype(std::size(kExpected)));
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
      const ExpectedControl& c = kExpected[i];
      QWidget* widget = Control(dialog_, c.id);
      QVERIFY2(widget == children[qsizetype(i)], qPrintable(QStringLiteral("control %1 out of order").arg(c.id)));
      QVERIFY(widget->isVisible());
      if (c.edit) {
        QVERIFY(Line(dialog_, c.id) != nullptr);
        QCOMPARE(Line(dialog_, c.id)->isReadOnly(), c.id == IDC_RESULT);
      } else {
        QVERIFY(Button(dialog_, c.id) != nullptr);
        QCOMPARE(Button(dialog_, c.id)->text(), QString::fromUtf8(c.caption));
        std::array<char, 32> caption{};
        GetDlgItemText(dialog_, c.id, caption.data(), int(caption.size()));
        QCOMPARE(QByteArray(caption.data()), QByteArray(c.caption));
      }
      QCOMPARE(widget->focusPolicy() == Qt::StrongFocus, c.tabStop);
    }
    QCOMPARE(GetDlgItem(dialog_, 2), nullptr);
    QCOMPARE(GetDlgItem(dialog_, 1002), nullptr);
  }

  void layoutInDialogUnits() {
    QWidget* dialog = WidgetOf(dialog_);
    CheckLayout(dialog);
    CheckCaptionsVisible(dialog_);
    // A horizontal unit is about a quarter of the font's average character
    // width, a vertical unit an eighth of its height.
    const QFontMetrics metrics(dialog->font());
    const double perUnitY = dialog->height() / double(kDialogHeight);
    QVERIFY2(perUnitY >= metrics.height() / 8.0 - 0.1, qPrintable(QString::number(perUnitY)));
  }

  // With a larger or a smaller desktop font the panel keeps its proportions
  // and every caption stays visible.
  void followsTheFont_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("6 points") << 6;
    QTest::newRow("14 points") << 14;
    QTest::newRow("24 points") << 24;
  }
  void followsTheFont() {
    QFETCH(int, points);
    QWidget* dialog = WidgetOf(dialog_);
    const QSize before = dialog->size();
    QFont font = dialog->font();
    const double ratio = points / font.pointSizeF();
    font.setPointSize(points);
    dialog->setFont(font);
    CheckLayout(dialog);
    CheckCaptionsVisible(dialog_);
    const double widthRatio = dialog->width() / double(before.width());
    const double heightRatio = dialog->height() / double(before.height());
    QVERIFY2(std::abs(widthRatio / heightRatio - 1) < 0.15,
             qPrintable(QStringLiteral("%1 x %2").arg(widthRatio).arg(heightRatio)));
    QVERIFY2(heightRatio > ratio * 0.7 && heightRatio < ratio * 1.3, qPrintable(QString::number(heightRatio)));
  }

  // The window's frame: the caption, a minimize button, no maximize button,
  // a fixed size, and the icon of the icon group.
  void windowFrame() {
    QWidget* dialog = WidgetOf(dialog_);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("QOR Calculator"));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // The icon comes at the screen's own resolution: 32 device pixels at
    // scale 1, 64 at scale 2, scaled without smoothing so that the pixel art
    // stays sharp.
    const qreal scale = dialog->devicePixelRatioF();
    const QPixmap icon = dialog->windowIcon().pixmap(QSize(32, 32), scale);
    QCOMPARE(icon.size(), QSize(qRound(32 * scale), qRound(32 * scale)));
    if (scale == 2) {
      const QImage big = icon.toImage(), small = dialog->windowIcon().pixmap(QSize(32, 32), 1.0).toImage();
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) QCOMPARE(big.pixel(2 * x + 1, 2 * y + 1), small.pixel(x, y));
      }
    }
    // At 16 and 24 pixels, as title bars and task bars show it, the icon is
    // the image drawn at that size, not the 32-pixel one shrunk.
    for (const IconImage& image : kCalculatorIcon.images) {
      if (image.width == 32) continue;
      const QSize size(image.width, image.height);
      QCOMPARE(dialog->windowIcon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
               QImage(image.xpm).convertToFormat(QImage::Format_ARGB32));
    }
    QVERIFY(LoadIcon(nullptr, "QORCALC") != nullptr);
    QVERIFY(LoadIcon(nullptr, "qorcalc") == LoadIcon(nullptr, "QORCALC"));
    QVERIFY(LoadIcon(nullptr, "OTHER") == nullptr);
  }

  // Cyan background, grey buttons, white edit lines with black text, drawn
  // so also under a dark theme in another style.
  void colours_data() {
    QTest::addColumn<bool>("darkTheme");
    QTest::newRow("desktop theme") << false;
    QTest::newRow("dark theme") << true;
  }
  void colours() {
    QFETCH(bool, darkTheme);
    const QPalette original = QApplication::palette();
    if (darkTheme) {
      CloseCalculator(dialog_);
      QPalette dark;
      for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) dark.setColor(role, QColor(30, 30, 40));
      for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) dark.setColor(role, QColor(230, 230, 230));
      QApplication::setPalette(dark);
      dialog_ = OpenActiveCalculator();
    }
    TypeInto(Line(dialog_, IDC_MEMORY1), QStringLiteral("8"));
    const QImage image = WidgetOf(dialog_)->grab().toImage();
    QApplication::setPalette(original);
    const qreal scale = image.devicePixelRatio();
    const auto pixel = [&](QWidget* widget, QPoint offset) {
      const QPoint at = widget->mapTo(WidgetOf(dialog_), offset);
      return image.pixelColor(int(at.x() * scale), int(at.y() * scale));
    };
    QCOMPARE(pixel(WidgetOf(dialog_), QPoint(2, 2)), QColor(0, 255, 255));
    QWidget* input = Control(dialog_, IDC_INPUT);
    QCOMPARE(pixel(input, QPoint(input->width() - 6, input->height() / 2)), QColor(255, 255, 255));
    QWidget* result = Control(dialog_, IDC_RESULT);
    QCOMPARE(pixel(result, QPoint(result->width() - 6, result->height() / 2)), QColor(255, 255, 255));
    for (int id : {IDC_CLEAR, IDC_EQUALS, IDC_STORE4}) {
      QWidget* button = Control(dialog_, id);
      const QColor grey = pixel(button, QPoint(4, button->height() / 2));
      QVERIFY2(grey.red() == grey.green() && grey.green() == grey.blue() && grey.red() > 150 && grey.red() < 250,
               qPrintable(grey.name()));
    }
    for (int id : {IDC_INPUT, IDC_RESULT, IDC_MEMORY1}) {
      QCOMPARE(Control(dialog_, id)->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
    QCOMPARE(Control(dialog_, IDC_ADD)->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    // The "8" typed into memory line 1 is drawn in black.
    QWidget* memory = Control(dialog_, IDC_MEMORY1);
    bool black = false;
    for (int x = 0; x < memory->width() && !black; ++x) {
      for (int y = 0; y < memory->height() && !black; ++y) {
        const QColor c = pixel(memory, QPoint(x, y));
        black = c.red() < 60 && c.green() < 60 && c.blue() < 60;
      }
    }
    QVERIFY(black);
  }

  // The drawing follows the screen's scale factor: the same layout in
  // device-independent pixels, drawn with more device pixels.
  void followsTheScreenScale() {
    QWidget* dialog = WidgetOf(dialog_);
    const QImage image = dialog->grab().toImage();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
      QCOMPARE(dialog->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    QCOMPARE(image.size(), dialog->size() * dialog->devicePixelRatio());
    CheckLayout(dialog);
  }

  void accessibleNames() {
    for (const ExpectedControl& c : kExpected) {
      QWidget* widget = Control(dialog_, c.id);
      QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(QString::number(c.id)));
      QVERIFY2(!widget->accessibleDescription().isEmpty(), qPrintable(QString::number(c.id)));
      if (!c.edit) QCOMPARE(Button(dialog_, c.id)->text(), QString::fromUtf8(c.caption));
    }
    QVERIFY(Control(dialog_, IDC_RESULT)->accessibleName() != Control(dialog_, IDC_INPUT)->accessibleName());
    QVERIFY(Control(dialog_, IDC_MEMORY4)->accessibleName() != Control(dialog_, IDC_MEMORY5)->accessibleName());
  }
};

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
