#include "style.h"

#include <QApplication>
#include <QStyleFactory>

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

QPalette DialogPalette(QColor background) {
  QPalette palette;
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  const QColor grey(192, 192, 192);
  const QColor darkGrey(128, 128, 128);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    palette.setColor(group, QPalette::Window, background);
    palette.setColor(group, QPalette::WindowText, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::Button, grey);
    palette.setColor(group, QPalette::ButtonText, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::Base, white);
    palette.setColor(group, QPalette::AlternateBase, white);
    palette.setColor(group, QPalette::Text, disabled ? darkGrey : black);
    palette.setColor(group, QPalette::PlaceholderText, darkGrey);
    palette.setColor(group, QPalette::BrightText, white);
    palette.setColor(group, QPalette::Light, white);
    palette.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
    palette.setColor(group, QPalette::Dark, darkGrey);
    palette.setColor(group, QPalette::Shadow, black);
    palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(group, QPalette::HighlightedText, white);
  }
  return palette;
}
