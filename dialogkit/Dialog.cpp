/*
 * Runs a dialog's life over its Window model: creation, data exchange with the members, keys,
 * commands, closing and undo. Create makes the window and attaches the dialog as its sink and then
 * its action listener; EndDialog only marks the end, and DestroyWindow takes everything down. Keys
 * enter through KeyDown, which picks between the menu, a command shortcut, the model and the
 * platform. Commands and undo history belong to the command host, which is the owner when a dialog
 * has no commands of its own. An action there is bracketed by a begin and an end, and the states
 * at both are compared to decide whether it becomes an undo step.
 */
#include "Dialog.h"

#include "Files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace dk {

namespace {
// The application object registers itself here, as the framework's one application does.
CWinApp* g_app = nullptr;

// EditChange leaves the switch for the final return, so every path yields an event.
Event EventOf(Notify code) {
    switch (code) {
    case Notify::Clicked:
        return Event::Clicked;
    case Notify::SelChange:
        return Event::SelChange;
    case Notify::KillFocus:
        return Event::KillFocus;
    case Notify::EditChange:
        break;
    }
    return Event::EditChange;
}
} // namespace

CWinApp* AfxGetApp() {
    return g_app;
}

// Only the first application registers; one made while it lives does not replace it, and its
// destructor leaves the registration alone.
CWinApp::CWinApp() {
    if (g_app == nullptr) g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

// The host is set only while InitInstance runs, which is where DoModal finds it through
// AfxGetApp(). A DoModal after that has no loop to run in.
int CWinApp::Run(ModalHost& host) {
    m_host = &host;
    InitInstance();
    m_host = nullptr;
    m_pMainWnd = nullptr;
    return 0;
}

// Returns null for an identifier not listed in m_iconResources. Otherwise the caller owns the icon
// and gives it back with DestroyIcon, which lowers the live count raised here.
HICON CWinApp::LoadIcon(int nIDResource) {
    if (std::find(m_iconResources.begin(), m_iconResources.end(), nIDResource) ==
        m_iconResources.end()) {
        return nullptr;
    }
    ++m_liveIcons;
    return new Icon{nIDResource, this};
}

// The count is lowered through the icon's owner, so the application must outlive its icons.
void DestroyIcon(HICON icon) {
    if (icon == nullptr) return;
    if (icon->owner != nullptr) --icon->owner->m_liveIcons;
    delete icon;
}

// Binds in either direction of the exchange, and only the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (!rControl.IsBound()) rControl.Bind(&pDX->m_pDlgWnd->GetWindow(), nIDC);
}

// Maps a radio group to the zero-based position of its checked button. With three buttons, value 1
// checks the second and clears the others, and -1 clears all three. Reading back starts from -1,
// which remains when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    Window& window = pDX->m_pDlgWnd->GetWindow();
    const auto group = window.RadioGroupOf(nIDC);
    if (pDX->m_bSaveAndValidate != FALSE) value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const int index = static_cast<int>(i);
        if (pDX->m_bSaveAndValidate != FALSE) {
            if (window.GetCheck(group[i]) != BST_UNCHECKED) value = index;
        } else {
            window.SetCheck(group[i], index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

// Covers three check states, 0 to 2. A member outside that range, such as 5, is itself reset to 0
// before it is shown.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    Window& window = pDX->m_pDlgWnd->GetWindow();
    if (pDX->m_bSaveAndValidate != FALSE) {
        value = window.GetCheck(nIDC);
    } else {
        if (value < 0 || value > 2) value = 0;
        window.SetCheck(nIDC, value);
    }
}

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* /*pParentWnd*/) : m_tmpl(&tmpl) {}

CDialog::~CDialog() {
    // A derived dialog destroys its window in its own destructor, where its handlers
    // still exist; here only the model is let go.
    if (m_window != nullptr) {
        m_window->SetObserver(nullptr);
        m_window->SetSink(nullptr);
    }
}

// Fails when a window already exists. The sink is attached before OnInitDialog so that
// notifications raised during set-up reach the dialog; the action listener comes after it, so
// set-up leaves no undo step.
bool CDialog::Create() {
    if (m_window != nullptr) return false;
    m_window = std::make_unique<Window>(*m_tmpl);
    m_window->SetSink(this);
    m_ended = false;
    {
        const Window::Batch batch(*m_window);
        // OnInitDialog returns FALSE when it has placed the focus itself; TRUE asks for the first
        // tab stop.
        if (OnInitDialog() != FALSE) m_window->SetFocus(m_window->FirstTabStop());
    }
    // The user's actions from here on are steps.
    m_window->SetActionListener(this);
    return true;
}

