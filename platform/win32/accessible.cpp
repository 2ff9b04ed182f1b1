// What assistive technology sees of a dialog on Win32: the system's own
// accessible object of each control, with the name, description, role and
// keyboard shortcut of the program's resources in front of it; and the
// announcement, a custom object of the dialog that a UI Automation
// notification or, where the system has none, a polite live region event
// presents.

#include "accessible.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "edit_line.h"
#include "platform/dialog_manager/announcer.h"
#include "platform/languages.h"
#include "message_box.h"
#include "wide_text.h"
#include "win32_system.h"

// After <windows.h>: the accessibility interfaces, with their identifiers
// defined here (the import library's are the DLL's, not data).
#include <initguid.h>
#include <oleacc.h>

namespace {

// What a control or the announcement says of itself; an empty text leaves
// the system's own.
struct Texts {
  std::wstring name;
  std::wstring description;
  std::wstring shortcut;
  long role;
  std::string utf8Name;  // the name, as the announcer tells it
  HWND wholeTextOf = nullptr;  // a line whose hidden whole text follows the description
};

// The system's accessible object of a control (or none, for the
// announcement), with the program's texts in front of it.
class ProgramAccessible final : public IAccessible {
 public:
  ProgramAccessible(IAccessible* standard, HWND parent, const Texts& texts)
      : standard_(standard), parent_(parent), texts_(texts) {}
  ProgramAccessible(const ProgramAccessible&) = delete;
  ProgramAccessible& operator=(const ProgramAccessible&) = delete;

  // IUnknown. The system's object answers for the interfaces that say which
  // window it stands for and what children it has.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (standard_ != nullptr && (id == IID_IOleWindow || id == IID_IEnumVARIANT)) {
      return standard_->QueryInterface(id, object);
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: no type information; clients call the methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // The program's texts and role, for the object itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Own(child, texts_.name, name, &IAccessible::get_accName);
  }
  // A line too narrow for its text gives it after its own description, as
  // its tooltip does: ". Whole text: " and the text.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const std::wstring hidden = texts_.wholeTextOf != nullptr ? HiddenWholeText(texts_.wholeTextOf) : std::wstring();
    if (!hidden.empty()) {
      const std::string own = Utf8Text(texts_.description);
      const std::string whole = Utf8Text(hidden);
      const std::string_view values[] = {own, whole};
      return Own(child, WideText(ProgramText(kWholeTextDescription, values)), description,
                 &IAccessible::get_accDescription);
    }
    return Own(child, texts_.description, description, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Own(child, texts_.shortcut, shortcut, &IAccessible::get_accKeyboardShortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!IsSelf(child)) return Standard(&IAccessible::get_accRole, child, role);
    if (role == nullptr) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = texts_.role;
    return S_OK;
  }

  // The announcement is a read-only child of the dialog without place or
  // children.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (standard_ != nullptr) return standard_->get_accParent(parent);
    return AccessibleObjectFromWindow(parent_, static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (standard_ != nullptr) return standard_->get_accChildCount(count);
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (standard_ != nullptr) return standard_->get_accState(child, state);
    if (state == nullptr) return E_POINTER;
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
  }

  // Everything else is the system's.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return Standard(&IAccessible::get_accChild, child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return Standard(&IAccessible::get_accValue, child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return Standard(&IAccessible::get_accHelp, child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return Standard(&IAccessible::get_accHelpTopic, file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return Standard(&IAccessible::get_accFocus, child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return Standard(&IAccessible::get_accSelection, children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Standard(&IAccessible::get_accDefaultAction, child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return Standard(&IAccessible::accSelect, flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return Standard(&IAccessible::accLocation, left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return Standard(&IAccessible::accNavigate, direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return Standard(&IAccessible::accHitTest, x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Standard(&IAccessible::accDoDefaultAction, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return Standard(&IAccessible::put_accName, child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return Standard(&IAccessible::put_accValue, child, value);
  }

 private:
  ~ProgramAccessible() {
    if (standard_ != nullptr) standard_->Release();
  }

  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  template <typename... Parameters, typename... Arguments>
  HRESULT Standard(HRESULT (STDMETHODCALLTYPE IAccessible::*method)(Parameters...), Arguments... arguments) {
    return standard_ != nullptr ? (standard_->*method)(arguments...) : DISP_E_MEMBERNOTFOUND;
  }

  HRESULT Own(const VARIANT& child, const std::wstring& text, BSTR* answer,
              HRESULT (STDMETHODCALLTYPE IAccessible::*method)(VARIANT, BSTR*)) {
    if (!IsSelf(child) || text.empty()) return standard_ != nullptr ? (standard_->*method)(child, answer) : S_FALSE;
    if (answer == nullptr) return E_POINTER;
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* standard_;
  HWND parent_;
  Texts texts_;
  ULONG references_ = 1;
};

