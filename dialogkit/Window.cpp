/*
 * Holds the state of one dialog's controls and reports changes to it in batches. Each setter opens
 * a batch, and a control's old state is copied before its first change. When the outermost batch
 * closes, old and new states are compared and only real differences go to the main observer, then
 * to the followers. User actions first check that the control can take them, then move the focus,
 * change the state through the same setters and notify the sink, all inside one batch, so a
 * handler's own changes join it. Text is UTF-8, while edit selections and the system limit count
 * UTF-16 units, so the helpers here convert between the two.
 */
#include "Window.h"

#include "Language.h"
#include "Text.h"

#include <algorithm>
#include <stdexcept>

namespace dk {

// The window and each control state keep pointers into tmpl, so the template must outlive the
// window and its list of controls must not move.
Window::Window(const DialogTemplate& tmpl) : m_tmpl(&tmpl), m_caption(Tr(tmpl.caption)) {
    int maxId = 0;
    for (const auto& c : tmpl.controls)
        maxId = std::max(maxId, c.id);
    // One slot per possible identifier: with identifiers 5 and 1001 the table has 1002 slots, and
    // unused ones stay at -1. An empty template still gets one slot.
    m_indexById.assign(static_cast<std::size_t>(maxId) + 1, -1);
    m_controls.reserve(tmpl.controls.size());
    m_before.resize(tmpl.controls.size());
    for (const auto& c : tmpl.controls) {
        ControlState state;
        state.tmpl = &c;
        state.visible = !c.Has(style::kHidden);
        // A drop-down list keeps no text of its own; Text() reads its selected entry instead.
        if (c.kind != ControlKind::ComboBox) state.text = std::string(Tr(c.text));
        // Controls without an identifier still take a place in creation order but cannot be found
        // by identifier, so several of them may exist.
        if (c.id != kNoId) {
            auto& slot = m_indexById[static_cast<std::size_t>(c.id)];
            if (slot != -1) throw std::invalid_argument("duplicate control identifier");
            slot = static_cast<int>(m_controls.size());
        }
        m_controls.push_back(std::move(state));
    }
}

// Unknown and negative identifiers both give -1, so callers can test for existence without At(),
// which throws.
int Window::IndexOf(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= m_indexById.size()) return -1;
    return m_indexById[static_cast<std::size_t>(id)];
}

const ControlState& Window::At(int id) const {
    const int index = IndexOf(id);
    if (index < 0) throw std::out_of_range("no control with identifier " + std::to_string(id));
    return m_controls[static_cast<std::size_t>(index)];
}

ControlState& Window::Mutable(int id) {
    (void)At(id); // an unknown identifier throws
    return MutableAt(static_cast<std::size_t>(IndexOf(id)));
}

// Call this before writing to the control, and with a batch open: the copy taken here is the only
// record of the old state, and it is kept until Flush compares it.
ControlState& Window::MutableAt(std::size_t index) {
    auto& c = m_controls[index];
    // The control as the open batch found it: the batch reports what differs from it.
    auto& before = m_before[index];
    // Only the first touch in a batch copies the state, so m_touched holds no index twice and
    // later changes are still measured from the start of the batch.
    if (!before) {
        before = c;
        m_touched.push_back(static_cast<int>(index));
    }
    return c;
}

namespace {
// An edit's selection, range and limit are not compared, so a change to these alone never reaches
// an observer.
unsigned Differences(const ControlState& a, const ControlState& b) {
    unsigned what = 0;
    if (a.text != b.text) what |= change::kText;
    if (a.visible != b.visible) what |= change::kVisible;
    if (a.enabled != b.enabled) what |= change::kEnabled;
    if (a.check != b.check) what |= change::kCheck;
    if (a.items != b.items) what |= change::kItems;
    if (a.sel != b.sel) what |= change::kSel;
    if (a.columns != b.columns || a.rows != b.rows) what |= change::kRows;
    if (a.dimmed != b.dimmed) what |= change::kDimmed;
    return what;
}
} // namespace

