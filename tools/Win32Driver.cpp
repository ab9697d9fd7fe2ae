// The kit's headers come before <windows.h>, whose macros would rewrite their names.
#include "Win32Driver.h"

#include "HeadlessDriver.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"
#include "Win32AppView.h"
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    if (lstrcmpiW(cls.c_str(), L"SysListView32") == 0) return "list";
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

// The text of a list view's cell, however long.
std::string CellText(HWND list, int row, int column) {
    for (std::size_t room = 256;; room *= 2) {
        std::wstring text(room, L'\0');
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                         reinterpret_cast<LPARAM>(&item));
        if (static_cast<std::size_t>(length) + 1 < room || room >= (1U << 20)) {
            text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
            return dk::win32::Narrow(text);
        }
    }
}

// A list view's column heading.
std::string Heading(HWND list, int column) {
    std::wstring text(256, L'\0');
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    text.resize(std::wcslen(text.c_str()));
    return dk::win32::Narrow(text);
}

// The dialog's own controls (not the parts of a control, as a list view's heading).
struct Collected {
    HWND dialog;
    std::vector<int> ids;
};
BOOL CALLBACK CollectId(HWND child, LPARAM into) {
    auto& collected = *reinterpret_cast<Collected*>(into);
    const int id = GetDlgCtrlID(child);
    if (GetParent(child) == collected.dialog && id >= 0 && id != 0xFFFF)
        collected.ids.push_back(id);
    return TRUE;
}

class Win32Driver : public Driver {
  public:
    explicit Win32Driver(CRPCDlg& dlg) : m_view(dlg, CalculatorWin32Resources()), m_dlg(dlg) {
        // What a message box would say, kept for the script.
        m_view.SetMessageSink([this](std::string_view text) { m_messages.emplace_back(text); });
        // The close question waits for the script's answer instead of a message box.
        m_view.DeferCloseQuestions();
        if (m_view.WindowExists()) m_view.PumpPending();
    }
    [[nodiscard]] bool WindowExists() const { return m_view.WindowExists(); }

    [[nodiscard]] std::vector<int> Identifiers() const override {
        Collected collected{Dialog_(), {}};
        EnumChildWindows(Dialog_(), &CollectId, reinterpret_cast<LPARAM>(&collected));
        std::vector<int>& ids = collected.ids;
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
        } else if (s.kind == "list") {
            // A bar's cell holds what it speaks, which the list draws as the bar.
            s.text = TextOf(h);
            s.sel = static_cast<int>(
                SendMessageW(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
            HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
            const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
            for (int k = 0; k < columns; ++k)
                s.columns.push_back(Heading(h, k));
            const auto rows = static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0));
            for (int r = 0; r < rows; ++r) {
                std::vector<std::string> cells;
                for (int k = 0; k < columns; ++k)
                    cells.push_back(CellText(h, r, k));
                s.rows.push_back(std::move(cells));
            }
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
        Pump();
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
        SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(h));
        Pump();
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
        Pump();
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
        Post(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
        Post(target, system ? WM_SYSKEYUP : WM_KEYUP, virtualKey, down | (LPARAM{3} << 30));
        Pump();
        // Inside a menu's loop the key is taken once the loop reads it: the modifiers
        // stay held until then (the line that opened the menu gives the keyboard back).
        if (!m_inMenu) SetKeyboardState(keys);
    }

