#include "theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include "desktop_portal.h"
#include "edit_line.h"
#include "platform/dialog_manager/dialog_manager.h"
#include "qt_text.h"
#include "style.h"

namespace {

// What a window follows: a themed dialog, one of its boxes, or nothing.
const char* const kFollows = "qorcalcFollowsTheme";
enum Follows { kNothing = 0, kThemedDialog = 1, kThemedBox = 2 };

DialogTheme desktopTheme = DialogTheme::Light;

void ColourControls(QWidget* window, QStyle* style) {
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (qobject_cast<QPushButton*>(control) == nullptr && qobject_cast<QLineEdit*>(control) == nullptr) continue;
    control->setStyle(style);
    if (auto* line = dynamic_cast<EditLine*>(control)) line->FollowColours();
  }
}

void ColourThemed(QWidget* window, int follows) {
  const DialogThemes* themes = DialogResources().themes;
  if (themes == nullptr) return;
  const DialogColours& colours = ColoursOf(*themes, desktopTheme);
  if (follows == kThemedBox && desktopTheme == DialogTheme::Light) {
    // The box as the desktop draws it.
    window->setPalette(QPalette());
    window->setStyle(nullptr);
    ColourControls(window, nullptr);
    return;
  }
  QStyle* style = desktopTheme == DialogTheme::Light ? DialogStyle() : ThemedStyle(colours);
  window->setPalette(DialogPalette(colours));
  window->setStyle(style);
  ColourControls(window, style);
}

// The desktop's new theme, on every themed window at once.
void ThemeChanged(DialogTheme theme) {
  if (theme == desktopTheme) return;
  desktopTheme = theme;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const int follows = window->property(kFollows).toInt();
    if (follows != kNothing) ColourThemed(window, follows);
  }
}

}  // namespace

DialogTheme DesktopTheme() {
  static PortalListener* listener = [] {
    auto* made = new PortalListener(ThemeChanged, qApp);
    desktopTheme = made->Theme();
    return made;
  }();
  (void)listener;
  return desktopTheme;
}

void ColourDialog(QWidget* dialog, const PlatformBrush& brush) {
  const DialogThemes* themes = DialogResources().themes;
  if (!brush.themed || themes == nullptr) {
    if (QStyle* style = DialogStyle()) dialog->setStyle(style);
    if (themes != nullptr) {
      DialogColours colours = themes->light;
      colours.ground = brush.colour;
      dialog->setPalette(DialogPalette(colours));
    } else {
      QPalette palette;
      palette.setColor(QPalette::Window, ColourOf(brush.colour));
      dialog->setPalette(palette);
    }
    return;
  }
  DesktopTheme();
  dialog->setProperty(kFollows, kThemedDialog);
  ColourThemed(dialog, kThemedDialog);
}

void ColourMessageBox(QWidget* box, const QWidget* dialog) {
  if (dialog == nullptr || dialog->property(kFollows).toInt() != kThemedDialog) return;
  box->setProperty(kFollows, kThemedBox);
  if (desktopTheme != DialogTheme::Light) ColourThemed(box, kThemedBox);
}

QStyle* ControlStyle(const QWidget* dialog) {
  if (dialog->property(kFollows).toInt() == kThemedDialog && desktopTheme != DialogTheme::Light) {
    return ThemedStyle(ColoursOf(*DialogResources().themes, desktopTheme));
  }
  return DialogStyle();
}
