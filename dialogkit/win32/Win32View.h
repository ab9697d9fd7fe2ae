// The passive Win32 view of a dialog: the real controls, created by the dialog
// manager from an in-memory dialog template generated from the kit's template
// table, kept in step with the control model. It only translates: notifications,
// keys with their modifiers and the wheel become the kit's user actions and key
// presses, the kit's commands appear in the system menu, the real focus follows
// the model's, the program's further windows open beside the dialog, and documents
// are picked with the system's file dialogs (Win32Files.cpp) and pages printed with
// its print dialog (Win32Print.cpp).
//
// This header keeps <windows.h> out: its macros (TRUE, SetWindowText, MSG ...)
// would collide with the kit's names. Handles are passed as void*.
#pragma once

#include "Dialog.h"
#include "Files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dk::win32 {

[[nodiscard]] std::wstring Widen(std::string_view utf8);
[[nodiscard]] std::string Narrow(std::wstring_view utf16);
// The window text of a window (an HWND), as UTF-16.
[[nodiscard]] std::wstring WindowText(void* hwnd);

// Writes an extended dialog template (DLGTEMPLATEEX and its items) field by field.
class TemplateWriter {
  public:
    void Word(std::uint16_t w) { Raw(&w, sizeof w); }
    void Dword(std::uint32_t d) { Raw(&d, sizeof d); }
    void Short(std::int16_t s) { Raw(&s, sizeof s); }
    void Byte(std::uint8_t b) { m_bytes.push_back(b); }
    // A zero-terminated UTF-16 string.
    void Text(std::string_view utf8);
    void AlignDword() {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

  private:
    void Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    std::vector<std::uint8_t> m_bytes;
};

// The bytes of an extended dialog template (DLGTEMPLATEEX and its items).
[[nodiscard]] std::vector<std::uint8_t> BuildDialogTemplate(const DialogTemplate& tmpl);

// Name a screen reader speaks for a control; "" where the control's own text serves.
using AccessibleNames = std::function<std::string(int id)>;

// A further window of the program (Shell::OpenWindow): a dialog of the system's dialog
// manager, owned by the dialog's window. Destroying the object destroys the window.
class OwnedWindow {
  public:
    virtual ~OwnedWindow() = default;
    [[nodiscard]] virtual void* Handle() const = 0; // its HWND
};

// What the program gives the view beyond the template.
struct ViewResources {
    AccessibleNames accessibleName;
    // The program's further windows: their identifiers, and a maker that builds one
    // (hidden) with owner (an HWND) as its owner.
    std::vector<int> windowIds;
    std::function<std::unique_ptr<OwnedWindow>(CDialog& dialog, int windowId, void* owner)>
        makeWindow;
    // The command a document dropped on the window runs (0: none), for files with this
    // extension.
    int dropCommand = 0;
    std::string_view dropExtension;
};

class Win32DialogView : public WindowObserver, public DesktopShell {
  public:
    explicit Win32DialogView(CDialog& dialog, ViewResources resources = {});
    ~Win32DialogView() override;
    Win32DialogView(const Win32DialogView&) = delete;
    Win32DialogView& operator=(const Win32DialogView&) = delete;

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
    // CF_UNICODETEXT with CR LF line ends, the clipboard's text convention on Windows.
    void SetClipboardText(std::string_view utf8) override;
    [[nodiscard]] bool HasWindow(int windowId) const override;
    // Opens the further window beside the dialog where the screen has room (or shows it
    // again), and brings it to the front.
    void OpenWindow(int windowId) override;
    // The further window windowId (an HWND) once made, else null.
    [[nodiscard]] void* OpenedWindow(int windowId) const;
    // --- documents (Win32Files.cpp) ---
    void ShowMessage(std::string_view text) override;
    // --- printing (Win32Print.cpp) ---
    [[nodiscard]] bool HasPrinter() const override { return true; }
    // From the user's regional settings.
    [[nodiscard]] bool PaperIsLetter() const override;
    // The system's print dialog, then the page drawn on the printer it returns.
    void PrintPage(const Page& page) override;
    // The next page printed goes to this enhanced metafile instead of the print dialog,
    // drawn by the same function.
    void SetNextPrintFile(std::string path) { m_printTo = std::move(path); }
    // Runs a command as if the user had picked path in the file dialog it opens: a file
    // dropped on the window, a file named on the command line, the scripted driver.
    bool RunCommandWithFile(int commandId, const std::string& path);
    // Where messages go instead of a message box (the scripted driver reads them).
    void SetMessageSink(std::function<void(std::string_view)> sink) {
        m_messages = std::move(sink);
    }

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
    // A message for a further window goes to its dialog manager (Tab, Return, Escape);
    // true when that took it.
    bool OwnedWindowMessage(void* msg);
    // The real focus goes where the kit put it; an edit gets the model's selection.
    void FollowFocus();
    // --- input (Win32Input.cpp) ---
    // The model learns where the real focus is, and an edit's selection, before a key
    // or the wheel: a mouse click may have moved them. Returns the focused control's
    // window, or null when the focus is on none of them.
    void* ReportFocus();
    // A key press addressed to the dialog goes to the kit; true when the view is done
    // with it, false when it is the focused control's own.
    bool KeyPress(void* msg);
    // The wheel over the dialog: a list takes it if the kit says so, else the dialog
    // scrolls; the list's own wheel handling never runs. False for a message addressed
    // elsewhere.
    bool Wheel(void* msg);
    // --- commands (Win32Input.cpp) ---
    // The kit's commands as items of a menu: label, tab, shortcut.
    void AppendCommands(void* menu) const;
    void EnableCommands(void* menu) const;
    // The command menu at the focused control (Shift+F10, the Menu key) or at a point.
    void ShowCommandMenu(int x, int y);
    void ShowCommandMenuAtFocus();
    // A menu item's identifier: runs the command with it; false when there is none.
    bool MenuCommand(int id);
    // Names for controls whose label is elsewhere, through the accessibility
    // property service (Win32Accessible.cpp).
    void ApplyAccessibleNames();
    void ClearAccessibleNames();
    // The system's file dialogs.
    std::optional<std::string> AskForPath(bool save, const FileKind& kind,
                                          const std::string& suggestedName) override;
    // Files dropped on the window (an HDROP): one with the drop extension runs the drop
    // command with it as the pick.
    void DropFiles(void* drop);
    // A move to a screen of another DPI (Win32Dpi.cpp).
    void OnDpiChanged(std::uintptr_t wParam, std::intptr_t lParam);
    [[nodiscard]] int IconSize(bool big) const;

    CDialog& m_dialog;
    void* m_hwnd = nullptr;
    void* m_bigIcon = nullptr;
    void* m_smallIcon = nullptr;
    bool m_syncing = false;
    ViewResources m_resources;
    std::vector<std::pair<int, std::unique_ptr<OwnedWindow>>> m_windows; // made when first opened
    void* m_accProps = nullptr;                                          // IAccPropServices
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
    std::uintptr_t m_keyTaken = 0;        // the key the kit took last, until it is released
    std::optional<std::string> m_printTo; // the next page goes to this metafile
    std::function<void(std::string_view)> m_messages;
};

class Win32ModalHost : public ModalHost {
  public:
    explicit Win32ModalHost(ViewResources resources = {}) : m_resources(std::move(resources)) {}
    void RunModalLoop(CDialog& dialog) override;
    // Runs once the window is shown (a document named on the command line).
    void SetAfterShow(std::function<void(Win32DialogView&)> action) {
        m_afterShow = std::move(action);
    }

  private:
    ViewResources m_resources;
    std::function<void(Win32DialogView&)> m_afterShow;
};

} // namespace dk::win32
