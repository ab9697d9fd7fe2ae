// The kit's headers come before <windows.h>, whose macros would rewrite their names.
#include "Win32Driver.h"

#include "AccessibleNames.h"
#include "EstimateTable.h"
#include "HeadlessDriver.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <iostream>

namespace rpc::drive {

namespace {

std::string TextOf(HWND h) {
    return dk::win32::Narrow(dk::win32::WindowText(h));
}

std::string ListEntry(HWND h, int index) {
    const auto length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return dk::win32::Narrow(text);
}

std::string KindOf(HWND h) {
    wchar_t name[32] = {};
    GetClassNameW(h, name, 32);
    const std::wstring cls(name);
    if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) return "combo";
    if (lstrcmpiW(cls.c_str(), L"Edit") == 0) return "edit";
    if (lstrcmpiW(cls.c_str(), L"Static") == 0) return "static";
    switch (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX:
        return "group";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "check";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "radio";
    default:
        return "button";
    }
}

BOOL CALLBACK CollectId(HWND child, LPARAM list) {
    const int id = GetDlgCtrlID(child);
    if (id >= 0 && id != 0xFFFF) reinterpret_cast<std::vector<int>*>(list)->push_back(id);
    return TRUE;
}

class Win32Driver : public Driver {
  public:
    explicit Win32Driver(CRPCDlg& dlg) : m_view(dlg, &AccessibleNameOf), m_dlg(dlg) {
        if (!m_view.WindowExists()) return;
        m_view.SetCopyCommand(&EstimateAsTable);
        m_view.PumpPending();
    }
    [[nodiscard]] bool WindowExists() const { return m_view.WindowExists(); }

    [[nodiscard]] std::vector<int> Identifiers() const override {
        std::vector<int> ids;
        EnumChildWindows(Dialog_(), &CollectId, reinterpret_cast<LPARAM>(&ids));
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }

    [[nodiscard]] bool Exists(int id) const override { return Control(id) != nullptr; }

    [[nodiscard]] ControlSnapshot State(int id) const override {
        HWND h = Control(id);
        ControlSnapshot s;
        s.id = id;
        s.kind = KindOf(h);
        s.visible = (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
        s.enabled = IsWindowEnabled(h) != FALSE;
        if (s.kind == "combo") {
            s.sel = static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0));
            const auto count = static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i)
                s.items.push_back(ListEntry(h, i));
            s.text = s.sel >= 0 ? ListEntry(h, s.sel) : std::string();
        } else {
            s.text = TextOf(h);
            if (s.kind == "check" || s.kind == "radio") {
                s.checked = static_cast<int>(SendMessageW(h, BM_GETCHECK, 0, 0));
            }
        }
        return s;
    }

    [[nodiscard]] DialogSnapshot Dialog() const override {
        DialogSnapshot d = MembersOf(m_dlg);
        d.caption = TextOf(Dialog_());
        d.open = IsWindow(Dialog_()) != FALSE && IsWindowVisible(Dialog_()) != FALSE;
        return d;
    }

    ActionResult Click(int id) override {
        HWND h = Control(id);
        const std::string kind = KindOf(h);
        if (kind != "button" && kind != "check" && kind != "radio") return ActionResult::WrongKind;
        if (const auto a = Reachable(h); a != ActionResult::Done) return a;
        SendMessageW(h, BM_CLICK, 0, 0);
        m_view.PumpPending();
        return ActionResult::Done;
    }

    ActionResult Select(int id, int index) override {
        HWND h = Control(id);
        if (KindOf(h) != "combo") return ActionResult::WrongKind;
        if (index < 0 || index >= static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0))) {
            return ActionResult::BadIndex;
        }
        if (const auto a = Reachable(h); a != ActionResult::Done) return a;
        // What the list does when the user picks an entry: select it and tell the dialog.
        SetFocus(h);
        SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(Dialog_(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(h));
        m_view.PumpPending();
        return ActionResult::Done;
    }

    ActionResult Type(int id, const std::string& text) override {
        HWND h = Control(id);
        if (KindOf(h) != "edit" || (GetWindowLongW(h, GWL_STYLE) & ES_READONLY) != 0) {
            return ActionResult::WrongKind;
        }
        if (const auto a = Reachable(h); a != ActionResult::Done) return a;
        SetFocus(h);
        // The whole text is selected and replaced, as a user's paste over a selection does.
        SendMessageW(h, EM_SETSEL, 0, -1);
        const std::wstring wide = dk::win32::Widen(text);
        SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        m_view.PumpPending();
        return ActionResult::Done;
    }

    void KeyReturn() override { Key(VK_RETURN); }
    void KeyEscape() override { Key(VK_ESCAPE); }
    void Press(std::uintptr_t virtualKey, bool shift) override {
        // Posted messages leave the keyboard state alone: hold Shift in it by hand.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE before = keys[VK_SHIFT];
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        Key(static_cast<WPARAM>(virtualKey));
        keys[VK_SHIFT] = before;
        SetKeyboardState(keys);
    }

    void Close() override {
        PostMessageW(Dialog_(), WM_SYSCOMMAND, SC_CLOSE, 0);
        m_view.PumpPending();
    }

    std::string CopyEstimate() override {
        if (OpenClipboard(Dialog_()) != FALSE) {
            EmptyClipboard();
            CloseClipboard();
        }
        // Ctrl+C as the keyboard gives it: Ctrl down in the thread's key state while the
        // C key message goes through the real message loop to the focused control.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE ctrl = keys[VK_CONTROL];
        keys[VK_CONTROL] |= 0x80U;
        SetKeyboardState(keys);
        Key('C');
        keys[VK_CONTROL] = ctrl;
        SetKeyboardState(keys);
        std::wstring text;
        if (OpenClipboard(Dialog_()) != FALSE) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
                    text = p;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        // The clipboard's CR LF line ends read back as "\n".
        std::wstring plain;
        plain.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
            plain += text[i];
        }
        return dk::win32::Narrow(plain);
    }

  private:
    [[nodiscard]] HWND Dialog_() const { return static_cast<HWND>(m_view.Handle()); }
    [[nodiscard]] HWND Control(int id) const { return static_cast<HWND>(m_view.ControlHandle(id)); }

    static ActionResult Reachable(HWND h) {
        if ((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) == 0) return ActionResult::Hidden;
        if (IsWindowEnabled(h) == FALSE) return ActionResult::Disabled;
        return ActionResult::Done;
    }

    void Key(WPARAM vk) {
        HWND target = GetFocus();
        if (target == nullptr) target = Dialog_();
        PostMessageW(target, WM_KEYDOWN, vk, 1);
        PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001U));
        m_view.PumpPending();
    }

    dk::win32::Win32DialogView m_view;
    CRPCDlg& m_dlg;
};

} // namespace

int RunWin32GuiScript(CRPCApp& app) {
    ScriptHost host([](dk::CDialog& dialog) -> std::unique_ptr<Driver> {
        auto driver = std::make_unique<Win32Driver>(static_cast<CRPCDlg&>(dialog));
        if (!driver->WindowExists()) return nullptr;
        return driver;
    });
    app.Run(host);
    return host.ExitCode();
}

} // namespace rpc::drive