// Returns -1 when the dialog already has a window. Without a running host no loop is entered and
// the window goes again at once. The result survives DestroyWindow, which does not touch
// m_nModalResult.
int CDialog::DoModal() {
    if (!Create()) return -1;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->Host() != nullptr) app->Host()->RunModalLoop(*this);
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::DestroyWindow() {
    if (m_window == nullptr) return;
    m_window->SetActionListener(nullptr);
    // A window closed inside its own action (Escape, Close) ends that action here.
    for (; m_ownActions > 0; --m_ownActions)
        CommandHost().HostActionEnds(*this, kNoId);
    // The destroy handlers run while the window still exists, so they can read its controls;
    // OnDestroy is called only when Dispatch found no handler.
    if (!Dispatch(Event::Destroy, kNoId)) OnDestroy();
    m_window->SetObserver(nullptr);
    m_window->SetSink(nullptr);
    m_window.reset();
    // The saved states describe the window just destroyed, so a later Create starts with an empty
    // history.
    m_undo.clear();
    m_redo.clear();
    m_beforeAction.reset();
    m_actionDepth = 0;
}

// The window and its contents stay readable until DestroyWindow.
void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_ended = true;
}

// TRUE moves control states into the members, FALSE moves the members into the controls. The
// result tells only whether there was a window to exchange with.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    if (m_window == nullptr) return FALSE;
    CDataExchange dx{bSaveAndValidate, this};
    DoDataExchange(&dx);
    return TRUE;
}

// An unknown identifier gives an unbound wrapper, whose calls do nothing, so callers need no check
// of their own.
CWnd CDialog::GetDlgItem(int nID) {
    if (m_window == nullptr || !m_window->Exists(nID)) return {};
    return {m_window.get(), nID};
}

void CDialog::SetWindowText(std::string_view text) {
    if (m_window != nullptr) m_window->SetCaption(text);
}

// Stops the program with a message instead of handing out a null window, so callers can use the
// result as a reference.
Window* CDialog::CheckedWindow() const {
    if (m_window == nullptr) {
        std::fputs("dialog kit: GetWindow() called while the dialog has no window\n", stderr);
        std::abort();
    }
    return m_window.get();
}

// Passes on just the resource number, not the handle; a null icon leaves the present one.
void CDialog::SetIcon(HICON icon, BOOL bBigIcon) {
    // Both sizes come from one icon resource here; the view picks the pictures.
    (void)bBigIcon;
    if (m_window != nullptr && icon != nullptr) m_window->SetIconId(icon->resourceId);
}

void CDialog::Paint() {
    if (m_window != nullptr && !Dispatch(Event::Paint, kNoId)) OnPaint();
}

// Offers the key to the message filter before the model. True means the key is used up, which
// KeyDown reports as Handled; false leaves it to the platform.
bool CDialog::UserKey(std::uintptr_t virtualKey, bool shift) {
    if (m_window == nullptr) return true;
    const Window::Batch batch(*m_window);
    // The filter may have ended the dialog, and then the key must not reach a control.
    if (FilterMessage(MSG{WM_KEYDOWN, virtualKey}) != FALSE || !IsOpen()) return true;
    switch (virtualKey) {
    case VK_TAB:
        return m_window->UserKey(shift ? Key::BackTab : Key::Tab);
    case VK_LEFT:
        return m_window->UserKey(Key::Left);
    case VK_RIGHT:
        return m_window->UserKey(Key::Right);
    case VK_UP:
        return m_window->UserKey(Key::Up);
    case VK_DOWN:
        return m_window->UserKey(Key::Down);
    case VK_SPACE:
        return m_window->UserKey(Key::Space);
    case VK_HOME:
        return m_window->UserKey(Key::Home);
    case VK_END:
        return m_window->UserKey(Key::End);
    default:
        // The focused control's own handling of Return and Escape does nothing in these controls.
        return true;
    }
}