void Window::EndBatch() {
    // Called while the depth is still 1, so setters used by the listener nest inside this batch
    // and are flushed with it. After the decrement they would open a batch of their own.
    if (m_batchDepth == 1 && m_actions != nullptr) m_actions->ActionFinishing();
    if (m_batchDepth > 0 && --m_batchDepth == 0) {
        Flush();
        // Taken and cleared before the listener is called, so that a batch opened from ActionEnds
        // does not inherit the typed edit. ActionEnds comes even when Flush found nothing to
        // report.
        const int typed = m_typedInto;
        m_typedInto = kNoId;
        if (m_actions != nullptr) m_actions->ActionEnds(typed);
    }
}

namespace {
// What the user sees of a control, as another has it.
void TakeShown(ControlState& to, const ControlState& from) {
    // The template pointer is not copied: the target stays tied to its own window's template.
    to.text = from.text;
    to.visible = from.visible;
    to.enabled = from.enabled;
    to.check = from.check;
    to.items = from.items;
    to.sel = from.sel;
    to.columns = from.columns;
    to.rows = from.rows;
    to.dimmed = from.dimmed;
}
} // namespace

bool SameShown(const Shown& a, const Shown& b) {
    if (a.caption != b.caption || a.controls.size() != b.controls.size()) return false;
    for (std::size_t i = 0; i < a.controls.size(); ++i) {
        if (Differences(a.controls[i], b.controls[i]) != 0U) return false;
    }
    return true;
}

// Full copies, so later changes to the window do not alter the snapshot. The icon and the focus
// are not part of it.
Shown Window::Snapshot() const {
    return {m_controls, m_caption};
}

void Window::Restore(const Shown& shown) {
    const Batch batch(*this);
    SetCaption(shown.caption);
    // Controls are matched by position, so the snapshot should come from a window of the same
    // template; surplus entries on either side are left alone.
    for (std::size_t i = 0; i < shown.controls.size() && i < m_controls.size(); ++i) {
        const ControlState& from = shown.controls[i];
        // A control that already looks right is skipped, which also leaves its caret where it is.
        if (Differences(from, m_controls[i]) == 0U) continue;
        ControlState& c = MutableAt(i);
        // Must be compared before TakeShown overwrites the text.
        const bool textChanged = c.text != from.text;
        TakeShown(c, from);
        // A text put back has the caret at its end.
        if (textChanged) c.editSel = {Utf16Length(c.text), Utf16Length(c.text)};
    }
}

void Window::Flush() {
    // What differs from the state before the batch: a list refilled with the entries
    // it had, or a text set and set back, is no change at all.
    ChangeBatch batch;
    // Controls are touched in any order, but a batch promises ascending indexes.
    std::sort(m_touched.begin(), m_touched.end());
    for (const int index : m_touched) {
        auto& before = m_before[static_cast<std::size_t>(index)];
        const unsigned what = Differences(*before, m_controls[static_cast<std::size_t>(index)]);
        if (what != 0U) batch.controls.push_back({index, what});
        before.reset();
    }
    m_touched.clear();
    // Focus is a flag rather than a comparison: moving it away and back within one batch is still
    // reported.
    batch.focus = m_focusMoved;
    m_focusMoved = false;
    batch.caption = m_captionBefore.has_value() && *m_captionBefore != m_caption;
    batch.icon = m_iconBefore.has_value() && *m_iconBefore != m_iconId;
    // All batch records are cleared before any observer runs. The depth is already 0 here, so a
    // change made from Apply starts a fresh batch with its own flush.
    m_captionBefore.reset();
    m_iconBefore.reset();
    if (batch.Empty()) return;
    if (m_observer != nullptr) m_observer->Apply(batch);
    // A follower may go away while it applies a batch: walk a copy.
    const std::vector<WindowObserver*> followers = m_followers;
    for (WindowObserver* follower : followers) {
        // The live list is searched before each call, so a follower removed by an earlier one is
        // not called. One added meanwhile first hears the next batch.
        if (std::find(m_followers.begin(), m_followers.end(), follower) != m_followers.end()) {
            follower->Apply(batch);
        }
    }
}

