// The dialog framework stand-in: modal dialogs created from a template, data
// exchange between members and controls, routing tables that send control
// notifications to handler methods, the key filter hook and the application
// object. It knows nothing of any real window system: a host (a headless
// script runner or a real view) runs the modal loop.
#pragma once

#include "Commands.h"
#include "Controls.h"
#include "Language.h"
#include "Menu.h"
#include "Template.h"
#include "Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Message numbers the key filter may see.
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr std::uintptr_t VK_RETURN = 13;
inline constexpr std::uintptr_t VK_ESCAPE = 27;
inline constexpr std::uintptr_t VK_SPACE = 32;
inline constexpr std::uintptr_t VK_TAB = 9;
inline constexpr std::uintptr_t VK_END = 0x23;
inline constexpr std::uintptr_t VK_HOME = 0x24;
inline constexpr std::uintptr_t VK_LEFT = 0x25;
inline constexpr std::uintptr_t VK_UP = 0x26;
inline constexpr std::uintptr_t VK_RIGHT = 0x27;
inline constexpr std::uintptr_t VK_DOWN = 0x28;
inline constexpr std::uintptr_t VK_INSERT = 0x2D;
inline constexpr std::uintptr_t VK_DELETE = 0x2E;
inline constexpr std::uintptr_t VK_APPS = 0x5D; // the Menu key
inline constexpr std::uintptr_t VK_F1 = 0x70;
inline constexpr std::uintptr_t VK_F10 = 0x79;

struct MSG {
    unsigned message;
    std::uintptr_t wParam;
};

[[nodiscard]] constexpr bool IsKeyMessage(const MSG& msg) {
    return msg.message >= WM_KEYDOWN && msg.message <= WM_CHAR;
}

// What a view does with a key once the kit has seen it.
enum class KeyOutcome : std::uint8_t {
    Handled,  // the kit took it (moved the focus, pressed, ran a command, or decided
              // that nothing happens): the view swallows the key
    Native,   // the focused control's own editing takes it (an edit's caret, typed
              // text, copying its selection; Alt+Down opening a list)
    ShowMenu, // the view opens its command menu at the focused control
};

// Events a routing table can route.
enum class Event : std::uint8_t { Paint, Destroy, Clicked, SelChange, EditChange, KillFocus };

// Icons loaded from the program's resources.
class CWinApp;
struct Icon {
    int resourceId;
    CWinApp* owner;
};
using HICON = Icon*;
void DestroyIcon(HICON icon);

class CDialog;

struct CDataExchange {
    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The radio group that starts at nIDC; value counts radio buttons only, -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Check state of one button; towards the controls a value outside 0..2 becomes 0 first.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

// The members beside the controls that hold what a dialog shows (a radio group's
// index, a setting its other windows edit), kept with its states for undo.
struct MemberState {
    std::vector<int> numbers;
    std::vector<std::string> texts;
    friend bool operator==(const MemberState&, const MemberState&) = default;
};

// The commands of undo, which the kit gives a dialog that keeps its steps.
inline constexpr int kUndoCommand = 0xE120;
inline constexpr int kRedoCommand = 0xE130;

// Runs a dialog's modal loop: the headless driver, the Qt view or the Win32 view.
class ModalHost {
  public:
    virtual ~ModalHost() = default;
    virtual void RunModalLoop(CDialog& dialog) = 0;
};

class CDialog : public NotificationSink, public ActionListener {
  public:
    CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window, initialises it, runs the application's host loop and destroys it.
    int DoModal();
    // Creates the window and runs OnInitDialog without a loop (tests, drivers).
    bool Create();
    void DestroyWindow();
    void EndDialog(int nResult);
    [[nodiscard]] bool IsOpen() const { return m_window != nullptr && !m_ended; }
    [[nodiscard]] bool HasWindow() const { return m_window != nullptr; }
    // The dialog's window; asking before Create or after DestroyWindow is a programming
    // error that stops the program (in every build), never undefined behaviour.
    [[nodiscard]] Window& GetWindow() { return *CheckedWindow(); }
    [[nodiscard]] const Window& GetWindow() const { return *CheckedWindow(); }
    [[nodiscard]] const DialogTemplate& Template() const { return *m_tmpl; }