namespace {
// An edit's own keys for its clipboard and undo.
bool IsEditClipboardKey(std::uint32_t vk, unsigned mods) {
    // The modifiers must match exactly, so Ctrl+Shift+C is not an edit key. Ctrl+Z is not listed
    // either, so KeyDown looks it up as a command shortcut even with the focus in an edit.
    if (mods == mod::kCtrl) {
        return vk == 'C' || vk == 'X' || vk == 'V' || vk == 'A' || vk == VK_INSERT;
    }
    return mods == mod::kShift && (vk == VK_INSERT || vk == VK_DELETE);
}
bool IsCopyKey(std::uint32_t vk, unsigned mods) {
    return mods == mod::kCtrl && (vk == 'C' || vk == VK_INSERT);
}
} // namespace

// The order of the tests is the order of precedence: open list, open menu, menu key, Alt
// combinations, edit and command shortcuts, then navigation. Native hands the key to the platform,
// Handled ends it here, and ShowMenu tells the caller that the menu was opened.
KeyOutcome CDialog::KeyDown(std::uint32_t virtualKey, unsigned mods) {
    if (!IsOpen()) return KeyOutcome::Handled;
    const bool shift = (mods & mod::kShift) != 0;
    const bool ctrl = (mods & mod::kCtrl) != 0;
    const bool alt = (mods & mod::kAlt) != 0;
    // An open drop-down list has every key to itself.
    if (GetWindow().DroppedList() != kNoId) return KeyOutcome::Native;
    if (Menu().IsOpen()) {
        const CommandMenu::Result result = MenuKey(virtualKey, mods);
        if (result.outcome == CommandMenu::Outcome::Chosen)
            CommandHost().RunCommand(result.command);
        return result.outcome == CommandMenu::Outcome::Ignored ? KeyOutcome::Native
                                                               : KeyOutcome::Handled;
    }
    if (!ctrl && !alt && ((virtualKey == VK_F10 && shift) || (virtualKey == VK_APPS && !shift))) {
        if (CommandHost().Commands().All().empty()) return KeyOutcome::Handled;
        OpenMenu();
        return KeyOutcome::ShowMenu;
    }
    if (alt) return KeyOutcome::Native; // the system's (Alt+F4) and the list's (Alt+Down)
    if (ctrl || IsEditClipboardKey(virtualKey, mods)) {
        const Window& window = GetWindow();
        const int focus = window.IndexOf(window.Focus());
        if (focus >= 0 && IsEditClipboardKey(virtualKey, mods)) {
            const ControlState& c = window.Controls()[static_cast<std::size_t>(focus)];
            // An edit keeps its clipboard keys, except copy with nothing selected. Ctrl+C over
            // selected digits copies them natively; with only a caret it goes on to the program's
            // command, if one has that shortcut.
            if (c.Kind() == ControlKind::Edit &&
                !(IsCopyKey(virtualKey, mods) && c.editSel.Empty())) {
                return KeyOutcome::Native;
            }
        }
        if (const Command* command = CommandHost().Commands().FindShortcut({virtualKey, mods})) {
            // The result is not looked at: a disabled command still uses up its shortcut.
            CommandHost().RunCommand(command->id);
            return KeyOutcome::Handled;
        }
        return KeyOutcome::Native;
    }
    switch (virtualKey) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        return UserKey(virtualKey, shift) ? KeyOutcome::Handled : KeyOutcome::Native;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_SPACE:
        // Shifted, they extend an edit's selection or type a blank: the control's own.
        if (shift) return KeyOutcome::Native;
        return UserKey(virtualKey, false) ? KeyOutcome::Handled : KeyOutcome::Native;
    case VK_HOME:
    case VK_END: {
        // A list view's first and last rows, a closed drop-down list's first and last
        // entries; elsewhere the control's own (an edit's caret).
        const Window& window = GetWindow();
        const int focus = window.IndexOf(window.Focus());
        // With no control focused the index is negative, and Static stands in as a kind that is
        // not a list.
        const ControlKind kind = focus >= 0
                                     ? window.Controls()[static_cast<std::size_t>(focus)].Kind()
                                     : ControlKind::Static;
        const bool list = kind == ControlKind::ListView || kind == ControlKind::ComboBox;
        if (!list || shift) return KeyOutcome::Native;
        return UserKey(virtualKey, false) ? KeyOutcome::Handled : KeyOutcome::Native;
    }
    default:
        return KeyOutcome::Native;
    }
}

// The menu belongs to the command host, so an owned dialog opens its owner's; when that host is
// not open, the menu is closed instead.
void CDialog::OpenMenu(CommandMenu::Start start) {
    CDialog& host = CommandHost();
    if (host.IsOpen()) {
        host.m_menu.Open(host, start);
    } else {
        host.m_menu.Close();
    }
}