// Controls are matched by identifier, so those without one, or unknown here, are skipped. Unlike
// Restore, this also takes the caret, range and limit of edits; the caption, icon and focus stay
// as they are.
void Window::TakeStateOf(const Window& other) {
    const Batch batch(*this);
    for (const ControlState& from : other.m_controls) {
        if (!Exists(from.Id())) continue;
        ControlState& c = Mutable(from.Id());
        TakeShown(c, from);
        c.editSel = from.editSel;
        c.rangeMin = from.rangeMin;
        c.rangeMax = from.rangeMax;
        c.limit = from.limit;
    }
}

// Adding the same observer twice has no effect, so it gets each batch once.
void Window::AddObserver(WindowObserver* observer) {
    if (std::find(m_followers.begin(), m_followers.end(), observer) == m_followers.end()) {
        m_followers.push_back(observer);
    }
}

void Window::RemoveObserver(WindowObserver* observer) {
    std::erase(m_followers, observer);
}

void Window::SetCaption(std::string_view text) {
    const Batch batch(*this);
    // Only the first old caption of a batch is kept: setting "A" to "B" and back to "A" compares
    // equal in Flush and reports nothing.
    if (!m_captionBefore) m_captionBefore = m_caption;
    m_caption = std::string(text);
}

void Window::SetIconId(int resourceId) {
    const Batch batch(*this);
    if (!m_iconBefore) m_iconBefore = m_iconId;
    m_iconId = resourceId;
}

void Window::SetText(int id, std::string_view text) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() == ControlKind::ComboBox) return; // a drop-down list's text follows its selection
    // Setting the text an edit already has leaves its caret and selection in place.
    if (c.text == text) return;
    c.text = std::string(text);
    c.editSel = {}; // a new text puts an edit's caret at its start
}

std::string Window::Text(int id) const {
    const auto& c = At(id);
    if (c.Kind() == ControlKind::ComboBox) {
        // The selection is a valid index or CB_ERR, because SetCurSel refuses others, ResetContent
        // clears both together and AddString only appends.
        return c.sel >= 0 ? c.items[static_cast<std::size_t>(c.sel)] : std::string();
    }
    return c.text;
}

void Window::Show(int id, bool show) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.visible == show) return;
    c.visible = show;
}

bool Window::IsVisible(int id) const {
    return At(id).visible;
}

void Window::Enable(int id, bool enable) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.enabled == enable) return;
    c.enabled = enable;
}

bool Window::IsEnabled(int id) const {
    return At(id).enabled;
}

// Sets this one control only: checking a radio button by code does not clear the others in its
// group, which UserClick does. Controls of other kinds are ignored.
void Window::SetCheck(int id, int state) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() != ControlKind::CheckBox && c.Kind() != ControlKind::RadioButton) return;
    // Out-of-range states go to the nearest end: 5 becomes 2 (indeterminate) and -1 becomes 0.
    const int clamped = std::clamp(state, BST_UNCHECKED, BST_INDETERMINATE);
    if (c.check == clamped) return;
    c.check = clamped;
}

void Window::SetDimmed(int id, bool dimmed) {
    // Tested before the batch opens, so a call that changes nothing does not reach the action
    // listener either.
    if (At(id).dimmed == dimmed) return;
    const Batch batch(*this);
    Mutable(id).dimmed = dimmed;
}

int Window::GetCheck(int id) const {
    return At(id).check;
}

void Window::ResetContent(int id) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() != ControlKind::ComboBox) return;
    if (c.items.empty() && c.sel == CB_ERR) return;
    c.items.clear();
    // The selection goes with the entries; a stale index would make Text() read past the empty
    // list.
    c.sel = CB_ERR;
}

// Appends without sorting or looking for duplicates, and leaves the selection alone. CB_ERR means
// the control is not a drop-down list.
int Window::AddString(int id, std::string_view text) {
    const Batch batch(*this);
    ControlState& c = Mutable(id);
    if (c.Kind() != ControlKind::ComboBox) return CB_ERR;
    c.items.emplace_back(text);
    return static_cast<int>(c.items.size()) - 1;
}