    // --- modeless dialogs ---
    // A dialog that another opened beside it (Create, then the owner's shell shows it):
    // not modal, closed with its owner, and taking its owner's commands (menu and
    // shortcuts) as its own. Ending it (Escape, its close box) closes its window.
    void SetOwner(CDialog* owner) { m_owner = owner; }
    [[nodiscard]] CDialog* Owner() const { return m_owner; }
    // The dialog whose commands this one offers: its own, or its owner's when it has none.
    [[nodiscard]] CDialog& CommandHost();
    [[nodiscard]] const CDialog& CommandHost() const;

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    CWnd GetDlgItem(int nID);
    void SetWindowText(std::string_view text);
    void SetIcon(HICON icon, BOOL bBigIcon);

    // The host repaints the window.
    void Paint();

    // --- what a host reports of the user ---
    // A key press goes through the key filter first, as the message loop does; then
    // Tab, the arrows and Space go to the dialog manager and the focused control
    // (Window::UserKey). Returns false only for a key left to an edit's own editing,
    // which a real view then hands to the control.
    bool UserKey(std::uintptr_t virtualKey, bool shift = false);
    // A key pressed where the model's focus is (views report the real focus and an
    // edit's selection first), with its modifiers (mod::k...): the one place that
    // decides what every key does on every face. Tab, the arrows, Space, Return and
    // Escape as UserKey; Shift+F10 and the Menu key open the command menu; a command's
    // shortcut runs it, except that an edit keeps its own clipboard keys (Ctrl+C only
    // while it has a selection to copy); Ctrl+Z and Ctrl+Y are the dialog's undo where
    // it keeps steps (a run of typing is one), else the edit's; everything else is the
    // control's own.
    // While the command menu is open, every key is the menu's (MenuKey), and a command
    // chosen there runs.
    KeyOutcome KeyDown(std::uint32_t virtualKey, unsigned mods);

    // --- the command menu ---
    // One menu is open at a time, the command host's: a dialog beside its owner opens
    // and moves in its owner's. Views draw it and hand it the keys and the mouse; what
    // is chosen there the view runs (RunCommand) once its own menu has closed.
    [[nodiscard]] const CommandMenu& Menu() const { return CommandHost().m_menu; }
    void OpenMenu(CommandMenu::Start start = CommandMenu::Start::First);
    void CloseMenu() { CommandHost().m_menu.Close(); }
    CommandMenu::Result MenuKey(std::uint32_t virtualKey, unsigned mods) {
        return CommandHost().m_menu.Key(virtualKey, mods);
    }
    CommandMenu::Result MenuPoint(int index) { return CommandHost().m_menu.Point(index); }
    CommandMenu::Result MenuClick(int index) { return CommandHost().m_menu.Click(index); }