// Reports that the platform moved the focus off control id. It returns false when the model's
// focus is already elsewhere, so a move the model made itself is not notified again from here.
bool CDialog::UserFocusLeft(int id, int to) {
    if (!IsOpen()) return false;
    Window& window = GetWindow();
    if (window.Focus() != id || !window.Exists(id)) return false;
    const Window::Batch batch(window);
    // Onto another control of the dialog (a click), the model follows; away from the
    // dialog, the focus it comes back to stays where it was.
    if (to != kNoId && window.Exists(to)) window.SetFocus(to);
    // Sent after the focus has moved, so a handler sees the new focus. Only edits get it here.
    if (window.At(id).Kind() == ControlKind::Edit) OnNotify(id, Notify::KillFocus);
    return true;
}

// Looks one owner up at most, and only while this dialog's own table is empty.
CDialog& CDialog::CommandHost() {
    return m_commands.All().empty() && m_owner != nullptr ? *m_owner : *this;
}

const CDialog& CDialog::CommandHost() const {
    return m_commands.All().empty() && m_owner != nullptr ? *m_owner : *this;
}

// Searches this dialog's own table, so a dialog that borrows its owner's commands must ask
// CommandHost().
bool CDialog::IsCommandOffered(int id) const {
    const Command* command = m_commands.Find(id);
    return command != nullptr && (!command->offered || command->offered(*this));
}

bool CDialog::IsCommandEnabled(int id) const {
    const Command* command = m_commands.Find(id);
    if (command == nullptr || !IsOpen() || !IsCommandOffered(id)) return false;
    return !command->enabled || command->enabled(*this);
}

// Checks again that the command is enabled, so menus, shortcuts and drops share one gate. The
// batch spans the whole run of the command.
bool CDialog::RunCommand(int id) {
    if (!IsCommandEnabled(id)) return false;
    const Command* command = m_commands.Find(id);
    const Window::Batch batch(*m_window);
    command->run(*this, GetShell());
    return true;
}

bool CDialog::RunCommandWithFile(int id, const std::string& name) {
    if (!IsCommandEnabled(id)) return false;
    Shell& shell = GetShell();
    shell.PickNextFile(name);
    const bool ran = RunCommand(id);
    // Cleared even if the command opened nothing; otherwise the name would answer the next,
    // unrelated file request.
    shell.PickNextFile(std::nullopt);
    return ran;
}

void CDialog::SetDropCommand(int id, std::string_view extension) {
    m_dropCommand = id;
    m_dropExtension = std::string(extension);
}

// Takes exactly one file, with the registered extension, and only while its command can run. A
// drop command of 0 means none is set.
bool CDialog::AcceptsDrop(std::span<const std::string> names) const {
    return m_dropCommand != 0 && names.size() == 1 &&
           IsDocumentName(names.front(), m_dropExtension) && IsCommandEnabled(m_dropCommand);
}

bool CDialog::UserDrop(std::span<const std::string> names) {
    return AcceptsDrop(names) && RunCommandWithFile(m_dropCommand, names.front());
}

// Closes at once when CloseQuestion is empty, otherwise only after the user's answer.
void CDialog::UserClose() {
    if (!IsOpen()) return;
    const std::string question = CloseQuestion();
    if (question.empty()) {
        const Window::Batch batch(*m_window);
        OnCancel();
        return;
    }
    GetShell().AskBeforeClose(question, [this](CloseAnswer answer) {
        // The answer may come after UserClose has returned, so whether the dialog is open is
        // tested again.
        if (!IsOpen() || answer == CloseAnswer::Cancel) return;
        const Window::Batch batch(*m_window);
        // A save that did not happen keeps the dialog open, so the work is not lost.
        if (answer == CloseAnswer::Save && !SaveBeforeClose()) return;
        OnCancel();
    });
}

// Also switches recording on: without this call HostActionBegins captures nothing. Call it once,
// since the table throws on a duplicate identifier.
void CDialog::AddUndoCommands() {
    m_keepsUndo = true;
    m_commands.Add({.id = kUndoCommand,
                    .label = std::string(Tr("Undo")),
                    .shortcuts = {{'Z', mod::kCtrl}},
                    .enabled = [](const CDialog& dialog) { return dialog.CanUndo(); },
                    .run = [](CDialog& dialog, Shell& /*shell*/) { dialog.Undo(); }});
    m_commands.Add({.id = kRedoCommand,
                    .label = std::string(Tr("Redo")),
                    .shortcuts = {{'Y', mod::kCtrl}, {'Z', mod::kCtrl | mod::kShift}},
                    .enabled = [](const CDialog& dialog) { return dialog.CanRedo(); },
                    .run = [](CDialog& dialog, Shell& /*shell*/) { dialog.Redo(); }});
}

