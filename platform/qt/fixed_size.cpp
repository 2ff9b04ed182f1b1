#include "fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeKeeper final : public QObject {
 public:
  explicit FixedSizeKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && !watching_ && window_->windowHandle() != nullptr) {
      watching_ = true;
      // The state changes at once when the title bar's button asks for it,
      // before the compositor answers with its size.
      connect(window_->windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if ((state & kLarge) == 0 || leaving_ || window_->minimumSize() != window_->maximumSize()) return;
        fixedSize_ = window_->minimumSize();
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        leaving_ = true;
      });
    } else if (event->type() == QEvent::Resize && leaving_) {
      if ((window_->windowState() & kLarge) != 0) {
        QTimer::singleShot(0, window_, [window = window_] { window->showNormal(); });
      } else {
        leaving_ = false;
        window_->setFixedSize(fixedSize_);
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  bool watching_ = false;
  bool leaving_ = false;
  QSize fixedSize_;
};

}  // namespace

void KeepFixedSizeWhenMaximized(QWidget* window) {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) new FixedSizeKeeper(window);
}