int Window::SetCurSel(int id, int index) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() != ControlKind::ComboBox && c.Kind() != ControlKind::ListView) return CB_ERR;
    const std::size_t count = c.Kind() == ControlKind::ListView ? c.rows.size() : c.items.size();
    // With 3 entries, indexes 0 to 2 select; 3 or -1 clears the selection and returns CB_ERR.
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < count;
    const int newSel = inside ? index : CB_ERR;
    c.sel = newSel;
    return inside ? index : CB_ERR;
}

int Window::GetCurSel(int id) const {
    return At(id).sel;
}

int Window::GetCount(int id) const {
    const auto& c = At(id);
    return static_cast<int>(c.Kind() == ControlKind::ListView ? c.rows.size() : c.items.size());
}

std::string Window::GetLBText(int id, int index) const {
    const auto& c = At(id);
    if (index < 0 || static_cast<std::size_t>(index) >= c.items.size()) return {};
    return c.items[static_cast<std::size_t>(index)];
}

namespace {
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only the letters A to Z are folded. Bytes of accented or other non-ASCII letters must
        // match exactly.
        auto lower = [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}
} // namespace

int Window::FindStringExact(int id, int indexStart, std::string_view text) const {
    const auto& c = At(id);
    const int count = static_cast<int>(c.items.size());
    if (count == 0) return CB_ERR;
    // The search starts after indexStart and wraps round to it, as the Windows list does.
    const int first = (indexStart < 0 || indexStart >= count) ? 0 : indexStart + 1;
    for (int n = 0; n < count; ++n) {
        // With 4 entries and indexStart 1 the order is 2, 3, 0, 1, so the starting entry is tried
        // last. With indexStart 3, first is 4 and wraps to 0.
        const int i = (first + n) % count;
        if (EqualIgnoringCase(c.items[static_cast<std::size_t>(i)], text)) return i;
    }
    return CB_ERR;
}

int Window::GroupStart(int index) const {
    int start = index;
    // Walks back to the nearest control with the group flag; if there is none, the group starts at
    // the first control.
    while (start > 0 && !m_controls[static_cast<std::size_t>(start)].tmpl->Has(style::kGroup)) {
        --start;
    }
    return start;
}

std::vector<int> Window::RadioGroupOf(int id) const {
    std::vector<int> ids;
    const int index = IndexOf(id);
    if (index < 0) return ids;
    const int start = GroupStart(index);
    for (auto i = static_cast<std::size_t>(start); i < m_controls.size(); ++i) {
        const auto& c = m_controls[i];
        // The next group flag ends the group. The start is exempt because it normally carries that
        // flag itself.
        if (static_cast<int>(i) != start && c.tmpl->Has(style::kGroup)) break;
        if (c.Kind() == ControlKind::RadioButton) ids.push_back(c.Id());
    }
    return ids;
}

// Takes two kinds because some actions suit either; pass the same kind twice to allow just one. A
// control both hidden and disabled is reported as Hidden.
ActionResult Window::Accepts(int id, ControlKind a, ControlKind b) const {
    const int index = IndexOf(id);
    if (index < 0) return ActionResult::UnknownControl;
    const auto& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != a && c.Kind() != b) return ActionResult::WrongKind;
    if (!c.visible) return ActionResult::Hidden;
    if (!c.enabled) return ActionResult::Disabled;
    return ActionResult::Done;
}

ActionResult Window::UserClick(int id) {
    const int index = IndexOf(id);
    if (index >= 0 &&
        m_controls[static_cast<std::size_t>(index)].Kind() == ControlKind::PushButton) {
        if (const auto r = Accepts(id, ControlKind::PushButton, ControlKind::PushButton);
            r != ActionResult::Done) {
            return r;
        }
    } else if (const auto r = Accepts(id, ControlKind::CheckBox, ControlKind::RadioButton);
               r != ActionResult::Done) {
        return r;
    }
    // Opened only after the checks, so a refused click starts no action for the listener.
    const Batch batch(*this);
    const ControlState& c = At(id);
    // The focus moves first, so an edit being left raises KillFocus before the click changes
    // anything, and its handler sees the old check state.
    MoveFocus(id, false);
    if (c.Kind() == ControlKind::CheckBox) {
        // An indeterminate box has state 2, whose checked bit is clear, so a click checks it.
        SetCheck(id, (c.check & BST_CHECKED) != 0 ? BST_UNCHECKED : BST_CHECKED);
    } else if (c.Kind() == ControlKind::RadioButton) {
        for (const int other : RadioGroupOf(id))
            SetCheck(other, other == id ? 1 : 0);
    }
    // Sent after the new state is in place and with the batch still open: the handler reads the
    // new state, and what it changes reaches the observers together with the click.
    if (m_sink != nullptr) m_sink->OnNotify(id, Notify::Clicked);
    return ActionResult::Done;
}

