#include "style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "qt_text.h"

QStyle* DialogStyle() {
  static QStyle* style = [] {
    QStyle* application = QApplication::style();
    if (application != nullptr && application->name().compare("fusion", Qt::CaseInsensitive) == 0) {
      return static_cast<QStyle*>(nullptr);
    }
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion != nullptr) fusion->setParent(qApp);
    return fusion;
  }();
  return style;
}

namespace {

// Fusion shades a button's edge and a line's frame from the ground, which on
// a dark ground leaves them hardly visible. Here a button is a flat face in
// its colour within a one-pixel edge, a line's frame a one-pixel edge, and
// the control with the focus has a two-pixel edge in the focus colour
// instead. Everything else is Fusion's.
class FlatEdgesStyle final : public QProxyStyle {
 public:
  FlatEdgesStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void SetColours(const DialogColours& colours) {
    edge_ = ColourOf(colours.edge);
    focus_ = ColourOf(colours.focus);
    pressed_ = ColourOf(colours.midlight);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    switch (element) {
      case PE_PanelButtonCommand: {
        const bool down = (option->state & (State_Sunken | State_On)) != 0;
        painter->fillRect(option->rect, down ? pressed_ : option->palette.color(QPalette::Button));
        DrawEdge(painter, option);
        return;
      }
      case PE_PanelLineEdit: {
        painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame != nullptr && frame->lineWidth > 0) DrawEdge(painter, option);
        return;
      }
      case PE_FrameLineEdit:
        DrawEdge(painter, option);
        return;
      case PE_FrameFocusRect:
        return;  // the focus is the control's edge
      default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

 private:
  void DrawEdge(QPainter* painter, const QStyleOption* option) const {
    const bool focused = (option->state & State_HasFocus) != 0;
    const int width = focused ? 2 : 1;
    const QRect r = option->rect;
    const QColor colour = focused ? focus_ : edge_;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    painter->fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
  }

  QColor edge_, focus_, pressed_;
};

}  // namespace

QStyle* ThemedStyle(const DialogColours& colours) {
  static FlatEdgesStyle* style = [] {
    auto* made = new FlatEdgesStyle;
    made->setParent(qApp);
    return made;
  }();
  style->SetColours(colours);
  return style;
}

QPalette DialogPalette(const DialogColours& colours) {
  QPalette palette;
  const QColor ground = ColourOf(colours.ground);
  const QColor disabled = ColourOf(colours.disabledText);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = group == QPalette::Disabled;
    palette.setColor(group, QPalette::Window, ground);
    palette.setColor(group, QPalette::WindowText, off ? disabled : ColourOf(colours.text));
    palette.setColor(group, QPalette::Button, ColourOf(colours.button));
    palette.setColor(group, QPalette::ButtonText, off ? disabled : ColourOf(colours.buttonText));
    palette.setColor(group, QPalette::Base, ColourOf(colours.line));
    palette.setColor(group, QPalette::AlternateBase, ColourOf(colours.line));
    palette.setColor(group, QPalette::Text, off ? disabled : ColourOf(colours.lineText));
    palette.setColor(group, QPalette::PlaceholderText, disabled);
    palette.setColor(group, QPalette::BrightText, ColourOf(colours.light));
    palette.setColor(group, QPalette::Light, ColourOf(colours.light));
    palette.setColor(group, QPalette::Midlight, ColourOf(colours.midlight));
    palette.setColor(group, QPalette::Mid, ColourOf(colours.mid));
    palette.setColor(group, QPalette::Dark, ColourOf(colours.dark));
    palette.setColor(group, QPalette::Shadow, ColourOf(colours.shadow));
    palette.setColor(group, QPalette::Highlight, ColourOf(colours.selection));
    palette.setColor(group, QPalette::HighlightedText, ColourOf(colours.selectionText));
  }
  return palette;
}