// A control whose window procedure answers assistive technology first.
struct PresentedControl {
  HWND window;
  WNDPROC procedure;  // the control class's own
  Texts texts;
};

struct PresentedDialog {
  HWND dialog;
  Announcer announcer;     // what the messages to the dialog wrote, and when it is told
  std::wstring announced;  // the last announcement, as assistive technology reads it
};

// The announcement's object among the dialog's: a custom one, whose
// identifier is positive.
constexpr LONG kAnnouncementObject = 1;
constexpr UINT_PTR kAnnouncementTimer = 0x5141;

std::deque<PresentedControl> controls;
std::deque<PresentedDialog> dialogs;

PresentedControl* ControlOf(HWND window) {
  const auto found = std::ranges::find(controls, window, &PresentedControl::window);
  return found != controls.end() ? &*found : nullptr;
}

PresentedDialog* DialogOf(HWND dialog) {
  const auto found = std::ranges::find(dialogs, dialog, &PresentedDialog::dialog);
  return found != dialogs.end() ? &*found : nullptr;
}

// How a shortcut is written for the user: "Alt+R", "Alt+Shift+N", "F1".
std::wstring ShortcutText(const Accelerator& shortcut) {
  std::wstring text;
  if ((shortcut.modifiers & FCONTROL) != 0) text += L"Ctrl+";
  if ((shortcut.modifiers & FALT) != 0) text += L"Alt+";
  if ((shortcut.modifiers & FSHIFT) != 0) text += L"Shift+";
  const UINT key = shortcut.key;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return text + static_cast<wchar_t>(key);
  if (key >= VK_F1 && key <= VK_F24) return text + L"F" + std::to_wstring(key - VK_F1 + 1);
  if (key == VK_RETURN) return text + L"Enter";
  if (key == VK_DELETE) return text + L"Delete";
  std::wstring name(64, L'\0');
  const LONG scanCode = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  name.resize(static_cast<std::size_t>(GetKeyNameTextW(scanCode, name.data(), static_cast<int>(name.size()))));
  return text + name;
}

LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PresentedControl* control = ControlOf(window);
  if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const WNDPROC procedure = control->procedure;
  if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    IAccessible* standard = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                            reinterpret_cast<void**>(&standard)))) {
      auto* accessible = new ProgramAccessible(standard, GetParent(window), control->texts);
      const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, accessible);
      accessible->Release();
      return answer;
    }
  }
  if (message == WM_NCDESTROY) std::erase_if(controls, [window](const PresentedControl& c) { return c.window == window; });
  return CallWindowProcW(procedure, window, message, wParam, lParam);
}

std::wstring LineText(HWND line) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(line)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(line, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Where the system has UI Automation notifications (Windows 10 and later),
// the announcement is one, raised on the dialog's own element; elsewhere
// the announcement object's live region changes.
// The element is an IRawElementProviderSimple, held here as what it is
// besides: an IUnknown.
using RaiseNotification = HRESULT(WINAPI*)(IUnknown* element, int kind, int processing, BSTR text, BSTR activity);
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown** element);
constexpr int kNotificationActionCompleted = 2;
constexpr int kNotificationMostRecent = 3;

bool RaisedNotification(HWND dialog, const std::wstring& text) {
  static const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
  if (automation == nullptr) return false;
  const auto raise = reinterpret_cast<RaiseNotification>(
      reinterpret_cast<void (*)()>(GetProcAddress(automation, "UiaRaiseNotificationEvent")));
  const auto host = reinterpret_cast<HostProvider>(
      reinterpret_cast<void (*)()>(GetProcAddress(automation, "UiaHostProviderFromHwnd")));
  if (raise == nullptr || host == nullptr) return false;
  IUnknown* provider = nullptr;
  if (FAILED(host(dialog, &provider)) || provider == nullptr) return false;
  const BSTR said = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  const BSTR activity = SysAllocString(L"Announcement");
  const HRESULT result = raise(provider, kNotificationActionCompleted, kNotificationMostRecent, said, activity);
  SysFreeString(activity);
  SysFreeString(said);
  provider->Release();
  return SUCCEEDED(result);
}

// How long ago the user's last key or mouse button went down or up.
std::chrono::milliseconds SinceInput() {
  LASTINPUTINFO input{};
  input.cbSize = sizeof input;
  if (!GetLastInputInfo(&input)) return Announcer::kQuietTime;
  return std::chrono::milliseconds(GetTickCount() - input.dwTime);
}