ActionResult Window::UserPick(int id, int index) {
    const auto r = Accepts(id, ControlKind::ComboBox, ControlKind::ListView);
    // Unknown controls must leave here, since GetCount below throws for them.
    if (r == ActionResult::UnknownControl || r == ActionResult::WrongKind) return r;
    // An entry that does not exist cannot be picked, hidden list or not.
    if (index < 0 || index >= GetCount(id)) return ActionResult::BadIndex;
    if (r != ActionResult::Done) return r;
    const Batch batch(*this);
    MoveFocus(id, false);
    // Picking the entry that is already selected still raises SelChange, although the observers
    // see no difference.
    SetCurSel(id, index);
    if (m_sink != nullptr) m_sink->OnNotify(id, Notify::SelChange);
    return ActionResult::Done;
}

// Replaces the edit's whole text, as opposed to UserChars, which inserts at the selection.
// EditChange is raised even when the resulting text is the same.
ActionResult Window::UserType(int id, std::string_view text) {
    if (const auto r = Accepts(id, ControlKind::Edit, ControlKind::Edit); r != ActionResult::Done) {
        return r;
    }
    if (At(id).tmpl->Has(style::kReadOnly)) return ActionResult::WrongKind;
    const Batch batch(*this);
    m_typedInto = id;
    MoveFocus(id, false);
    // Nothing is kept beside the new text, so it has the edit's full limit to itself.
    SetText(id, Admitted(At(id), text, {}));
    // The caret follows the typed text; where it stands is the edit's own business, so
    // this is no change a view must apply.
    const int length = Utf16Length(At(id).text);
    Mutable(id).editSel = {length, length};
    if (m_sink != nullptr) m_sink->OnNotify(id, Notify::EditChange);
    return ActionResult::Done;
}

namespace {
// Byte offset in UTF-8 text of the character that starts at UTF-16 unit `unit`
// (the end of the text when it is past the end; inside a pair, the pair's start).
std::size_t ByteOffsetOfUnit(std::string_view text, int unit) {
    // For characters of 1, 2, 3 and 4 bytes in a row, units 0 to 3 start at bytes 0, 1, 3 and 6.
    // Unit 4 lies inside the last one's pair and also gives 6; unit 5 gives 10, the end.
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const int charUnits = len == 4 ? 2 : 1;
        if (units + charUnits > unit) break;
        units += charUnits;
        i += len;
    }
    // A character cut short at the end of the text would carry i past it.
    return std::min(i, text.size());
}
} // namespace

int Utf16Length(std::string_view text) {
    int units = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Continuation bytes count nothing. A lead byte counts one unit, or two for a four-byte
        // character, which needs a surrogate pair.
        if ((byte & 0xC0U) != 0x80U) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

std::string Utf16Slice(std::string_view text, TextRange range) {
    const std::size_t from = ByteOffsetOfUnit(text, std::min(range.start, range.end));
    const std::size_t to = ByteOffsetOfUnit(text, std::max(range.start, range.end));
    return std::string(text.substr(from, to - from));
}

void Window::SetEditSelection(int id, TextRange range) {
    const int index = IndexOf(id);
    if (index < 0) return;
    // Written directly rather than through Mutable: a selection report is no change for observers
    // and opens no batch.
    auto& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != ControlKind::Edit) return;
    const int length = Utf16Length(c.text);
    // Each end is limited to the text separately and their order is kept, since the caret stands
    // at end, which may lie before start.
    range.start = std::clamp(range.start, 0, length);
    range.end = std::clamp(range.end, 0, length);
    c.editSel = range;
}

