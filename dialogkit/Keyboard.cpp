// Keyboard navigation of the control model: what the Windows dialog manager does
// with Tab and the arrow keys, and what the focused control does with the arrows
// and Space. Every view asks this code, so all of them move alike.
#include "Window.h"

#include <algorithm>
#include <string>

namespace dk {

bool Window::CanFocus(int index) const {
    const auto& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Id() == kNoId || !c.visible || !c.enabled) return false;
    return c.Kind() != ControlKind::Static && c.Kind() != ControlKind::GroupBox;
}

bool Window::IsTabStop(int index) const {
    if (!CanFocus(index)) return false;
    const auto& c = m_controls[static_cast<std::size_t>(index)];
    if (c.Kind() != ControlKind::RadioButton) return c.tmpl->Has(style::kTabStop);
    // A radio group is one stop: its checked radio, else the first that can take the focus.
    int entry = kNoId;
    for (const int id : RadioGroupOf(c.Id())) {
        if (!CanFocus(IndexOf(id))) continue;
        if (entry == kNoId) entry = id;
        if (GetCheck(id) != BST_UNCHECKED) {
            entry = id;
            break;
        }
    }
    return entry == c.Id();
}

int Window::FirstTabStop() const {
    for (int i = 0; i < static_cast<int>(m_controls.size()); ++i) {
        if (IsTabStop(i)) return m_controls[static_cast<std::size_t>(i)].Id();
    }
    return kNoId;
}

int Window::NextTabStop(bool backward) const {
    const int count = static_cast<int>(m_controls.size());
    const int from = IndexOf(m_focus);
    if (from < 0) {
        for (int n = 0; n < count; ++n) {
            const int i = backward ? count - 1 - n : n;
            if (IsTabStop(i)) return m_controls[static_cast<std::size_t>(i)].Id();
        }
        return kNoId;
    }
    std::vector<int> ownGroup;
    if (m_controls[static_cast<std::size_t>(from)].Kind() == ControlKind::RadioButton) {
        ownGroup = RadioGroupOf(m_focus);
    }
    for (int n = 1; n < count; ++n) {
        const int i = ((from + (backward ? -n : n)) % count + count) % count;
        if (!IsTabStop(i)) continue;
        const int id = m_controls[static_cast<std::size_t>(i)].Id();
        if (std::find(ownGroup.begin(), ownGroup.end(), id) != ownGroup.end()) continue;
        return id;
    }
    return kNoId;
}

int Window::NextRadioInGroup(int id, bool backward) const {
    const std::vector<int> group = RadioGroupOf(id);
    const auto at = std::find(group.begin(), group.end(), id);
    if (at == group.end()) return id;
    const int size = static_cast<int>(group.size());
    const int from = static_cast<int>(at - group.begin());
    for (int n = 1; n < size; ++n) {
        const int i = ((from + (backward ? -n : n)) % size + size) % size;
        const int candidate = group[static_cast<std::size_t>(i)];
        if (CanFocus(IndexOf(candidate))) return candidate;
    }
    return id;
}

void Window::UserStep(int id, int step) {
    if (Accepts(id, ControlKind::Edit, ControlKind::Edit) != ActionResult::Done) return;
    const ControlState& c = At(id);
    if (!c.tmpl->Has(style::kNumber) || c.rangeMin >= c.rangeMax) return;
    long long value = c.rangeMin;
    bool number = !c.text.empty() && c.text.size() <= 9;
    for (const char ch : c.text)
        number = number && ch >= '0' && ch <= '9';
    if (number) value = std::stoll(c.text) + step;
    value = std::clamp<long long>(value, c.rangeMin, c.rangeMax);
    const std::string text = std::to_string(value);
    if (text == c.text) return;
    const Batch batch(*this);
    UserType(id, text);
    // The new number selected, so that typing replaces it (the view applies it).
    MoveFocus(id, true);
}

bool Window::UserKey(Key key) {
    const Batch batch(*this);
    if (key == Key::Tab || key == Key::BackTab) {
        if (const int next = NextTabStop(key == Key::BackTab); next != kNoId) MoveFocus(next, true);
        return true;
    }
    const int index = IndexOf(m_focus);
    if (index < 0) return true;
    const ControlState& c = m_controls[static_cast<std::size_t>(index)];
    const bool backward = key == Key::Left || key == Key::Up;
    switch (c.Kind()) {
    case ControlKind::RadioButton:
        if (key == Key::Space) {
            UserClick(c.Id());
        } else if (const int next = NextRadioInGroup(c.Id(), backward); next != c.Id()) {
            // An automatic radio that gets the focus from an arrow key checks itself
            // and tells the dialog, as a click does.
            MoveFocus(next, true);
            UserClick(next);
        }
        return true;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
        if (key == Key::Space) UserClick(c.Id());
        return true;
    case ControlKind::ComboBox:
        // A closed drop-down list steps to the neighbouring entry (at either end nothing
        // happens), or goes to the first or the last.
        if (key != Key::Space) {
            const int count = static_cast<int>(c.items.size());
            int target = backward ? c.sel - 1 : c.sel + 1;
            if (key == Key::Home) target = 0;
            if (key == Key::End) target = count - 1;
            if (target >= 0 && target < count && target != c.sel) UserPick(c.Id(), target);
        }
        return true;
    case ControlKind::ListView:
        // The selection steps to the neighbouring row (with none, Down selects the
        // first), or goes to the first or the last row.
        if (key == Key::Up || key == Key::Down || key == Key::Home || key == Key::End) {
            const int count = static_cast<int>(c.rows.size());
            int target = c.sel < 0 ? 0 : backward ? c.sel - 1 : c.sel + 1;
            if (key == Key::Home) target = 0;
            if (key == Key::End) target = count - 1;
            if (target >= 0 && target < count && target != c.sel) UserPick(c.Id(), target);
        }
        return true;
    case ControlKind::Edit:
        if (c.tmpl->Has(style::kNumber) && (key == Key::Up || key == Key::Down) &&
            c.rangeMin < c.rangeMax) {
            // The up-down beside an edit of digits steps its number, within the range.
            UserStep(c.Id(), backward ? 1 : -1);
            return true;
        }
        return false; // caret movement and typed blanks belong to the edit itself
    case ControlKind::Static:
    case ControlKind::GroupBox:
        return true;
    }
    return true;
}

} // namespace dk