// Takes the controls and the members together, since a step may change either.
CDialog::UndoState CDialog::CaptureState() const {
    return {GetWindow().Snapshot(), SaveMembers()};
}

void CDialog::PutBack(const UndoState& state) {
    const Window::Batch batch(GetWindow());
    GetWindow().Restore(state.shown);
    RestoreMembers(state.members);
    // Undo usually runs inside a user action itself; this flag stops that action's end from
    // recording the restored state as a new step.
    m_steppedThisAction = true;
}

// The present state goes onto the redo stack before the older one is put back, so Redo can return
// to it.
bool CDialog::Undo() {
    if (m_undo.empty() || !IsOpen()) return false;
    m_redo.push_back(CaptureState());
    const UndoState state = std::move(m_undo.back().state);
    m_undo.pop_back();
    PutBack(state);
    return true;
}

// Undo and Redo move one entry from stack to stack, so their total does not grow and needs no
// limit here.
bool CDialog::Redo() {
    if (m_redo.empty() || !IsOpen()) return false;
    m_undo.push_back({CaptureState()});
    const UndoState state = std::move(m_redo.back());
    m_redo.pop_back();
    PutBack(state);
    return true;
}

// Counted here as well as at the host, so that DestroyWindow knows how many actions it still has
// to end there.
void CDialog::ActionBegins() {
    ++m_ownActions;
    CommandHost().HostActionBegins();
}

void CDialog::ActionEnds(int typedInto) {
    if (m_ownActions > 0) --m_ownActions;
    CommandHost().HostActionEnds(*this, typedInto);
}

void CDialog::HostActionBegins() {
    // The depth rises even when nothing is recorded, to match the later end. Only the outermost
    // action captures: at depth 0 the state is taken, at depth 1 it is kept.
    if (m_actionDepth++ > 0 || !m_keepsUndo || !IsOpen()) return;
    m_beforeAction = CaptureState();
    m_steppedThisAction = false;
}

// Acts only when the depth returns to 0, so nested actions and those of owned dialogs form one
// step.
void CDialog::HostActionEnds(const CDialog& from, int typedInto) {
    if (m_actionDepth == 0 || --m_actionDepth > 0) return;
    std::optional<UndoState> before = std::move(m_beforeAction);
    m_beforeAction.reset();
    if (!before || m_steppedThisAction || !IsOpen()) return;
    UndoState after = CaptureState();
    // An action that changed nothing adds no step and leaves the redo stack usable.
    if (SameShown(before->shown, after.shown) && before->members == after.members) return;
    // More typing into the edit the last step typed into, with nothing between: the
    // run goes on as one step.
    const bool run = typedInto != kNoId && m_redo.empty() && !m_undo.empty() &&
                     m_undo.back().typedIn == &from && m_undo.back().typedInto == typedInto;
    if (!run) {
        m_undo.push_back({std::move(*before), typedInto != kNoId ? &from : nullptr, typedInto});
        // Beyond the limit the oldest step is dropped.
        if (m_undo.size() > kUndoSteps) m_undo.erase(m_undo.begin());
    }
    // The undone states no longer follow from the present one after a new change.
    m_redo.clear();
}

// Notifications that arrive when the dialog is not open are dropped.
void CDialog::OnNotify(int id, Notify code) {
    if (IsOpen()) Dispatch(EventOf(code), id);
}

// Shows the members' starting values in the controls; overrides that skip this base call have to
// do so themselves.
BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

// Return and Escape act as OK and Cancel whichever control has the focus. TRUE means the key is
// consumed.
BOOL CDialog::PreTranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return FALSE;
    if (msg.wParam == VK_RETURN) {
        OnOK();
        return TRUE;
    }
    if (msg.wParam == VK_ESCAPE) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

// The controls are read before the end is marked, so the members hold the user's entries when
// DoModal returns.
void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

// Skips UpdateData, so entries not yet exchanged do not reach the members.
void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// False means no handler took the event, which makes Paint and DestroyWindow fall back on OnPaint
// and OnDestroy.
bool CDialog::Dispatch(Event /*event*/, int /*id*/) {
    return false;
}

} // namespace dk
