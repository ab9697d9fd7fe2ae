// The kit's headers come before <windows.h>, whose macros would rewrite their names.
#include "Win32Driver.h"

#include "HeadlessDriver.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"
#include "Win32AppView.h"
#include "Win32PlannerWindow.h"
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <iostream>
#include <iterator>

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

// The text of a list view's cell.
std::string CellText(HWND list, int row, int column) {
    std::wstring text(256, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(&item));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    return dk::win32::Narrow(text);
}

BOOL CALLBACK CollectId(HWND child, LPARAM list) {
    const int id = GetDlgCtrlID(child);
    if (id >= 0 && id != 0xFFFF) reinterpret_cast<std::vector<int>*>(list)->push_back(id);
    return TRUE;
}

class Win32Driver : public Driver {
  public:
    explicit Win32Driver(CRPCDlg& dlg) : m_view(dlg, CalculatorWin32Resources()), m_dlg(dlg) {
        if (m_view.WindowExists()) m_view.PumpPending();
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
        // The pick moves the model's focus to the list, and the view's focus follows.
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

    void Key(std::uint32_t virtualKey, unsigned mods) override {
        // Posted messages leave the keyboard state alone: hold the modifiers in it by
        // hand while the key goes through the real message loop.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        BYTE held[256] = {};
        std::copy(std::begin(keys), std::end(keys), std::begin(held));
        held[VK_SHIFT] = (mods & dk::mod::kShift) != 0 ? 0x80 : 0;
        held[VK_CONTROL] = (mods & dk::mod::kCtrl) != 0 ? 0x80 : 0;
        held[VK_MENU] = (mods & dk::mod::kAlt) != 0 ? 0x80 : 0;
        SetKeyboardState(held);
        HWND target = GetFocus() != nullptr ? GetFocus() : Dialog_();
        const auto scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
        const bool alt = (mods & dk::mod::kAlt) != 0;
        // With Alt, and F10 alone, the system reports system keys.
        const bool system = alt || virtualKey == VK_F10;
        const LPARAM down = 1 | (scan << 16) | (alt ? LPARAM{1} << 29 : 0);
        PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
        PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, down | (LPARAM{3} << 30));
        m_view.PumpPending();
        SetKeyboardState(keys);
    }

    ActionResult Chars(const std::string& text) override {
        HWND focus = GetFocus();
        if (focus == nullptr || GetParent(focus) != Dialog_() || KindOf(focus) != "edit" ||
            (GetWindowLongW(focus, GWL_STYLE) & ES_READONLY) != 0) {
            return ActionResult::WrongKind;
        }
        for (const wchar_t ch : dk::win32::Widen(text)) {
            // A character on a key of the layout (with Shift at most) is typed as that key;
            // any other arrives as an input method delivers it.
            const SHORT key = VkKeyScanW(ch);
            const unsigned shifts = key == -1 ? ~0U : static_cast<unsigned>(HIBYTE(key));
            if ((shifts & ~1U) == 0) {
                Key(LOBYTE(key), shifts != 0 ? dk::mod::kShift : 0);
            } else {
                PostMessageW(GetFocus(), WM_CHAR, ch, 1);
                m_view.PumpPending();
            }
        }
        return ActionResult::Done;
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
        PickSystemMenuItem(IDM_COPY_ESTIMATE);
        return Clipboard();
    }