void CALLBACK AnnounceWhenHeard(HWND dialog, UINT, UINT_PTR, DWORD) {
  PresentedDialog* presented = DialogOf(dialog);
  if (presented == nullptr || !presented->announcer.Waiting()) {
    KillTimer(dialog, kAnnouncementTimer);
    return;
  }
  // Asked again every little while.
  const std::string due = presented->announcer.TakeDue(SinceInput(), MessageBoxIsOpen());
  if (due.empty()) return;
  KillTimer(dialog, kAnnouncementTimer);
  presented->announced = WideText(due);
  if (!RaisedNotification(dialog, presented->announced)) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, dialog, kAnnouncementObject, CHILDID_SELF);
  }
}

// A line as the announcer tells it.
Announcer::LineState DescribeLine(const void* line) {
  const auto window = static_cast<HWND>(const_cast<void*>(line));
  const PresentedControl* control = ControlOf(window);
  return Announcer::LineState{GetFocus() == window, control != nullptr ? control->texts.utf8Name : std::string(),
                              Utf8Text(LineText(window))};
}

}  // namespace

void PresentToAssistiveTechnology(HWND dialog, const ProgramResources& resources,
                                  const DialogTemplate& dialogTemplate) {
  // The accessible objects cross to the screen reader's process through COM.
  static const bool comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (void)comReady;
  const AcceleratorTable* shortcuts = FindAcceleratorTable(resources, dialogTemplate.name);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const HWND window = GetDlgItem(dialog, control.id);
    if (window == nullptr) continue;
    Texts texts{{}, {}, {}, control.controlClass == ControlClass::Edit ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_PUSHBUTTON, {}, nullptr};
    if (const ControlAccessibility* accessibility = FindControlAccessibility(resources, control.id)) {
      texts.name = WideText(accessibility->name);
      texts.utf8Name = std::string(accessibility->name);
      texts.description = WideText(accessibility->description);
      if (accessibility->wholeTextWhenHidden && control.controlClass == ControlClass::Edit) {
        GiveWholeTextWhenHidden(window);
        texts.wholeTextOf = window;
      }
    }
    if (const Accelerator* shortcut = shortcuts != nullptr ? FindAccelerator(*shortcuts, control.id) : nullptr) {
      texts.shortcut = ShortcutText(*shortcut);
    }
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    controls.push_back(PresentedControl{window, procedure, std::move(texts)});
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure));
  }
  dialogs.push_back(PresentedDialog{dialog, {}, {}});
}

HandlingMessage::HandlingMessage(HWND dialog) : dialog_(dialog) {
  if (PresentedDialog* presented = DialogOf(dialog)) presented->announcer.MessageBegins();
}

HandlingMessage::~HandlingMessage() {
  PresentedDialog* presented = DialogOf(dialog_);
  if (presented != nullptr && presented->announcer.MessageEnds(DescribeLine)) {
    SetTimer(dialog_, kAnnouncementTimer, static_cast<UINT>(Announcer::kAskAgain.count()), AnnounceWhenHeard);
    AnnounceWhenHeard(dialog_, WM_TIMER, kAnnouncementTimer, 0);
  }
}

void LineWritten(HWND line) {
  if (PresentedDialog* presented = DialogOf(GetParent(line))) presented->announcer.LineWritten(line);
}

void SelectionCopied(HWND line) {
  PresentedDialog* presented = DialogOf(GetParent(line));
  if (presented == nullptr) return;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(line, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = LineText(line);
  presented->announcer.LineCopied(
      line, Utf8Text(std::wstring_view(text).substr(std::min<std::size_t>(start, text.size()), end > start ? end - start : 0)));
}

LRESULT AnswerForAnnouncement(HWND dialog, WPARAM wParam, LPARAM lParam) {
  const PresentedDialog* presented = DialogOf(dialog);
  if (presented == nullptr || static_cast<LONG>(static_cast<DWORD>(lParam)) != kAnnouncementObject) return 0;
  auto* accessible = new ProgramAccessible(nullptr, dialog, Texts{presented->announced, {}, {}, ROLE_SYSTEM_STATICTEXT, {}, nullptr});
  const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, accessible);
  accessible->Release();
  return answer;
}

void ForgetDialog(HWND dialog) {
  KillTimer(dialog, kAnnouncementTimer);
  std::erase_if(dialogs, [dialog](const PresentedDialog& d) { return d.dialog == dialog; });
}
