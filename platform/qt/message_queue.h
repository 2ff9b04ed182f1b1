#pragma once
// The program's message queue on Qt: what the message loop takes with
// GetMessage, and the dialog keys that IsDialogMessage handles.

// Makes the dialog keys pressed in any dialog reach the message queue.
void WatchDialogKeys();
