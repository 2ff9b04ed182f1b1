#include "dialog_widget.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <span>
#include <utility>

#include "class_resources.h"
#include "dialog_units.h"
#include "edit_line.h"
#include "fixed_size.h"
#include "qt_text.h"
#include "style.h"

DialogWidget::DialogWidget(const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass,
                           WNDPROC procedure, const ProgramResources& resources)
    : dialogTemplate_(dialogTemplate),
      procedure_(procedure),
      self_{PlatformWindow::Kind::Dialog, 0, dialogTemplate.style, this, this} {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (dialogTemplate.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (dialogTemplate.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (dialogTemplate.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  setWindowTitle(TextOf(dialogTemplate.caption));
  if (QStyle* style = DialogStyle()) setStyle(style);
  if (windowClass != nullptr && windowClass->hbrBackground != nullptr) {
    setPalette(DialogPalette(ColourOf(windowClass->hbrBackground->colour)));
    setAutoFillBackground(true);
  }
  if (windowClass != nullptr && windowClass->hIcon != nullptr) SetIcon(windowClass->hIcon);
  if (windowClass != nullptr && windowClass->hCursor != nullptr) {
    setCursor(windowClass->hCursor->shape);
  }

  controls_.reserve(dialogTemplate.controls.size());
  for (const ControlTemplate& control : dialogTemplate.controls) {
    controls_.push_back(MakeControl(control, resources));
  }
  announcement_ = new Announcement(this);
  announcementTimer_.setInterval(50);
  QObject::connect(&announcementTimer_, &QTimer::timeout, this, [this] { AnnounceWhenHeard(); });
  Layout();
  if ((dialogTemplate.style & WS_THICKFRAME) == 0) KeepFixedSizeWhenMaximized(this);
}

void DialogWidget::CollectToldLines() {
  std::vector<Told> told;
  told.swap(toldLines_);
  if (destroyed_) return;
  QStringList texts;
  for (const Told& line : told) {
    if (line.line->widget->hasFocus()) continue;
    const QString text = line.copied.isNull() ? static_cast<const EditLine*>(line.line->widget)->text() : line.copied;
    texts.append((line.copied.isNull() ? QString() : QStringLiteral("Copied ")) + line.line->widget->accessibleName() +
                 QLatin1Char(' ') + text);
  }
  if (texts.isEmpty()) return;
  pendingAnnouncement_ = texts.join(QStringLiteral(", "));
  AnnounceWhenHeard();
}

void DialogWidget::AnnounceWhenHeard() {
  if (pendingAnnouncement_.isEmpty() || destroyed_) {
    announcementTimer_.stop();
    return;
  }
  if (!InputIsQuiet() || QApplication::activeModalWidget() != nullptr ||
      ((openBoxes_ > 0 || returningFromBoxes_) && !isActiveWindow())) {
    // Asked again every little while.
    if (!announcementTimer_.isActive()) announcementTimer_.start();
    return;
  }
  announcementTimer_.stop();
  announcement_->Announce(std::exchange(pendingAnnouncement_, QString()));
}

// Tab and Shift+Tab: the next or previous tab stop in template order from
// the control that has the focus. An edit line reached so has its whole
// text selected, as a dialog's edit lines do.
void DialogWidget::MoveFocus(bool forward) {
  const int count = static_cast<int>(controls_.size());
  if (count == 0) return;
  int current = forward ? -1 : count;
  for (QWidget* focus = QApplication::focusWidget(); focus != nullptr; focus = focus->parentWidget()) {
    if (PlatformWindow* window = WindowOfWidget(focus); window != nullptr && window != &self_) {
      current = static_cast<int>(window - controls_.data());
      break;
    }
  }
  for (int step = 1; step <= count; ++step) {
    const int index = ((current + (forward ? step : -step)) % count + count) % count;
    PlatformWindow& control = controls_[static_cast<std::size_t>(index)];
    if ((control.style & WS_TABSTOP) == 0 || !control.widget->isVisible() ||
        !control.widget->isEnabled()) {
      continue;
    }
    control.widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (control.kind == PlatformWindow::Kind::Edit) static_cast<EditLine*>(control.widget)->selectAll();
    return;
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

PlatformWindow DialogWidget::MakeControl(const ControlTemplate& control, const ProgramResources& resources) {
  QWidget* widget = nullptr;
  PlatformWindow::Kind kind = PlatformWindow::Kind::Button;
  if (control.controlClass == ControlClass::Edit) {
    auto* line = new EditLine(this);
    line->setReadOnly((control.style & ES_READONLY) != 0);
    line->setFrame((control.style & WS_BORDER) != 0);
    line->setText(TextOf(control.caption));
    line->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    widget = line;
    kind = PlatformWindow::Kind::Edit;
  } else {
    auto* button = new QPushButton(TextOf(control.caption), this);
    button->setAutoDefault(false);
    button->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    const int id = control.id;
    // A button tells its dialog at once that it was pressed.
    QObject::connect(button, &QPushButton::clicked, this,
                     [this, id] { Send(WM_COMMAND, static_cast<WPARAM>(id), 0); });
    widget = button;
  }
  if (QStyle* style = DialogStyle()) widget->setStyle(style);
  // A button tells assistive technology of its shortcut in the table named
  // like the dialog's template, before assistive technology first sees it.
  const AcceleratorTable* shortcuts = FindAcceleratorTable(resources, dialogTemplate_.name);
  const Accelerator* shortcut = shortcuts != nullptr ? FindAccelerator(*shortcuts, control.id) : nullptr;
  if (shortcut != nullptr && kind == PlatformWindow::Kind::Button) {
    GiveAccessibleShortcut(static_cast<QPushButton*>(widget), *shortcut);
  }
  if (const ControlAccessibility* accessible = FindControlAccessibility(resources, control.id)) {
    widget->setAccessibleName(TextOf(accessible->name));
    if (kind == PlatformWindow::Kind::Edit) {
      static_cast<EditLine*>(widget)->SetDescription(TextOf(accessible->description),
                                                     accessible->wholeTextWhenHidden);
    } else {
      widget->setAccessibleDescription(TextOf(accessible->description));
    }
  }
  widget->setVisible((control.style & WS_VISIBLE) != 0);
  return PlatformWindow{kind, control.id, control.style, widget, this};
}

// Places every control from its rectangle in dialog units, with the base
// units of the dialog's font: the desktop's user-interface font, at the
// desktop's size and scale.
void DialogWidget::Layout() {
  const BaseUnits base = DialogBaseUnits(font(), dialogTemplate_);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlTemplate& control = dialogTemplate_.controls[i];
    controls_[i].widget->setGeometry(
        HorizontalPixels(control.x, base), VerticalPixels(control.y, base),
        HorizontalPixels(control.width, base), VerticalPixels(control.height, base));
  }
  const QSize size(HorizontalPixels(dialogTemplate_.width, base),
                   VerticalPixels(dialogTemplate_.height, base));
  if ((dialogTemplate_.style & WS_THICKFRAME) == 0) {
    setFixedSize(size);
  } else {
    resize(size);
  }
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
