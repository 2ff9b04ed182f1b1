#include "dialog_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "accessible.h"
#include "dialog_widget.h"
#include "edit_line.h"
#include "message_queue.h"
#include "platform/languages.h"
#include "platform/qt/qt_window.h"
#include "qt_text.h"
#include "theme.h"

namespace {

QWidget* Widget(HWND window) { return static_cast<QWidget*>(window->native); }
DialogWidget* Dialog(HWND dialog) { return static_cast<DialogWidget*>(dialog->native); }
EditLine* Line(HWND line) {
  assert(line->kind == PlatformWindow::Kind::Edit && "an edit line");
  return static_cast<EditLine*>(line->native);
}

class QtBackend final : public DialogBackend {
 public:
  void MakeDialog(HWND dialog, const DialogTemplate& dialogTemplate, const WNDCLASS* windowClass) override {
    QueueDialogInput();
    TrackQuietInput();
    PresentToAssistiveTechnology([](const QObject* object) {
      const HWND window = object->isWidgetType() ? WindowOf(static_cast<const QWidget*>(object)) : nullptr;
      return window != nullptr && window->kind == PlatformWindow::Kind::Dialog;
    });
    dialog->native = new DialogWidget(dialog, dialogTemplate, windowClass);
  }

  void MakeControl(HWND control, const ControlTemplate& controlTemplate, PixelRect rect,
                   const ControlAccessibility* accessibility, const Accelerator* shortcut) override {
    QWidget* widget = Dialog(DialogOf(control))->MakeControl(control, controlTemplate, accessibility, shortcut);
    control->native = widget;
    widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
  }

  void Place(HWND window, PixelRect rect) override {
    if (window->kind != PlatformWindow::Kind::Dialog) {
      Widget(window)->setGeometry(rect.x, rect.y, rect.width, rect.height);
    } else if ((window->style & WS_THICKFRAME) == 0) {
      Widget(window)->setFixedSize(rect.width, rect.height);
    } else {
      Widget(window)->resize(rect.width, rect.height);
    }
  }

  void Show(HWND dialog, int showCommand) override {
    switch (showCommand) {
      case SW_HIDE:
        Widget(dialog)->hide();
        break;
      case SW_SHOWMINIMIZED:
        Widget(dialog)->showMinimized();
        break;
      default:
        Widget(dialog)->show();
        break;
    }
  }

  void Destroy(HWND dialog) override {
    delete Dialog(dialog);
  }

  void Focus(HWND window) override { Widget(window)->setFocus(Qt::OtherFocusReason); }

  FocusReport Focused(HWND dialog) override {
    DialogWidget* widget = Dialog(dialog);
    const HWND focus = WindowOf(widget->focusWidget());
    return FocusReport{focus != dialog ? focus : nullptr, widget->isActiveWindow()};
  }

  void Activate(HWND dialog) override { Widget(dialog)->activateWindow(); }

  LineContent Read(HWND control) override {
    if (control->kind == PlatformWindow::Kind::Button) {
      return LineContent{static_cast<const QPushButton*>(Widget(control))->text().toStdString(), 0, 0};
    }
    const EditLine* line = Line(control);
    return LineContent{line->text().toStdString(), line->AnchorCharacter(), line->CaretCharacter()};
  }

  void Select(HWND line, int anchor, int caret) override { Line(line)->SelectCharacters(anchor, caret); }

  void ReplaceSelection(HWND line, std::string_view text) override { Line(line)->ReplaceSelection(TextOf(text)); }

  void Limit(HWND line, int characters) override { Line(line)->SetLimit(characters); }

  void CopyToClipboard(std::string_view text) override {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(TextOf(text));
  }

  // Plain text, one OK button, modal to the dialog.
  void RunModalBox(HWND owner, std::string_view text, std::string_view caption, UINT style) override {
    DialogWidget* dialog = owner != nullptr ? Dialog(owner) : nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & 0xF0) {
      case MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
      case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
      default:
        break;
    }
    QMessageBox box(icon, TextOf(caption), TextOf(text), QMessageBox::Ok, dialog);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    // In English the button keeps Qt's own caption.
    if (ProgramLanguage() != nullptr) box.button(QMessageBox::Ok)->setText(TextOf(ProgramText(kBoxOkButton)));
    box.setEscapeButton(QMessageBox::Ok);
    ColourMessageBox(&box, dialog);
    QPointer<QWidget> outerBox;
    if (dialog != nullptr) {
      box.setWindowModality(Qt::WindowModal);
      // A window-modal box becomes a sheet, which X window managers frame as
      // a dialog but Qt's Wayland windows draw without a title bar: the
      // alert's caption would not be seen. It stays a dialog.
      box.setWindowFlags((box.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
      outerBox = dialog->OpenBox();
      dialog->SetOpenBox(&box);
    }
    // The keys typed ahead of the box, which wait in the dialog manager's
    // queue, go to it once it runs, one by one until one closes it; the
    // rest wait for whatever takes input next.
    if (owner != nullptr) {
      QTimer::singleShot(0, &box, [owner, &box] {
        InputToken token = 0;
        while (box.isVisible() && TakeTypedAheadKey(owner, token)) DeliverInputTo(token, &box);
      });
    }
    {
      const ModalLoop modal;
      box.exec();
    }
    if (owner != nullptr && IsLiveWindow(owner)) Dialog(owner)->SetOpenBox(outerBox);
  }

  void WaitForInput(int milliseconds) override { WaitForDesktopInput(milliseconds); }

  // Whatever loop runs then, the message loop's, a box's or a test's.
  void Remind(int milliseconds) override {
    static QTimer* reminder = [] {
      auto* timer = new QTimer(qApp);
      timer->setSingleShot(true);
      QObject::connect(timer, &QTimer::timeout, [] { AnnounceWhenDue(); });
      return timer;
    }();
    if (!reminder->isActive()) reminder->start(milliseconds);
  }

  void Deliver(const MSG& message, InputToken token) override { DeliverInput(message, token); }
  void Discard(InputToken token) override { DiscardInput(token); }

  void Announce(HWND dialog, std::string_view text) override {
    // Orca keeps no announcement to empty: a box's own text is what it reads.
    if (!text.empty()) Dialog(dialog)->Notification()->Announce(TextOf(text));
  }

  // In the dialog's font, which its buttons draw their captions in.
  double TextWidth(HWND dialog, std::string_view text) override {
    return QFontMetrics(Widget(dialog)->font()).horizontalAdvance(TextOf(text));
  }
  int LineHeight(HWND dialog) override { return QFontMetrics(Widget(dialog)->font()).height(); }
};

}  // namespace

void UseQtDialogBackend() {
  static QtBackend backend;
  UseDialogBackend(backend);
}
