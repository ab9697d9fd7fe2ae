// Keyboard navigation on the Qt window: Tab, Shift+Tab, the arrows and Space go to
// the kit, which decides as the Windows dialog manager would (radio groups are one
// tab stop, arrows check the next radio), and the real focus follows the model's.
#include "QtView.h"

#include <QKeyEvent>
#include <QScrollArea>

#include <algorithm>

namespace dk::qt {

namespace {

struct KeyPress {
    std::uintptr_t vk = 0;
    bool shift = false;
};

KeyPress VirtualKeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    // Ctrl and Alt combinations (Alt+Down opens a list) stay with Qt.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return {};
    switch (key.key()) {
    case Qt::Key_Tab:
        return {VK_TAB, shift};
    case Qt::Key_Backtab:
        return {VK_TAB, true};
    case Qt::Key_Left:
        return {shift ? 0U : VK_LEFT, false};
    case Qt::Key_Right:
        return {shift ? 0U : VK_RIGHT, false};
    case Qt::Key_Up:
        return {shift ? 0U : VK_UP, false};
    case Qt::Key_Down:
        return {shift ? 0U : VK_DOWN, false};
    case Qt::Key_Space:
        return {shift ? 0U : VK_SPACE, false};
    default:
        return {};
    }
}

} // namespace

bool QtDialogView::NavigationKey(QObject* watched, const QKeyEvent& key) {
    const KeyPress press = VirtualKeyOf(key);
    if (press.vk == 0 || !m_dialog.IsOpen()) return false;
    Window& model = m_dialog.GetWindow();
    // The model learns where the real focus is: a mouse click may have moved it.
    const auto at = std::find(m_widgets.begin(), m_widgets.end(), watched);
    if (at != m_widgets.end()) {
        model.SetFocus(model.Controls()[static_cast<std::size_t>(at - m_widgets.begin())].Id());
    }
    const bool taken = m_dialog.UserKey(press.vk, press.shift);
    if (!m_dialog.HasWindow()) return true;
    if (!m_dialog.IsOpen()) {
        close();
        return true;
    }
    if (!taken) return false; // an edit's caret and typed blanks
    if (QWidget* focus = WidgetOf(model.Focus()); focus != nullptr && focus != watched) {
        focus->setFocus(press.vk == VK_TAB
                            ? (press.shift ? Qt::BacktabFocusReason : Qt::TabFocusReason)
                            : Qt::OtherFocusReason);
        // On a screen too small for the dialog, the control the keyboard reaches scrolls
        // into view.
        m_scroll->ensureWidgetVisible(focus);
    }
    return true;
}

} // namespace dk::qt
