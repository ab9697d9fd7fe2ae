// Keys, the wheel and the command menu on the Win32 window. The kit decides what
// every key and wheel turn does; this code only hands them over with where the
// real focus is, and lets the focused control have what the kit leaves to it.
// The controls are plain buttons whose marks only the model changes, so the
// system's dialog manager is not asked: the kit is the dialog manager.
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace dk::win32 {

namespace {

// Pixels the dialog scrolls per wheel notch where it is too large for the screen.
constexpr int kWheelStep = 48;

unsigned ModifiersHeld() {
    unsigned mods = 0;
    if (GetKeyState(VK_SHIFT) < 0) mods |= mod::kShift;
    if (GetKeyState(VK_CONTROL) < 0) mods |= mod::kCtrl;
    if (GetKeyState(VK_MENU) < 0) mods |= mod::kAlt;
    return mods;
}

// The dialog's control that holds (or is) a window; null for any other window.
HWND ControlOf(HWND dialog, HWND h) {
    if (h == nullptr || IsChild(dialog, h) == FALSE) return nullptr;
    while (GetParent(h) != dialog)
        h = GetParent(h);
    return h;
}

} // namespace

void* Win32DialogView::ReportFocus() {
    HWND focus = ControlOf(static_cast<HWND>(m_hwnd), GetFocus());
    Window& model = m_dialog.GetWindow();
    const int id = focus != nullptr ? GetDlgCtrlID(focus) : kNoId;
    // A window that has lost the activation has no focus of its own; the model keeps
    // where it last saw it.
    if (!model.Exists(id)) return nullptr;
    model.SetFocus(id);
    if (model.At(id).Kind() == ControlKind::Edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        model.SetEditSelection(id, {static_cast<int>(start), static_cast<int>(end)});
    }
    return focus;
}

bool Win32DialogView::KeyPress(void* raw) {
    const ::MSG& msg = *static_cast<const ::MSG*>(raw);
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
        // The release of a key the kit took goes with it: released, the Menu key would
        // open the focused control's own menu.
        const bool taken = msg.wParam == m_keyTaken;
        if (taken) m_keyTaken = 0;
        return taken;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    HWND dialog = static_cast<HWND>(m_hwnd);
    if (!m_dialog.IsOpen() || !WindowExists() ||
        (msg.hwnd != dialog && IsChild(dialog, msg.hwnd) == FALSE)) {
        return false;
    }
    ReportFocus();
    // A key in the dialog's own loop: no menu is on the screen (its loop has the keys).
    if (OpenMenuHandle() == nullptr) m_dialog.CloseMenu();
    // The kit's key codes are the Windows virtual keys.
    const KeyOutcome outcome =
        m_dialog.KeyDown(static_cast<std::uint32_t>(msg.wParam), ModifiersHeld());
    // A key the kit took may have changed the focused edit's selection (a step of its
    // number selects it whole).
    if (outcome != KeyOutcome::Native && m_dialog.IsOpen()) ShowEditSelection();
    AfterUserAction();
    m_keyTaken = outcome != KeyOutcome::Native ? msg.wParam : 0;
    if (outcome == KeyOutcome::ShowMenu) ShowCommandMenuAtFocus();
    // A key the kit took is not translated either: no character of it reaches the control.
    return outcome != KeyOutcome::Native;
}

bool Win32DialogView::Wheel(void* raw) {
    const ::MSG& msg = *static_cast<const ::MSG*>(raw);
    HWND dialog = static_cast<HWND>(m_hwnd);
    if (msg.message != WM_MOUSEWHEEL || !WindowExists() ||
        (msg.hwnd != dialog && IsChild(dialog, msg.hwnd) == FALSE)) {
        return false;
    }
    HWND addressed = ControlOf(dialog, msg.hwnd);
    // The wheel acts on the control under the pointer, wherever the system sends it.
    const POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    HWND under = ControlOf(dialog, WindowFromPoint(at));
    if (!m_dialog.IsOpen()) return true;
    ReportFocus();
    HWND control = under != nullptr ? under : addressed;
    // WHEEL_DELTA a notch, upwards.
    const Window::WheelOutcome outcome = m_dialog.GetWindow().UserWheelDelta(
        control != nullptr ? GetDlgCtrlID(control) : kNoId, -GET_WHEEL_DELTA_WPARAM(msg.wParam));
    if (outcome.listOwn) return false;
    if (outcome.taken) {
        if (outcome.notches != 0) AfterUserAction();
        return true;
    }
    // Left to the window, never to a list's own wheel handling: the dialog scrolls
    // where it is too large for the screen.
    if (outcome.notches != 0 && (GetWindowLongPtrW(dialog, GWL_STYLE) & WS_VSCROLL) != 0)
        ScrollTo(SB_VERT, m_scroll.y + outcome.notches * kWheelStep);
    return true;
}

// A modeless dialog without commands of its own offers its owner's (CommandHost).
void Win32DialogView::AppendCommands(void* menu) const {
    const CDialog& host = m_dialog.CommandHost();
    for (const Command& command : host.Commands().All()) {
        // What this face does not offer (a link where the program has no address) is left out.
        if (!host.IsCommandOffered(command.id)) continue;
        std::string text = command.label;
        if (!command.shortcuts.empty()) text += "\t" + ShortcutText(command.shortcuts.front());
        AppendMenuW(static_cast<HMENU>(menu), MF_STRING, static_cast<UINT_PTR>(command.id),
                    Widen(text).c_str());
    }
}

void Win32DialogView::CreateMenuBar() {
    const std::vector<ShownMenu> menus = MenuBarOf(m_dialog);
    if (menus.empty() || &m_dialog.CommandHost() != &m_dialog) return;
    HWND hwnd = static_cast<HWND>(m_hwnd);
    HMENU bar = CreateMenu();
    for (const ShownMenu& menu : menus) {
        HMENU popup = CreatePopupMenu();
        for (const CommandMenu::Item& item : menu.items) {
            if (item.id == kMenuSeparator) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            std::string text = item.label;
            if (!item.shortcut.empty()) text += "\t" + item.shortcut;
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), Widen(text).c_str());
        }
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup),
                    Widen(menu.title).c_str());
    }
    // The bar takes its height from the window, not from the client area: the window
    // grows by what the client area lost.
    RECT before{};
    GetClientRect(hwnd, &before);
    SetMenu(hwnd, bar);
    KeepClientSize(hwnd, &before);
}

