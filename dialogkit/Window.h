// The control model of one dialog window: the single source of truth for every
// control's text, visibility, enabling, check state and list contents. Changes
// made by code raise no notification; user actions apply what the Windows
// control itself would do and then raise exactly one notification.
#pragma once

#include "Template.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

// Notification codes sent from a control to its dialog.
enum class Notify : std::uint8_t {
    Clicked,    // BN_CLICKED
    SelChange,  // CBN_SELCHANGE
    EditChange, // EN_CHANGE
    KillFocus   // EN_KILLFOCUS: the kit moved the focus away from an edit
};

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
inline constexpr int CB_ERR = -1;

// What changed on a control, as reported to an observer.
namespace change {
inline constexpr unsigned kText = 1U << 0;
inline constexpr unsigned kVisible = 1U << 1;
inline constexpr unsigned kEnabled = 1U << 2;
inline constexpr unsigned kCheck = 1U << 3;
inline constexpr unsigned kItems = 1U << 4;
inline constexpr unsigned kSel = 1U << 5;
inline constexpr unsigned kRows = 1U << 6; // a list view's columns or rows
inline constexpr unsigned kDimmed = 1U << 7;
// What a user can change on a real control before the model has its say: a view
// brings these back to the model's state after each user action.
inline constexpr unsigned kUserChangeable = kText | kCheck | kSel;
} // namespace change

// A selection in an edit's text, in UTF-16 units as every platform counts them; the
// caret stands at end. Empty (start == end) when nothing is selected.
struct TextRange {
    int start = 0;
    int end = 0;

