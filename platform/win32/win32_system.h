#pragma once
// The windowing interface and the system's headers spell many names alike
// for different things: the interface's HWND is its own handle type, its MSG
// and WNDCLASS its own records, its EM_SETSEL the message number a program
// sends through it. A file of this layer sees both through this header: the
// interface's types under the names in namespace api, then <windows.h> with
// the system's own names for the system's things. The interface's functions
// (MessageBox, GetMessage, ...) keep their names; the system's functions are
// called by their W names.

#include "platform/window_api.h"

namespace api {
using Window = ::HWND;
using Instance = ::HINSTANCE;
using Icon = ::HICON;
using Cursor = ::HCURSOR;
using Brush = ::HBRUSH;
using Accelerators = ::HACCEL;
using BrushRecord = ::LOGBRUSH;
using WindowClass = ::WNDCLASS;
using Message = ::MSG;
using WindowProcedure = ::WNDPROC;
using DialogProcedure = ::DLGPROC;
inline constexpr UINT kSetSelection = ::EM_SETSEL;
inline constexpr UINT kReplaceSelection = ::EM_REPLACESEL;
inline constexpr UINT kLimitText = ::EM_LIMITTEXT;
}  // namespace api

// The system's types of the same names are declared under these names, and
// the names written below mean the system's.
#define HWND SystemHWND
#define HINSTANCE SystemHINSTANCE
#define HICON SystemHICON
#define HCURSOR SystemHCURSOR
#define HBRUSH SystemHBRUSH
#define HACCEL SystemHACCEL
#define COLORREF SystemCOLORREF
#define LOGBRUSH SystemLOGBRUSH
#define MSG SystemMSG
#define WNDPROC SystemWNDPROC
#define DLGPROC SystemDLGPROC
#define WNDCLASS SystemWNDCLASS
#define SystemWNDCLASSA WNDCLASSA  // the system's WNDCLASS is one of these two
#define SystemWNDCLASSW WNDCLASSW
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The system's headers make these the A or W function; here they are the
// interface's.
#undef CreateDialog
#undef DefWindowProc
#undef DispatchMessage
#undef GetDlgItemText
#undef GetMessage
#undef IsDialogMessage
#undef LoadAccelerators
#undef LoadCursor
#undef LoadIcon
#undef MessageBox
#undef PeekMessage
#undef RegisterClass
#undef SendDlgItemMessage
#undef TranslateAccelerator

// The interface's handles are the system's, seen through the interface's
// types; nothing on this side looks behind them.
inline HWND SystemWindow(api::Window window) { return reinterpret_cast<HWND>(window); }
inline api::Window InterfaceWindow(HWND window) { return reinterpret_cast<api::Window>(window); }
inline HINSTANCE SystemInstance(api::Instance instance) { return reinterpret_cast<HINSTANCE>(instance); }
inline api::Instance InterfaceInstance(HINSTANCE instance) { return reinterpret_cast<api::Instance>(instance); }