void Window::MoveFocus(int id, bool byKeyboard) {
    const Batch batch(*this);
    const int left = m_focus;
    if (id != m_focus) m_focusMoved = true;
    // Set before KillFocus is raised, so the handler already finds the new focus in Focus().
    m_focus = id;
    if (left != id && IndexOf(left) >= 0 && At(left).Kind() == ControlKind::Edit &&
        m_sink != nullptr) {
        m_sink->OnNotify(left, Notify::KillFocus);
    }
    const int index = IndexOf(id);
    // A focus moved by a click or by typing leaves the selection alone; only a keyboard move
    // selects the whole text.
    if (!byKeyboard || index < 0) return;
    auto& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != ControlKind::Edit) return;
    c.editSel = {0, Utf16Length(c.text)};
    m_focusMoved = true; // even when it stays: the view applies the selection
}

ActionResult Window::UserChars(std::string_view text) {
    const int index = IndexOf(m_focus);
    if (index < 0) return ActionResult::WrongKind;
    const ControlState& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != ControlKind::Edit || c.tmpl->Has(style::kReadOnly)) {
        return ActionResult::WrongKind;
    }
    if (!c.visible) return ActionResult::Hidden;
    if (!c.enabled) return ActionResult::Disabled;
    // An edit of digits refuses a key that is none, and a paste that is not all digits
    // whole: "45.0" or "-5" pasted would otherwise run their digits together.
    if (c.tmpl->Has(style::kNumber) &&
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return ActionResult::Done;
    }
    // The selection may run backwards, so its ends are put in order before the text is cut.
    const int first = std::min(c.editSel.start, c.editSel.end);
    const int last = std::max(c.editSel.start, c.editSel.end);
    const std::size_t from = ByteOffsetOfUnit(c.text, first);
    const std::size_t to = ByteOffsetOfUnit(c.text, last);
    // What fits beside the text that stays, as an edit refuses keys beyond its limit.
    const std::string kept = c.text.substr(0, from) + c.text.substr(to);
    // With text "12345", selection 1 to 3, limit 5 and "987" typed, "145" is kept, two characters
    // fit, and the result is "19845" with the caret at 3.
    const std::string typed = Admitted(c, text, kept);
    const int id = c.Id();
    const std::string result = c.text.substr(0, from) + typed + c.text.substr(to);
    const int caret = first + Utf16Length(typed);
    const auto r = UserType(id, result);
    // UserType leaves the caret at the end of the text, so its place after the inserted part is
    // set afterwards. It is clamped if a handler has shortened the text.
    if (r == ActionResult::Done) SetEditSelection(id, {caret, caret});
    return r;
}

bool Window::UserWheel(int id, int notches) {
    const int index = IndexOf(id);
    if (index < 0 || notches == 0 || id != m_focus) return false;
    const ControlState& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != ControlKind::ComboBox || !c.visible || !c.enabled) return false;
    const Batch batch(*this);
    const int step = notches > 0 ? 1 : -1;
    // Counts towards notches in either direction. With 5 entries and entry 3 selected, three
    // notches pick entry 4 and then stop at the end.
    for (int n = 0; n != notches; n += step) {
        // Read anew at each step, because the handler of the previous pick may have changed the
        // selection or refilled the list.
        const int target = At(id).sel + step;
        if (target < 0 || target >= GetCount(id)) break;
        UserPick(id, target);
        // A handler may also have hidden or disabled the list or moved the focus; the remaining
        // notches are then dropped.
        if (!IsVisible(id) || !IsEnabled(id) || m_focus != id) break;
    }
    // True even at the end of the list with nothing picked, so the window does not start scrolling
    // there.
    return true;
}

void Window::UserListDropped(int id, bool dropped) {
    if (dropped && Exists(id) && At(id).Kind() == ControlKind::ComboBox) {
        m_dropped = id;
    } else if (!dropped && m_dropped == id) {
        m_dropped = kNoId;
    }
}

