// The passive Win32 view of a dialog: the real dialog manager and controls,
// created from an in-memory dialog template generated from the kit's template
// table, kept in step with the control model. Notifications the user causes
// become the kit's user actions; Return and Escape go through the dialog's key
// filter before the dialog manager can see them.
//
// This header keeps <windows.h> out: its macros (TRUE, SetWindowText, MSG ...)
// would collide with the kit's names. Handles are passed as void*.
#pragma once

#include "Dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dk::win32 {

[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);
// The window text of a window (an HWND), as UTF-16.
[[nodiscard]] std::wstring WindowText(void* hwnd);

// The bytes of an extended dialog template (DLGTEMPLATEEX and its items).
[[nodiscard]] std::vector<std::uint8_t> BuildDialogTemplate(const DialogTemplate& tmpl);

// Name a screen reader speaks for a control; "" where the control's own text serves.
using AccessibleNames = std::function<std::string(int id)>;

class Win32DialogView : public WindowObserver {
  public:
    explicit Win32DialogView(CDialog& dialog, AccessibleNames names = {});
    ~Win32DialogView() override;
    Win32DialogView(const Win32DialogView&) = delete;
    Win32DialogView& operator=(const Win32DialogView&) = delete;

    // Gives the window a copy command: Ctrl+C outside an editable field and an item
    // of the system menu put this text on the clipboard (CF_UNICODETEXT, CR LF lines).
    void SetCopyCommand(std::function<std::string(const Window&)> text);
    // Runs the copy command; false when there is none or the clipboard refused.
    bool CopyToClipboard();

    [[nodiscard]] void* Handle() const { return m_hwnd; }
    // Scrolls a control (an HWND of this dialog) into view where the window scrolls.
    void EnsureVisible(void* control);
    [[nodiscard]] void* ControlHandle(int id) const;
    // Handles every message waiting in the queue, as the program's message loop does.
    void PumpPending();
    // Runs the message loop until the dialog ends.
    void RunUntilEnded();
    [[nodiscard]] bool WindowExists() const;

    void Apply(const ChangeBatch& batch) override;

    // Used by the window procedure.
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  private:
    void Sync(int index, unsigned what);
    // Placement inside the work area; scroll bars where the screen is too small.
    void FitToWorkArea();
    void UpdateScrollBars();
    void ScrollBy(int dx, int dy);
    void ScrollTo(int bar, int position);
    void OnScroll(int bar, unsigned request);
    void SyncCaption();
    void SyncIcon();
    void AfterUserAction();
    void ProcessMessage(void* msg);
    // Tab, the arrows and Space go to the kit; the real focus follows (Win32Keyboard.cpp).
    bool NavigationKey(void* msg);
    // Names for controls whose label is elsewhere, through the accessibility
    // property service (Win32Accessible.cpp).
    void ApplyAccessibleNames();
    void ClearAccessibleNames();
    // A move to a screen of another DPI (Win32Dpi.cpp).
    void OnDpiChanged(std::uintptr_t wParam, std::intptr_t lParam);
    [[nodiscard]] int IconSize(bool big) const;

    CDialog& m_dialog;
    void* m_hwnd = nullptr;
    void* m_bigIcon = nullptr;
    void* m_smallIcon = nullptr;
    bool m_syncing = false;
    AccessibleNames m_names;
    void* m_accProps = nullptr; // IAccPropServices
    bool m_comStarted = false;
    struct Extent {
        int cx = 0;
        int cy = 0;
    } m_content; // the dialog's full client size
    struct Offset {
        int x = 0;
        int y = 0;
    } m_scroll; // how far the client area is scrolled
    void* m_lastFocus = nullptr;
    std::function<std::string(const Window&)> m_copyText;
};

class Win32ModalHost : public ModalHost {
  public:
    explicit Win32ModalHost(std::function<std::string(const Window&)> copyText,
                            AccessibleNames names = {})
        : m_copyText(std::move(copyText)), m_names(std::move(names)) {}
    void RunModalLoop(CDialog& dialog) override;

  private:
    std::function<std::string(const Window&)> m_copyText;
    AccessibleNames m_names;
};

} // namespace dk::win32