    [[nodiscard]] std::string Clipboard() const override {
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

    PlannerSnapshot Planner() override {
        HWND planner = OpenPlanner();
        PlannerSnapshot p;
        if (planner == nullptr) return p;
        const auto text = [planner](int id) { return TextOf(GetDlgItem(planner, id)); };
        p.rows = std::stoi(text(IDC_PLAN_ROWS));
        p.mbPerHour = text(IDC_PLAN_MB_PER_HOUR);
        p.gbPerDay = text(IDC_PLAN_GB_PER_DAY);
        p.mbitPerSecond = text(IDC_PLAN_MBIT_PER_SECOND);
        p.targetDays = std::stoi(text(IDC_PLAN_TARGET));
        p.targetTB = text(IDC_PLAN_TARGET_TB);
        HWND disks = GetDlgItem(planner, IDC_PLAN_DISKS);
        const auto rows = static_cast<int>(SendMessageW(disks, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < rows; ++r) {
            const std::string notes = CellText(disks, r, 4);
            PlannerSnapshot::Disk d{CellText(disks, r, 0), CellText(disks, r, 1),
                                    CellText(disks, r, 2),
                                    notes.find("reaches") != std::string::npos,
                                    notes.find("used by CALCULATE") != std::string::npos};
            if (notes.find("smallest") != std::string::npos) p.smallestReaching = d.size;
            p.disks.push_back(std::move(d));
        }
        return p;
    }

    void SetTargetDays(int days) override {
        HWND planner = OpenPlanner();
        if (planner == nullptr) return;
        // As a user does: into the field as Tab takes it there (its whole text selected),
        // the digits typed, Return.
        HWND field = GetDlgItem(planner, IDC_PLAN_TARGET);
        SetForegroundWindow(planner);
        SendMessageW(planner, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        m_view.PumpPending();
        for (const char digit : std::to_string(days)) {
            KeepFocus(planner, field);
            Key(static_cast<std::uint32_t>(digit), 0);
        }
        KeepFocus(planner, field);
        Key(VK_RETURN, 0);
    }

    std::string SavePlan(const std::string& path) override { return WithFile(IDM_SAVE_PLAN, path); }
    std::string OpenPlan(const std::string& path) override { return WithFile(IDM_OPEN_PLAN, path); }

    // The page drawn into an enhanced metafile at path, by the function that draws it
    // on a printer.
    std::optional<std::string> Print(const std::string& path) override {
        std::string message;
        m_view.SetMessageSink([&message](std::string_view text) { message = text; });
        m_view.SetNextPrintFile(path);
        if (!PickSystemMenuItem(IDM_PRINT)) message = "the Print command is not in the menu";
        m_view.SetMessageSink({});
        return message;
    }

    void SetSite(const std::string& site) override {
        HWND planner = OpenPlanner();
        if (planner == nullptr) return;
        // As a user does: into the field as Tab takes it there (its whole text selected),
        // and the new text pasted over it (none: the selection deleted).
        HWND field = GetDlgItem(planner, IDC_PLAN_SITE);
        SendMessageW(planner, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        m_view.PumpPending();
        const std::wstring wide = dk::win32::Widen(site);
        SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
        m_view.PumpPending();
    }

  private:
    // A plan command run from its system-menu item, the user picking path in its file
    // dialog; what the user is told instead of a message box.
    std::string WithFile(int command, const std::string& path) {
        std::string message;
        m_view.SetMessageSink([&message](std::string_view text) { message = text; });
        m_view.SetNextFile(path);
        PickSystemMenuItem(command);
        m_view.SetNextFile(std::nullopt); // unused where the item was disabled
        m_view.SetMessageSink({});
        return message;
    }

    // The command's item in the system menu, as the user picks it: the menu opens (the
    // window brings the items' enabling up to date), then sends the item's command,
    // wherever the focus is. Nothing happens where the item is disabled (false).
    bool PickSystemMenuItem(int id) {
        HWND dialog = Dialog_();
        HMENU menu = GetSystemMenu(dialog, FALSE);
        SendMessageW(dialog, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
        const UINT state = GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0) {
            PostMessageW(dialog, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
            m_view.PumpPending();
            return true;
        }
        return false;
    }

    // The keys typed go to field: the window system may still be delivering an earlier
    // activation (of the dialog) that takes the focus away, as a user's window manager
    // can. Where it has, the field gets the focus back with the caret at its end, as a
    // user's click there would leave it.
    void KeepFocus(HWND window, HWND field) {
        m_view.PumpPending();
        if (GetFocus() == field) return;
        SetForegroundWindow(window);
        SetFocus(field);
        const int end = GetWindowTextLengthW(field);
        SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(end), end);
        m_view.PumpPending();
    }

    // The planner window, opened from its command's menu item where it is not open.
    HWND OpenPlanner() {
        HWND planner = static_cast<HWND>(m_view.OpenedWindow(IDW_DISK_PLANNER));
        if (planner == nullptr || IsWindowVisible(planner) == FALSE) {
            PickSystemMenuItem(IDM_DISK_PLANNER);
            planner = static_cast<HWND>(m_view.OpenedWindow(IDW_DISK_PLANNER));
        }
        return planner;
    }

    [[nodiscard]] HWND Dialog_() const { return static_cast<HWND>(m_view.Handle()); }
    [[nodiscard]] HWND Control(int id) const { return static_cast<HWND>(m_view.ControlHandle(id)); }

    static ActionResult Reachable(HWND h) {
        if ((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) == 0) return ActionResult::Hidden;
        if (IsWindowEnabled(h) == FALSE) return ActionResult::Disabled;
        return ActionResult::Done;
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
