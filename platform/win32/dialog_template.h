#pragma once
// A dialog template in the system's format, made from a program's template
// data: what CreateDialogIndirectParamW takes.

#include <vector>

#include "platform/resources.h"
#include "win32_system.h"

// The template as DLGTEMPLATE and its DLGITEMTEMPLATEs, each item on a
// DWORD boundary. The font "System" is the desktop's dialog font, "MS Shell
// Dlg", which scales with the screen's DPI.
std::vector<WORD> SystemDialogTemplate(const DialogTemplate& dialogTemplate);