    // --- commands beyond the template ---
    [[nodiscard]] CommandTable& Commands() { return m_commands; }
    [[nodiscard]] const CommandTable& Commands() const { return m_commands; }
    [[nodiscard]] bool IsCommandEnabled(int id) const;
    [[nodiscard]] bool IsCommandOffered(int id) const;
    // Runs an enabled command as one user action; false when there is no such command
    // or it is disabled now.
    bool RunCommand(int id);
    // Where commands put what they hand to the platform (the clipboard); a view sets
    // its own, and without one a memory shell keeps it.
    void SetShell(Shell* shell) { m_shell = shell; }
    [[nodiscard]] Shell& GetShell() { return m_shell != nullptr ? *m_shell : m_memoryShell; }
    [[nodiscard]] const Shell& GetShell() const {
        if (m_shell != nullptr) return *m_shell;
        return m_memoryShell;
    }
    // Runs a command as if the user had picked `name` in the file dialog it opens (a
    // file named on the command line, a dropped file, a script); false when there is no
    // such command or it is disabled now.
    bool RunCommandWithFile(int id, const std::string& name);
    // The command that prints (0: none); a face whose platform prints on its own (the
    // browser's Print menu) runs it to lay the pages out.
    void SetPrintCommand(int id) { m_printCommand = id; }
    [[nodiscard]] int PrintCommand() const { return m_printCommand; }
    // --- documents dropped on the window ---
    // The command a dropped document runs (0: drops are refused), for names with this
    // extension (".rpcplan").
    void SetDropCommand(int id, std::string_view extension);
    // Whether dropping these files (paths, or names on the web) opens one: exactly one
    // file, a document of the drop command's kind, and the command enabled now.
    [[nodiscard]] bool AcceptsDrop(std::span<const std::string> names) const;
    // Runs the drop command with the dropped document as its file; false when refused.
    bool UserDrop(std::span<const std::string> names);
    // The window's close command (close box, system menu, Alt+F4, Exit). Where closing
    // would lose work (CloseQuestion), the shell asks first: Save keeps the work
    // (SaveBeforeClose) and closes once it is kept, Don't save closes, Cancel does not.
    void UserClose();
    // What closing asks first; "" when nothing would be lost.
    [[nodiscard]] virtual std::string CloseQuestion() const { return {}; }
    // The real focus left control id for control `to` of the dialog, or for none of its
    // controls (kNoId: a click elsewhere, another window): the model follows, and an
    // edit the user leaves this way is told so (EN_KILLFOCUS), as one user action.
    // Where the kit moved the focus itself (Tab), it has told the edit already.
    // False where nothing changed.
    bool UserFocusLeft(int id, int to);
    // A real message loop asks the dialog's key filter first; TRUE when it handled the message.
    BOOL FilterMessage(const MSG& msg) { return IsOpen() ? PreTranslateMessage(msg) : FALSE; }

    void OnNotify(int id, Notify code) override;

    // --- undo ---
    // A dialog that keeps steps (AddUndoCommands) keeps what it showed before each user
    // action that changed it, here or in a dialog beside it: its controls and members,
    // outputs included. Undo and Redo step back and forward over them, at least
    // kUndoSteps deep; a new step clears the steps to redo. An action that changes
    // nothing the dialog shows is no step, and a run of typing into one edit is one.
    static constexpr std::size_t kUndoSteps = 128;
    // Registers "Undo" (Ctrl+Z) and "Redo" (Ctrl+Y, Ctrl+Shift+Z), enabled while there
    // is a step, and starts keeping steps once the window is made.
    void AddUndoCommands();
    // A dialog that only computes (a copy made to try a plan on) keeps no steps.
    void KeepNoUndo() { m_keepsUndo = false; }
    [[nodiscard]] bool CanUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool CanRedo() const { return !m_redo.empty(); }
    bool Undo();
    bool Redo();
    void ActionBegins() override;
    void ActionEnds(int typedInto) override;
    void ActionFinishing() override {
        if (IsOpen()) BeforeActionEnds();
    }

  protected:
    // The members beside the controls that hold what the dialog shows, and those put
    // back (the dialog then brings whatever follows them up to date).
    [[nodiscard]] virtual MemberState SaveMembers() const { return {}; }
    virtual void RestoreMembers(const MemberState& /*members*/) {}
    // Each user action, and each block of changes by code, ends here first: what the
    // dialog derives from its controls (which figures are out of date) follows them,
    // in the same batch.
    virtual void BeforeActionEnds() {}
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Returns TRUE when the message was handled. The base lets the dialog manager
    // take Return (the OK command) and Escape (the Cancel command).
    virtual BOOL PreTranslateMessage(const MSG& msg);
    virtual void OnOK();
    virtual void OnCancel();
    // Keeps the work closing would lose (Save in the close question); true once kept.
    virtual bool SaveBeforeClose() { return false; }
    virtual void OnPaint() {}
    virtual void OnDestroy() {}
    // Sends an event through the dialog's routing table; false when no entry takes it.
    virtual bool Dispatch(Event event, int id);