    ActionResult Chars(const std::string& text) override {
        HWND focus = GetFocus();
        if (focus == nullptr || !InViews(GetParent(focus)) || KindOf(focus) != "edit" ||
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
                Post(GetFocus(), WM_CHAR, ch, 1);
                Pump();
            }
        }
        return ActionResult::Done;
    }

    void Close() override {
        Post(Dialog_(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }

    void Wheel(int id, int notches) override {
        HWND control = Control(id);
        if (control == nullptr || IsWindowVisible(control) == FALSE) return;
        // As the mouse gives it: WHEEL_DELTA a notch, upwards, at the control's middle.
        RECT r{};
        GetWindowRect(control, &r);
        Post(control, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * notches),
             MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        Pump();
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

    bool Command(int commandId) override { return PickSystemMenuItem(commandId); }

    [[nodiscard]] std::vector<MenuBarSnapshot> MenuBar() const override {
        std::vector<MenuBarSnapshot> snapshot;
        HWND dialog = Dialog_();
        HMENU bar = GetMenu(dialog);
        if (bar == nullptr) return snapshot;
        const auto textOf = [](HMENU menu, int i) {
            wchar_t text[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            return dk::win32::Narrow(text);
        };
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            HMENU popup = GetSubMenu(bar, i);
            if (popup == nullptr) continue;
            // What the user sees once the menu opens.
            SendMessageW(dialog, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                         MAKELPARAM(i, FALSE));
            MenuBarSnapshot menu{dk::WithoutMnemonic(textOf(bar, i)), {}};
            for (int j = 0; j < GetMenuItemCount(popup); ++j) {
                if ((GetMenuState(popup, static_cast<UINT>(j), MF_BYPOSITION) & MF_SEPARATOR) != 0)
                    continue;
                const std::string item = textOf(popup, j);
                // The shortcut stands after a tab.
                menu.items.push_back(item.substr(0, item.find('\t')));
            }
            snapshot.push_back(std::move(menu));
        }
        return snapshot;
    }

    void SetPaper(bool letter) override { m_view.SetPaper(letter); }

    [[nodiscard]] std::optional<std::string> CloseQuestion() const override {
        return m_view.WaitingQuestion();
    }

    void AnswerClose(dk::CloseAnswer answer) override {
        m_view.AnswerCloseQuestion(answer);
        Pump();
    }

    [[nodiscard]] std::optional<MenuSnapshot> OpenMenu() const override {
        HMENU menu = static_cast<HMENU>(dk::win32::Win32DialogView::OpenMenuHandle());
        if (menu == nullptr) return std::nullopt;
        MenuSnapshot snapshot;
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
            const std::string item = dk::win32::Narrow(text);
            // The shortcut stands after a tab.
            const std::size_t tab = item.find('\t');
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            if ((state & MF_HILITE) != 0) snapshot.highlighted = i;
            snapshot.items.push_back(
                {item.substr(0, tab),
                 tab == std::string::npos ? std::string() : item.substr(tab + 1),
                 (state & (MF_GRAYED | MF_DISABLED)) == 0});
        }
        return snapshot;
    }

    void SetStepper(std::function<bool()> step) override {
        m_step = std::move(step);
        dk::win32::Win32DialogView::SetMenuIdle(
            m_step ? std::function<void()>([this] { MenuIdle(); }) : std::function<void()>());
    }

    void AnswerFile(std::optional<std::string> path) override {
        // A file dialog's answer, and where the printer's output goes (an enhanced
        // metafile, drawn by the function that draws the page on a printer).
        m_view.SetNextFile(path);
        m_view.SetNextPrintFile(std::move(path));
    }

    [[nodiscard]] std::vector<std::string> TakeMessages() override {
        return std::exchange(m_messages, {});
    }

  private:
    // The command menu's loop waits for input: the script's next lines run from inside
    // it until one of them gives the loop something to read (a key), or the script ends
    // (the menu closes then).
    void MenuIdle() {
        if (m_inMenu) return;
        m_inMenu = true;
        for (;;) {
            m_posted = false;
            if (!m_step()) {
                EndMenu();
                break;
            }
            if (m_posted) {
                // A message the loop reads as its own after the keys: it waits again,
                // and says so, once it has taken them.
                PostMessageW(Dialog_(), WM_NULL, 0, 0);
                break;
            }
            if (dk::win32::Win32DialogView::OpenMenuHandle() == nullptr) break;
        }
        m_inMenu = false;
    }
    // The view's pending messages are handled, where no menu's loop reads them.
    void Pump() {
        if (!m_inMenu) m_view.PumpPending();
    }
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        PostMessageW(window, message, wParam, lParam);
        m_posted = true;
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
            Post(dialog, WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
            Pump();
            return true;
        }
        return false;
    }

    [[nodiscard]] HWND Dialog_() const { return static_cast<HWND>(m_view.Handle()); }
    // A control of the dialog or of a modeless dialog shown beside it.
    [[nodiscard]] HWND Control(int id) const {
        const dk::win32::Win32DialogView* view = m_view.ViewWith(id);
        return view != nullptr ? static_cast<HWND>(view->ControlHandle(id)) : nullptr;
    }
    // Whether a window is the dialog's or a modeless dialog's beside it.
    [[nodiscard]] bool InViews(HWND window) const {
        if (window == Dialog_()) return true;
        const auto owned = m_view.OwnedViews();
        return std::any_of(owned.begin(), owned.end(), [window](const auto* view) {
            return static_cast<HWND>(view->Handle()) == window;
        });
    }

    static ActionResult Reachable(HWND h) {
        if ((GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) == 0) return ActionResult::Hidden;
        if (IsWindowEnabled(h) == FALSE) return ActionResult::Disabled;
        return ActionResult::Done;
    }

    dk::win32::Win32DialogView m_view;
    CRPCDlg& m_dlg;
    std::vector<std::string> m_messages;
    std::function<bool()> m_step;
    bool m_inMenu = false; // the script's lines run from inside a menu's loop
    bool m_posted = false; // the line running posted input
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