Window::WheelOutcome Window::UserWheelDelta(int id, int delta) {
    if (m_dropped != kNoId) return {.listOwn = true};
    m_wheelRemainder += delta;
    // Three turns of 50 add up to 50, 100 and 150: the third gives one notch and leaves 30.
    // Division rounds towards zero, so -150 gives -1 and leaves -30.
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder %= kWheelNotch;
    if (notches == 0)
        return {m_focus == id && Exists(id), 0}; // part of a notch on the focused list
    return {UserWheel(id, notches), notches};
}

std::string Window::Admitted(const ControlState& c, std::string_view text, std::string_view kept) {
    std::string admitted;
    if (c.tmpl->Has(style::kNumber)) {
        // An edit of digits refuses every other key.
        for (const char ch : text)
            if (ch >= '0' && ch <= '9') admitted += ch;
        text = admitted;
    }
    const auto room =
        static_cast<std::size_t>(std::max(0, static_cast<int>(kEditTextLimit) - Utf16Length(kept)));
    // One more than the room, because TruncateToBuffer reserves a unit for the terminator.
    std::string fits = TruncateToBuffer(text, room + 1);
    if (c.limit == 0) return fits;
    const std::size_t keptChars = CodePointCount(kept);
    // The sizes are unsigned: without the test, kept text longer than the limit would wrap to a
    // huge room.
    const std::size_t charRoom = c.limit > keptChars ? c.limit - keptChars : 0;
    Utf8Reader reader(fits);
    std::size_t bytes = 0;
    // The edit's own limit counts characters, so a four-byte character uses one here though it
    // used two units above. The bytes are summed first and the text is cut after the loop, on a
    // character boundary.
    for (std::size_t n = 0; n < charRoom && !reader.AtEnd(); ++n) {
        reader.Next();
        bytes += reader.Last().size();
    }
    fits.resize(bytes);
    return fits;
}

void Window::InsertColumn(int id, ListColumn column) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() != ControlKind::ListView) return;
    c.columns.push_back(std::move(column));
    // Keeps one cell per column in rows that are already there; the new cell is empty.
    for (ListRow& row : c.rows)
        row.cells.resize(c.columns.size());
}

void Window::SetRows(int id, std::vector<ListRow> rows) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    if (c.Kind() != ControlKind::ListView) return;
    // Short rows gain empty cells and surplus cells are cut off, so insert the columns first: rows
    // set before any column exists lose all their cells.
    for (ListRow& row : rows)
        row.cells.resize(c.columns.size());
    c.rows = std::move(rows);
    // The selection is kept by position, not by content: row 2 stays selected while there are at
    // least 3 rows, otherwise it is cleared.
    if (c.sel >= static_cast<int>(c.rows.size())) c.sel = CB_ERR;
}

void Window::SetRange(int id, int min, int max) {
    const Batch batch(*this);
    auto& c = Mutable(id);
    // The bounds may come in either order. The edit's present text is not adjusted to them.
    c.rangeMin = std::min(min, max);
    c.rangeMax = std::max(min, max);
}

// Applies to what the user types from now on; text already there is not cut, and SetText ignores
// the limit.
void Window::SetLimitText(int id, std::size_t characters) {
    const Batch batch(*this);
    Mutable(id).limit = characters;
}

std::string TruncateToBuffer(std::string_view text, std::size_t bufferChars) {
    if (bufferChars == 0) return {};
    const std::size_t limit = bufferChars - 1;
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t len = 1;
        if (lead >= 0xF0) {
            len = 4;
        } else if (lead >= 0xE0) {
            len = 3;
        } else if (lead >= 0xC0) {
            len = 2;
        }
        const std::size_t charUnits = len == 4 ? 2 : 1;
        // With a buffer of 4 the limit is 3 units: after "ab" a four-byte character would make 4,
        // so the result is "ab". A character whose bytes are cut off at the end of the text is
        // left out too.
        if (units + charUnits > limit || i + len > text.size()) break;
        units += charUnits;
        i += len;
    }
    return std::string(text.substr(0, i));
}

} // namespace dk
