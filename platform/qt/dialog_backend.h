#pragma once
// The Qt desktop as the dialog manager's backend: widgets for the dialogs and
// their controls, Qt's events fed into the dialog manager's queue, QMessageBox
// for the modal box, the notification for announcements.

// Makes the Qt desktop the dialog manager's backend, from the first dialog
// on.
void UseQtDialogBackend();