    [[nodiscard]] bool Empty() const { return start == end; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// A list view's column, as code inserts it after the window is made.
enum class Align : std::uint8_t { Left, Right, Center };
struct ListColumn {
    std::string heading;
    int width = 0; // in dialog units
    Align align = Align::Left;
    // A column of bars: each row's bar is drawn there, and its cell text is what a
    // screen reader speaks for it.
    bool bar = false;
    friend bool operator==(const ListColumn&, const ListColumn&) = default;
};
// A value drawn as a bar against a scale, with a mark (a target) drawn across it;
// the bar reaches the mark when value >= mark.
struct ListBar {
    double value = 0.0;
    double scale = 1.0; // the value at the bar's full length
    double mark = 0.0;
    [[nodiscard]] bool Reaches() const { return value >= mark; }
    // The bar's and the mark's share of the full length, 0 to 1.
    [[nodiscard]] double Share() const { return Clamped(value / scale); }
    [[nodiscard]] double MarkShare() const { return Clamped(mark / scale); }
    // Its colour (0xRRGGBB): green where it reaches the mark, grey where it falls short.
    [[nodiscard]] std::uint32_t Rgb() const { return Reaches() ? 0x2E7D32U : 0x9E9E9EU; }
    friend bool operator==(const ListBar&, const ListBar&) = default;
    [[nodiscard]] static double Clamped(double share) {
        return share > 0.0 ? (share < 1.0 ? share : 1.0) : 0.0;
    }
};
// Behind a row that stands out: a font's bold face may be faint or missing.
inline constexpr std::uint32_t kStrongRowRgb = 0xFFF3C4;
struct ListRow {
    std::vector<std::string> cells; // one per column
    bool strong = false;            // stands out (bold, a marked background)
    ListBar bar;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

struct ControlState {
    const ControlTemplate* tmpl = nullptr;
    std::string text; // window text; for a list: unused (its text is the selected entry)
    bool visible = true;
    bool enabled = true;
    int check = BST_UNCHECKED;
    std::vector<std::string> items;
    int sel = CB_ERR;
    TextRange editSel; // an edit's selection; the platform's own edit keeps it current
    // A list view's columns and rows; its selected row is sel.
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    // An edit of digits: the range its up-down steps in.
    int rangeMin = 0;
    int rangeMax = 0;
    // An edit's limit in characters (code points); 0 for the system's limit.
    std::size_t limit = 0;
    // Drawn as out of date (greyed, and a screen reader says so); its text and state
    // are what they are.
    bool dimmed = false;

    [[nodiscard]] int Id() const { return tmpl->id; }
    [[nodiscard]] ControlKind Kind() const { return tmpl->kind; }
};

// What changed in the model during one user action or code-driven block: for
// each changed control (index in creation order, ascending), what differs from its
// state before the block; and whether the caption or the icon differs.
struct ChangeBatch {
    struct Entry {
        int index;
        unsigned what;
    };
    std::vector<Entry> controls;
    bool caption = false;
    bool icon = false;
    // The kit moved the focus (Tab, an arrow among radios, a user action on another
    // control): the view puts the real focus on Window::Focus() and, on an edit,
    // applies that edit's selection (keyboard entry selects the whole text).
    bool focus = false;

    [[nodiscard]] bool Empty() const { return controls.empty() && !caption && !icon && !focus; }
};

// Hears where each outermost batch (a user action, or a block of code) begins and
// ends, after its observers have seen it.
class ActionListener {
  public:
    virtual ~ActionListener() = default;
    virtual void ActionBegins() = 0;
    // typedInto: the edit the block typed into (UserType, UserChars), else kNoId.
    virtual void ActionEnds(int typedInto) = 0;
    // The outermost block is about to end: what changes now joins its batch.
    virtual void ActionFinishing() {}
};

// What a window shows, kept to be put back: each control as the user sees it and the
// caption. Two are the same when nothing the user sees differs (an edit's selection,
// an edit's range and limit are not compared).
struct Shown {
    std::vector<ControlState> controls;
    std::string caption;
};
[[nodiscard]] bool SameShown(const Shown& a, const Shown& b);

// Receives what changed in the model, one batch at a time; a view brings its
// widgets into the model's state in one pass per batch.
class WindowObserver {
  public:
    virtual ~WindowObserver() = default;
    virtual void Apply(const ChangeBatch& batch) = 0;
};

// Receives the notifications raised by user actions.
class NotificationSink {
  public:
    virtual ~NotificationSink() = default;
    virtual void OnNotify(int id, Notify code) = 0;
};

// Keys that move the focus or act on the focused control.
enum class Key : std::uint8_t { Tab, BackTab, Left, Right, Up, Down, Space, Home, End };

// Outcome of a user action.
enum class ActionResult : std::uint8_t {
    Done,
    UnknownControl,
    WrongKind,
    Hidden,
    Disabled,
    BadIndex
};

class Window {
  public:
    explicit Window(const DialogTemplate& tmpl);

    [[nodiscard]] const DialogTemplate& Template() const { return *m_tmpl; }
    [[nodiscard]] const std::vector<ControlState>& Controls() const { return m_controls; }
    // Index in creation order of the control with this identifier, or -1.
    [[nodiscard]] int IndexOf(int id) const;
    [[nodiscard]] bool Exists(int id) const { return IndexOf(id) >= 0; }
    [[nodiscard]] const ControlState& At(int id) const;

    void SetObserver(WindowObserver* observer) { m_observer = observer; }
    // Further observers (a second window that follows this one live); each sees every
    // batch after the main observer.
    void AddObserver(WindowObserver* observer);
    void RemoveObserver(WindowObserver* observer);

    // --- batches ---
    // Changes between BeginBatch and the matching EndBatch reach the observer as one
    // batch when the outermost block ends; a change outside any block is a batch of
    // its own. User actions are such blocks, handlers included.
    void BeginBatch() {
        if (m_batchDepth++ == 0 && m_actions != nullptr) m_actions->ActionBegins();
    }
    void EndBatch();
    void SetActionListener(ActionListener* listener) { m_actions = listener; }
    // Opens a batch for the lifetime of the object.
    class Batch {
      public:
        explicit Batch(Window& window) : m_window(window) { m_window.BeginBatch(); }
        ~Batch() { m_window.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Window& m_window;
    };
    void SetSink(NotificationSink* sink) { m_sink = sink; }

    // --- operations by code (no notification) ---
    [[nodiscard]] const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string_view text);
    [[nodiscard]] int IconId() const { return m_iconId; }
    void SetIconId(int resourceId);

    void SetText(int id, std::string_view text);
    [[nodiscard]] std::string Text(int id) const; // a list's text is its selected entry
    void Show(int id, bool show);
    [[nodiscard]] bool IsVisible(int id) const;
    void Enable(int id, bool enable);
    [[nodiscard]] bool IsEnabled(int id) const;
    void SetCheck(int id, int state);
    [[nodiscard]] int GetCheck(int id) const;
    void SetDimmed(int id, bool dimmed);

    void ResetContent(int id);
    int AddString(int id, std::string_view text); // index of the new entry
    int SetCurSel(int id, int index);             // index outside the list clears the selection
    [[nodiscard]] int GetCurSel(int id) const;
    [[nodiscard]] int GetCount(int id) const;
    [[nodiscard]] std::string GetLBText(int id, int index) const; // "" outside the list
    // First entry after indexStart (or from the start when -1) equal to text, letter case ignored.
    [[nodiscard]] int FindStringExact(int id, int indexStart, std::string_view text) const;

    // --- list views (report view) ---
    // Adds a column at the right; LVM_INSERTCOLUMN at the end.
    void InsertColumn(int id, ListColumn column);
    // The rows all at once (a view redraws the cells that differ); the selection stays
    // on its row while the row exists.
    void SetRows(int id, std::vector<ListRow> rows);
    [[nodiscard]] const std::vector<ListRow>& Rows(int id) const { return At(id).rows; }

    // --- edits ---
    // The range an edit of digits steps in (UDM_SETRANGE32 on its up-down).
    void SetRange(int id, int min, int max);
    // The most characters (code points) the user can type (EM_LIMITTEXT, counted in
    // characters rather than UTF-16 units); 0 restores the system's limit.
    void SetLimitText(int id, std::size_t characters);

    // Every control as another window of the same template has it (text, visibility,
    // enabling, check, entries, selection), as one batch of what differs.
    void TakeStateOf(const Window& other);
    // What the window shows now, and that put back as one batch.
    [[nodiscard]] Shown Snapshot() const;
    void Restore(const Shown& shown);

    // --- radio groups ---
    // Identifiers of the radio buttons of the group that holds control id, in creation order.
    [[nodiscard]] std::vector<int> RadioGroupOf(int id) const;

    // --- focus and keyboard (Keyboard.cpp) ---
    // Tab stops: visible, enabled controls with the tab-stop flag, and each radio group
    // at one radio (its checked one, else its first that can take the focus), so that
    // every group is reachable although the template gives radios no tab stop.
    [[nodiscard]] bool IsTabStop(int index) const;
    // The first tab stop in creation order, or kNoId.
    [[nodiscard]] int FirstTabStop() const;
    // The tab stop after (or before) the focused control, wrapping round; the focused
    // control's own radio group is left. kNoId when there is none.
    [[nodiscard]] int NextTabStop(bool backward) const;
    // The next (or previous) radio of id's group that can take the focus, wrapping
    // round; id itself when it is alone.
    [[nodiscard]] int NextRadioInGroup(int id, bool backward) const;
    [[nodiscard]] int Focus() const { return m_focus; }
    // Where the real focus is: views report it before a key (a mouse click may have
    // moved it), and the kit's key handling moves it. A report raises no change.
    void SetFocus(int id) { m_focus = id; }
    // Where an edit's selection is, as the platform's edit reports it before a key.
    void SetEditSelection(int id, TextRange range);
    [[nodiscard]] TextRange EditSelection(int id) const { return At(id).editSel; }
    // A key pressed with the focus on Focus(), after the dialog's key filter let it
    // through: what the dialog manager (Tab, arrows among radios) and the focused
    // control itself (Space on a button, arrows on a list) do with it. False when the
    // key is left to the control's own editing (an edit's caret and text), which has
    // no model here; true when the kit took it, whether or not anything changed.
    bool UserKey(Key key);

    // --- user actions ---
    ActionResult UserClick(int id);
    ActionResult UserPick(int id, int index);
    ActionResult UserType(int id, std::string_view text);
    // Text typed on the keyboard where the focus is: an edit replaces its selection
    // with it (so an edit reached by Tab, whole text selected, takes the new text
    // alone) and reports the change as typing does. WrongKind where the focus is not
    // on an edit the user can type into.
    ActionResult UserChars(std::string_view text);
    // The mouse wheel over control id, in notches (positive towards the list's end).
    // A list takes it only while it has the focus, stepping one entry per notch, each
    // step a pick; false when the wheel is left to the window (which may scroll).
    bool UserWheel(int id, int notches);
    // The wheel as the platform reports it, in 120ths of a notch (positive towards a
    // list's end): finer wheels add up to whole notches, the remainder kept here from one
    // turn to the next. taken: the list under the wheel had the focus and took it (a part
    // of a notch on it included); otherwise the window may scroll by notches.
    // listOwn: a drop-down list is open, and the wheel scrolls its entries itself.
    struct WheelOutcome {
        bool taken = false;
        int notches = 0;
        bool listOwn = false;
    };
    WheelOutcome UserWheelDelta(int id, int delta);
    // A drop-down list's entries opened or closed (the user's click, Alt+Down, F4): while
    // they are open the list has the keys and the wheel to itself, to move among them,
    // pick one (Return) or close (Escape) without the dialog taking any of them.
    void UserListDropped(int id, bool dropped);
    [[nodiscard]] int DroppedList() const { return m_dropped; }
    // The up-down beside an edit of digits (a click on its arrows, or Up and Down in the
    // edit): the number one step up (step > 0) or down, clamped to the range, as typing
    // it would change it; the edit's whole text is then selected.
    void UserStep(int id, int step);
    static constexpr int kWheelNotch = 120;

  private:
    // The control to change, noted (as it is) in the open batch.
    ControlState& Mutable(int id);
    ControlState& MutableAt(std::size_t index);
    void Flush();
    // The kit moves the focus; byKeyboard selects an edit's whole text, as Windows
    // does for an edit that Tab reaches.
    void MoveFocus(int id, bool byKeyboard);
    [[nodiscard]] ActionResult Accepts(int id, ControlKind a, ControlKind b) const;
    [[nodiscard]] int GroupStart(int index) const;
    [[nodiscard]] bool CanFocus(int index) const;
    // What of text an edit takes beside the text kept around the caret: digits only in
    // an edit of digits, and no more than its limit.
    [[nodiscard]] static std::string Admitted(const ControlState& c, std::string_view text,
                                              std::string_view kept);

    const DialogTemplate* m_tmpl;
    std::vector<ControlState> m_controls;
    std::vector<int> m_indexById; // identifier -> index in creation order, -1 for none
    std::string m_caption;
    int m_iconId = 0;
    int m_focus = kNoId;
    WindowObserver* m_observer = nullptr;
    std::vector<WindowObserver*> m_followers;
    NotificationSink* m_sink = nullptr;
    ActionListener* m_actions = nullptr;
    int m_batchDepth = 0;
    int m_typedInto = kNoId; // the edit the open batch typed into
    // The open batch: each touched control as it was before, by index, and the caption
    // and icon before.
    std::vector<std::optional<ControlState>> m_before;
    std::vector<int> m_touched;
    std::optional<std::string> m_captionBefore;
    std::optional<int> m_iconBefore;
    bool m_focusMoved = false;
    int m_wheelRemainder = 0;
    int m_dropped = kNoId; // the drop-down list whose entries are open
};

// Length of a UTF-8 text in UTF-16 units.
[[nodiscard]] int Utf16Length(std::string_view text);
// The part of a UTF-8 text that a range in UTF-16 units covers (either order).
[[nodiscard]] std::string Utf16Slice(std::string_view text, TextRange range);

// Longest prefix of text that fits in a buffer of bufferChars UTF-16 units,
// terminator included, cut on a character boundary.
[[nodiscard]] std::string TruncateToBuffer(std::string_view text, std::size_t bufferChars);

// Maximum number of UTF-16 units a user can type into an edit control.
inline constexpr std::size_t kEditTextLimit = 32767;

} // namespace dk
