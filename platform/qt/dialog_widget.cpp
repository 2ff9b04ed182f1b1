#include "dialog_widget.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <span>

#include "class_resources.h"
#include "edit_line.h"
#include "fixed_size.h"
#include "platform/qt/qt_window.h"
#include "qt_text.h"
#include "style.h"
#include "theme.h"

namespace {

// The window handle of each widget the dialog manager asked for.
QHash<const QWidget*, HWND> windowsOfWidgets;

}  // namespace

QWidget* WidgetOf(HWND window) { return IsLiveWindow(window) ? static_cast<QWidget*>(window->native) : nullptr; }

HWND WindowOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  const HWND window = windowsOfWidgets.value(widget, nullptr);
  return IsLiveWindow(window) ? window : nullptr;
}

DialogWidget::DialogWidget(HWND self, const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass)
    : self_(self) {
  windowsOfWidgets.insert(this, self);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (dialogTemplate.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialogTemplate.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (dialogTemplate.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(TextOf(dialogTemplate.caption));
  if (windowClass != nullptr && windowClass->hbrBackground != nullptr) {
    ColourDialog(this, *windowClass->hbrBackground);
    setAutoFillBackground(true);
  } else if (QStyle* style = DialogStyle()) {
    setStyle(style);
  }
  if (windowClass != nullptr && windowClass->hIcon != nullptr) SetIcon(windowClass->hIcon);
  if (windowClass != nullptr && windowClass->hCursor != nullptr) {
    setCursor(windowClass->hCursor->shape);
  }
  announcement_ = new Announcement(this);
  if ((dialogTemplate.style & WS_THICKFRAME) == 0) KeepFixedSizeWhenMaximized(this);
}

DialogWidget::~DialogWidget() {
  for (auto i = windowsOfWidgets.begin(); i != windowsOfWidgets.end();) {
    i = i.value()->record == self_->record ? windowsOfWidgets.erase(i) : std::next(i);
  }
}

void DialogWidget::ReturnToTheBox() {
  // Asked once the window manager has finished the activation it is in.
  QTimer::singleShot(0, this, [this] {
    if (openBox_ == nullptr || !openBox_->isVisible() || openBox_->isActiveWindow()) return;
    openBox_->raise();
    openBox_->activateWindow();
  });
}

QWidget* DialogWidget::MakeControl(HWND control, const ControlTemplate& controlTemplate,
                                   const ControlAccessibility* accessibility, const Accelerator* shortcut) {
  QWidget* widget = nullptr;
  const Qt::FocusPolicy focus = (controlTemplate.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
  if (controlTemplate.controlClass == ControlClass::Edit) {
    auto* line = new EditLine(this);
    line->setReadOnly((controlTemplate.style & ES_READONLY) != 0);
    line->setFrame((controlTemplate.style & WS_BORDER) != 0);
    line->setText(TextOf(controlTemplate.caption));
    line->setFocusPolicy(focus);
    if (accessibility != nullptr) {
      line->setAccessibleName(TextOf(accessibility->name));
      line->SetDescription(TextOf(accessibility->description), accessibility->wholeTextWhenHidden);
    }
    widget = line;
  } else {
    auto* button = new QPushButton(TextOf(controlTemplate.caption), this);
    button->setAutoDefault(false);
    button->setFocusPolicy(focus);
    // A button tells the dialog manager at once that it was pressed.
    QObject::connect(button, &QPushButton::clicked, this, [control] { ButtonPressed(control); });
    // It tells assistive technology of its shortcut before assistive
    // technology first sees it.
    if (shortcut != nullptr) GiveAccessibleShortcut(button, *shortcut);
    if (accessibility != nullptr) {
      button->setAccessibleName(TextOf(accessibility->name));
      button->setAccessibleDescription(TextOf(accessibility->description));
    }
    widget = button;
  }
  if (QStyle* style = ControlStyle(this)) widget->setStyle(style);
  windowsOfWidgets.insert(widget, control);
  widget->setVisible((controlTemplate.style & WS_VISIBLE) != 0);
  return widget;
}

// The window shows the icon group's richest image of each size it holds.
// Title bars, task bars and scaled screens ask for other sizes too: each is
// scaled from the richest of the largest images without smoothing, so the
// pixel art stays crisp instead of blurred.
void DialogWidget::SetIcon(HICON icon) {
  const std::span<const IconImage> images = icon->group->images;
  const auto richest = [&](int size) {
    const IconImage* best = nullptr;
    for (const IconImage& image : images) {
      if (image.width == size && image.height == size && (best == nullptr || image.colours > best->colours)) {
        best = &image;
      }
    }
    return best;
  };
  int largestSize = 0;
  for (const IconImage& image : images) largestSize = std::max(largestSize, image.width);
  const IconImage* largest = richest(largestSize);
  if (largest == nullptr) return;
  const QPixmap large(largest->xpm);
  QIcon windowIcon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    const IconImage* drawn = richest(size);
    windowIcon.addPixmap(drawn != nullptr ? QPixmap(drawn->xpm)
                                          : large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  setWindowIcon(windowIcon);
}
