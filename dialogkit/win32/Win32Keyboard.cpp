// Keyboard navigation on the Win32 window. The controls are plain buttons whose
// check marks the model decides, so the dialog manager's own Tab and arrow handling
// would neither check a radio nor treat a radio group as one stop: Tab, the arrows
// and Space go to the kit before the dialog manager sees them, and the real focus
// follows the model's.
#include "Win32View.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace dk::win32 {

namespace {

bool Held(int vk) {
    return GetKeyState(vk) < 0;
}

// The dialog's child that holds (or is) the focused window.
HWND ChildOfDialog(HWND dialog, HWND focus) {
    while (focus != nullptr && GetParent(focus) != dialog)
        focus = GetParent(focus);
    return focus;
}

} // namespace

bool Win32DialogView::NavigationKey(void* raw) {
    const ::MSG& msg = *static_cast<const ::MSG*>(raw);
    if (msg.message != WM_KEYDOWN || !m_dialog.IsOpen() || !WindowExists()) return false;
    // The kit's key codes are the Windows ones; <windows.h> spells them as macros.
    const auto vk = static_cast<std::uintptr_t>(msg.wParam);
    const bool arrow = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
    if (vk != VK_TAB && vk != VK_SPACE && !arrow) return false;
    // Ctrl and Alt combinations stay with the system.
    if (Held(VK_CONTROL) || Held(VK_MENU)) return false;
    const bool shift = Held(VK_SHIFT);
    if (shift && vk != VK_TAB) return false;
    HWND dialog = static_cast<HWND>(m_hwnd);
    if (msg.hwnd != dialog && IsChild(dialog, msg.hwnd) == FALSE) return false;
    Window& model = m_dialog.GetWindow();
    HWND focus = ChildOfDialog(dialog, GetFocus());
    // A window that has lost the activation to another has no focus of its own; a
    // key still addressed to it acts where the model last saw the focus.
    if (focus == nullptr) focus = static_cast<HWND>(ControlHandle(model.Focus()));
    if (focus == nullptr) return false;
    // An open list moves its own highlight.
    if (arrow && SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0) return false;

    model.SetFocus(GetDlgCtrlID(focus));
    const bool taken = m_dialog.UserKey(vk, shift);
    AfterUserAction();
    if (!taken) return false; // an edit's caret and typed blanks
    if (HWND target = static_cast<HWND>(ControlHandle(model.Focus()));
        target != nullptr && target != focus) {
        // The radio the focus lands on is already checked by the model; a radio taking
        // the focus from the keyboard must not report a second click.
        m_syncing = true;
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
        m_syncing = false;
        // On a window that scrolls, the control that takes the focus scrolls into view.
        m_lastFocus = target;
        EnsureVisible(target);
    }
    return true;
}

} // namespace dk::win32