void Win32DialogView::EnableCommands(void* menu) const {
    const CDialog& host = m_dialog.CommandHost();
    for (const Command& command : host.Commands().All()) {
        const bool enabled = host.IsCommandEnabled(command.id);
        EnableMenuItem(static_cast<HMENU>(menu), static_cast<UINT>(command.id),
                       MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

bool Win32DialogView::MenuCommand(int id) {
    CDialog& host = m_dialog.CommandHost();
    if (host.Commands().Find(id) == nullptr) return false;
    host.RunCommand(id);
    AfterUserAction();
    return true;
}

namespace {
// The command menu being tracked: its view and its HMENU (the system tracks one menu
// at a time on a thread), the filter that hands the menu's keys to the kit, and what
// runs while the menu's loop waits.
Win32DialogView* g_menuView = nullptr;
HMENU g_menu = nullptr;
HHOOK g_menuFilter = nullptr;
std::function<void()> g_menuIdle;

LRESULT CALLBACK MenuFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_MENU && g_menuView != nullptr &&
        g_menuView->MenuInput(reinterpret_cast<const ::MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(g_menuFilter, code, wParam, lParam);
}
} // namespace

void* Win32DialogView::OpenMenuHandle() {
    return g_menu;
}

void Win32DialogView::SetMenuIdle(std::function<void()> idle) {
    g_menuIdle = std::move(idle);
}

bool Win32DialogView::MenuInput(const void* raw) {
    const ::MSG& msg = *static_cast<const ::MSG*>(raw);
    if (msg.message == WM_ENTERIDLE) {
        // The menu is on the screen and waits: it shows the kit's highlight, and whoever
        // acts from inside its loop may.
        ShowMenuHighlight();
        if (g_menuIdle) g_menuIdle();
        return true;
    }
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
    // Every key is the kit's while the menu is open; the menu's own key handling and
    // the characters of the keys never run.
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return true;
    ShowMenuHighlight();
    const CommandMenu::Result result =
        m_dialog.MenuKey(static_cast<std::uint32_t>(msg.wParam), ModifiersHeld());
    switch (result.outcome) {
    case CommandMenu::Outcome::Ignored:
    case CommandMenu::Outcome::Moved:
        ShowMenuHighlight();
        break;
    case CommandMenu::Outcome::Chosen:
        m_menuChosen = result.command;
        EndMenu();
        break;
    case CommandMenu::Outcome::Closed:
        EndMenu();
        break;
    }
    return true;
}

void Win32DialogView::ShowMenuHighlight() {
    const int at = m_dialog.Menu().Highlighted();
    if (g_menu == nullptr || at < 0) return;
    if ((GetMenuState(g_menu, static_cast<UINT>(at), MF_BYPOSITION) & MF_HILITE) != 0) return;
    HiliteMenuItem(static_cast<HWND>(m_hwnd), g_menu, static_cast<UINT>(at),
                   MF_BYPOSITION | MF_HILITE);
    // Where the system left the item before highlighted, it goes out of highlight.
    const int count = GetMenuItemCount(g_menu);
    for (int i = 0; i < count; ++i) {
        if (i != at &&
            (GetMenuState(g_menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) != 0) {
            HiliteMenuItem(static_cast<HWND>(m_hwnd), g_menu, static_cast<UINT>(i),
                           MF_BYPOSITION | MF_UNHILITE);
        }
    }
}

void Win32DialogView::ShowCommandMenu(int x, int y) {
    const CommandMenu& kit = m_dialog.Menu();
    if (!m_dialog.IsOpen() || !kit.IsOpen() || !WindowExists() || g_menu != nullptr) {
        // Nothing shows it: the kit's menu does not stay open, taking keys unseen.
        if (g_menu == nullptr) m_dialog.CloseMenu();
        return;
    }
    HMENU menu = CreatePopupMenu();
    for (const CommandMenu::Item& item : kit.Items()) {
        std::string text = item.label;
        if (!item.shortcut.empty()) text += "\t" + item.shortcut;
        AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(item.id), Widen(text).c_str());
    }
    g_menuView = this;
    g_menu = menu;
    m_menuChosen = 0;
    g_menuFilter = SetWindowsHookExW(WH_MSGFILTER, &MenuFilter, nullptr, GetCurrentThreadId());
    // The item picked with the mouse comes back; the keyboard's is the kit's choice.
    const auto picked = static_cast<int>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y,
                       0, static_cast<HWND>(m_hwnd), nullptr));
    UnhookWindowsHookEx(g_menuFilter);
    g_menuFilter = nullptr;
    g_menuView = nullptr;
    g_menu = nullptr;
    DestroyMenu(menu);
    int chosen = m_menuChosen;
    if (chosen == 0 && picked != 0) {
        const auto& items = m_dialog.Menu().Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].id != picked) continue;
            const CommandMenu::Result result = m_dialog.MenuClick(static_cast<int>(i));
            if (result.outcome == CommandMenu::Outcome::Chosen) chosen = result.command;
        }
    }
    m_dialog.CloseMenu();
    if (chosen != 0) MenuCommand(chosen);
}

void Win32DialogView::ShowCommandMenuAtFocus() {
    HWND at = static_cast<HWND>(ControlHandle(m_dialog.GetWindow().Focus()));
    if (at == nullptr) at = static_cast<HWND>(m_hwnd);
    RECT r{};
    GetWindowRect(at, &r);
    ShowCommandMenu(r.left, r.bottom);
}

} // namespace dk::win32
