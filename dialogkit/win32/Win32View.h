// The passive Win32 view of a dialog: the real controls, created by the dialog
// manager from an in-memory dialog template generated from the kit's template
// table, kept in step with the control model. It only translates: notifications,
// keys with their modifiers and the wheel become the kit's user actions and key
// presses, the kit's commands appear in the system menu, the real focus follows
// the model's, the modeless dialogs the dialog owns open beside it in windows of
// their own (a view each), report list views and edits of digits are the common
// controls (Win32List.cpp), and documents are picked with the system's file dialogs
// (Win32Files.cpp) and pages printed with its print dialog (Win32Print.cpp).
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

// The view's own window messages (WM_APP and after): a modeless dialog has ended, the
// window has been rescaled for another DPI, a list view shows the model's row again.
inline constexpr unsigned kCloseEndedMessage = 0x8000U + 1U;
inline constexpr unsigned kRescaledMessage = 0x8000U + 2U;
inline constexpr unsigned kListResyncMessage = 0x8000U + 3U;

// Name a screen reader speaks for a control; "" where the control's own text serves.
using AccessibleNames = std::function<std::string(int id)>;

// What the program gives the view beyond the template.
struct ViewResources {
    AccessibleNames accessibleName;
};

class Win32DialogView : public WindowObserver, public DesktopShell {
  public:
    // A view of a modeless dialog has the view of its owner as owner: its window is an
    // owned window of the owner's (kept in front of it, hidden and destroyed with it),
    // and it is shown by the owner's ShowDialog.
    explicit Win32DialogView(CDialog& dialog, ViewResources resources = {},
                             Win32DialogView* owner = nullptr);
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
    // Shows the modeless dialog in a window of its own beside this one where the screen
    // has room (or shows it again), and brings it to the front. When it ends, its window
    // is destroyed and then the dialog's.
    void ShowDialog(CDialog& dialog) override;
    // The views of the modeless dialogs this view's dialog owns, while they are shown.
    [[nodiscard]] std::vector<Win32DialogView*> OwnedViews() const;
    // The view (this or an owned one) whose dialog has a control with this identifier.
    [[nodiscard]] Win32DialogView* ViewWith(int id);
    [[nodiscard]] const Win32DialogView* ViewWith(int id) const;
    [[nodiscard]] CDialog& Dialog() const { return m_dialog; }
    // --- documents (Win32Files.cpp) ---
    void ShowMessage(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    // --- printing (Win32Print.cpp) ---
    [[nodiscard]] bool HasPrinter() const override { return true; }
    // From the user's regional settings.
    [[nodiscard]] bool PaperIsLetter() const override;
    // The system's print dialog, then the page drawn on the printer it returns.
    void PrintDocument(const Document& document) override;
    // The next page printed goes to this enhanced metafile instead of the print dialog,
    // drawn by the same function.
    void SetNextPrintFile(std::optional<std::string> path) { m_printTo = std::move(path); }
    // Runs a command as if the user had picked path in the file dialog it opens: a file
    // dropped on the window, a file named on the command line, the scripted driver.
    bool RunCommandWithFile(int commandId, const std::string& path);
    // Where messages go instead of a message box (the scripted driver reads them).
    // The command menu while it is open (one at a time on the thread): its HMENU, or
    // null. The system's menu loop runs until it closes; idle, called whenever that
    // loop waits for input, lets a caller act from inside it (a script's next lines).
    [[nodiscard]] static void* OpenMenuHandle();
    static void SetMenuIdle(std::function<void()> idle);
    // A message the open menu's loop is about to take (its message filter): the kit
    // has the keys. True when the menu is done with the message.
    bool MenuInput(const void* msg);
    void SetMessageSink(std::function<void(std::string_view)> sink) {
        m_messages = std::move(sink);
    }

    // Used by the window procedure.
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  private:
    // dirty (an HRGN, or null) collects what a list view redraws of itself.
    void Sync(int index, unsigned what, void* dirty = nullptr);
    // --- list views and number edits (Win32List.cpp) ---
    // The common controls' window classes, registered before a template uses them.
    static void RegisterCommonControls();
    // A list view's columns, rows and selection; only the cells that differ are set,
    // and only they are redrawn (dirty collects their rectangles in the dialog's client
    // coordinates).
    void SyncListView(void* list, const ControlState& control, unsigned what, void* dirty);
    void SyncListSelection(void* list, const ControlState& control);
    // An edit of digits: its up-down's range and position.
    void SyncUpDown(void* edit, const ControlState& control, unsigned what);
    // WM_NOTIFY from a list view (the user's selection, custom drawing) or an up-down
    // (a click on its arrows); the message's result, or nullopt where the dialog
    // leaves it to the system.
    std::optional<std::intptr_t> OnNotify(std::intptr_t lParam);
    std::intptr_t CustomDraw(void* draw);
    // The focused edit shows the model's selection (after the kit's step of a number).
    void ShowEditSelection();
    void DrawBar(void* draw, const ControlState& control, int row, int column);
    void DestroyListFonts();
    // Placement inside the work area; scroll bars where the screen is too small.
    void FitToWorkArea();
    void UpdateScrollBars();
    void ScrollBy(int dx, int dy);
    void ScrollTo(int bar, int position);
    void OnScroll(int bar, unsigned request);
    void SyncCaption();
    void SyncIcon();
    void AfterUserAction();
    // After a user action on a control: it shows the model's state even where the model
    // did not change (an edit of digits refusing a letter, a list keeping its row).
    void AfterUserAction(int id);
    void ProcessMessage(void* msg);
    // The wheel or a key for this view's window or an owned one goes to the kit through
    // the view of that window; true when that view is done with it.
    bool RouteInput(void* msg);
    // Owned views whose dialogs have ended (or been made anew) go, with their windows;
    // then the ended dialogs' windows are destroyed.
    void CloseEndedDialogs();
    // Whether the dialog is open in the window this view was made for.
    [[nodiscard]] bool ShowsOpenDialog() const;
    // Shown beside the owner, in front, activated.
    void ShowBeside(const Win32DialogView& owner);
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
    // A control drawn as out of date: its description for a screen reader.
    void ShowDimmed(void* control, bool dimmed);
    // The menu bar of a dialog that has one (its own commands' description), above the
    // client area, which keeps the template's size.
    void CreateMenuBar();
    void EnableCommands(void* menu) const;
    // The kit's open command menu at the focused control (Shift+F10, the Menu key) or
    // at a point (a right click), as a popup menu; what is chosen there runs once it
    // has closed.
    void ShowCommandMenu(int x, int y);
    void ShowCommandMenuAtFocus();
    // The popup shows the kit's highlighted item.
    void ShowMenuHighlight();
    // A menu item's identifier: runs the command with it; false when there is none.
    bool MenuCommand(int id);
    // Names for controls whose label is elsewhere, through the accessibility
    // property service (Win32Accessible.cpp).
    void ApplyAccessibleNames();
    void ClearAccessibleNames();
    // The system's file dialogs.
    CloseAnswer AskUserBeforeClose(std::string_view question) override;
    void AfterCloseAnswer() override { AfterUserAction(); }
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
    Win32DialogView* m_owner = nullptr;                    // for a modeless dialog's view
    const Window* m_model = nullptr;                       // the window this view was built for
    std::vector<std::unique_ptr<Win32DialogView>> m_owned; // views of owned modeless dialogs
    int m_busy = 0; // messages of this view being handled (it is not closed under them)
    // What each list view shows (by control identifier), to set only what differs, and
    // the bold face of its font for the rows that stand out.
    struct ListShown {
        std::vector<ListColumn> columns;
        std::vector<ListRow> rows;
        void* bold = nullptr;   // HFONT
        void* boldOf = nullptr; // the list's HFONT it was made from
    };
    std::vector<std::pair<int, ListShown>> m_lists;
    ListShown* Shown(int id);
    void* m_accProps = nullptr; // IAccPropServices
    bool m_comStarted = false;
    struct Extent {
        int cx = 0;
        int cy = 0;
    } m_content; // the dialog's full client size
    // A window beside the dialog may be made wider: its least size, its client width as
    // made, and its lists with their widths then, which widen with it.
    void MakeResizable();
    // The window grown by what its client area lost to a menu bar or a border since it
    // measured `before`, so the client area keeps the template's size.
    static void KeepClientSize(void* window, const void* before);
    Extent m_leastSize;
    int m_madeWidth = 0;
    std::vector<std::pair<void*, int>> m_wideningLists;
    struct Offset {
        int x = 0;
        int y = 0;
    } m_scroll; // how far the client area is scrolled
    void* m_lastFocus = nullptr;
    std::uintptr_t m_keyTaken = 0;        // the key the kit took last, until it is released
    int m_menuChosen = 0;                 // the command the kit chose in the open menu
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