  private:
    [[nodiscard]] Window* CheckedWindow() const;

    const DialogTemplate* m_tmpl;
    CDialog* m_owner = nullptr;
    int m_dropCommand = 0;
    int m_printCommand = 0;
    std::string m_dropExtension;
    std::unique_ptr<Window> m_window;
    CommandTable m_commands;
    CommandMenu m_menu;
    Shell* m_shell = nullptr;
    MemoryShell m_memoryShell;
    bool m_ended = false;
    int m_nModalResult = -1;

    // Undo, kept by the command host for itself and the dialogs beside it.
    struct UndoState {
        Shown shown;
        MemberState members;
    };
    struct UndoStep {
        UndoState state;
        const CDialog* typedIn = nullptr; // a run of typing: the dialog and its edit
        int typedInto = kNoId;
    };
    [[nodiscard]] UndoState CaptureState() const;
    void PutBack(const UndoState& state);
    void HostActionBegins();
    void HostActionEnds(const CDialog& from, int typedInto);
    bool m_keepsUndo = false;
    std::vector<UndoStep> m_undo; // oldest first
    std::vector<UndoState> m_redo;
    std::optional<UndoState> m_beforeAction;
    int m_actionDepth = 0;            // open actions of the host and the dialogs beside it
    int m_ownActions = 0;             // open actions of this dialog's window
    bool m_steppedThisAction = false; // an undo or redo ran in the open action

    friend class CWinApp;
};

// One row of a routing table: an event from a control or a range of them goes to a handler.
template <class T> struct Route {
    enum class Kind : std::uint8_t { None, Plain, Arg };
    Event event;
    int first;
    int last;
    Kind kind;
    void (T::*plain)();
    void (T::*withArg)(int);
    int argBase; // the handler receives id - argBase

    static constexpr Route To(Event e, int id, void (T::*h)()) {
        return {e, id, id, Kind::Plain, h, nullptr, 0};
    }
    static constexpr Route Range(Event e, int first, int last, void (T::*h)(int)) {
        return {e, first, last, Kind::Arg, nullptr, h, 0};
    }
    static constexpr Route Row(Event e, int id, int base, void (T::*h)(int)) {
        return {e, id, id, Kind::Arg, nullptr, h, base};
    }
    static constexpr Route Nothing(Event e, int first, int last) {
        return {e, first, last, Kind::None, nullptr, nullptr, 0};
    }
};

// Searches the table in order; the first matching row takes the event.
template <class T> bool RouteEvent(T& self, std::span<const Route<T>> table, Event event, int id) {
    for (const auto& route : table) {
        if (route.event != event || id < route.first || id > route.last) continue;
        if (route.kind == Route<T>::Kind::Plain) {
            (self.*route.plain)();
        } else if (route.kind == Route<T>::Kind::Arg) {
            (self.*route.withArg)(id - route.argBase);
        }
        return true;
    }
    return false;
}

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return FALSE; }
    // Runs the application with the given host for its modal dialogs; returns the exit code.
    int Run(ModalHost& host);
    [[nodiscard]] ModalHost* Host() const { return m_host; }

    // Resource icons that this program carries.
    void SetIconResources(std::span<const int> ids) { m_iconResources = ids; }
    [[nodiscard]] HICON LoadIcon(int nIDResource);
    [[nodiscard]] int LiveIcons() const { return m_liveIcons; }

    // The language every text is shown in (English until one is set).
    void SetLanguage(Language language) { m_language = std::move(language); }
    [[nodiscard]] const Language& GetLanguage() const { return m_language; }

    CDialog* m_pMainWnd = nullptr;

  private:
    Language m_language;
    friend void DestroyIcon(HICON icon);
    ModalHost* m_host = nullptr;
    std::span<const int> m_iconResources;
    int m_liveIcons = 0;
};

// The application object, or null when none exists (as in unit tests).
CWinApp* AfxGetApp();

} // namespace dk
