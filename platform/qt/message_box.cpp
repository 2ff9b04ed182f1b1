// The message box on Qt: modal to its dialog, plain text, one OK button.

#include <QMessageBox>

#include "dialog_registry.h"
#include "dialog_widget.h"
#include "message_queue.h"
#include "platform/dialog_api.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  DialogWidget* dialog = DialogHolding(owner);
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
  QMessageBox box(icon, QString::fromUtf8(caption != nullptr ? caption : ""),
                  QString::fromUtf8(text != nullptr ? text : ""), QMessageBox::Ok, dialog);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  if (dialog != nullptr) {
    box.setWindowModality(Qt::WindowModal);
    // A window-modal box becomes a sheet, which X window managers frame as a
    // dialog but Qt's Wayland windows draw without a title bar: the alert's
    // caption would not be seen. It stays a dialog.
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    dialog->ModalBoxOpening(&box);
  }
  {
    const ModalLoop modal;
    box.exec();
  }
  if (DialogWidget* stillOpen = DialogHolding(owner)) stillOpen->ModalBoxClosed();
  return IDOK;
}
