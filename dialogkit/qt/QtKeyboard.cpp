// Qt's keys in the kit's terms: the view translates, the kit decides.
#include "QtView.h"

#include <QKeyEvent>

namespace dk::qt {

Shortcut KeyOf(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers();
    unsigned mods = 0;
    if ((held & Qt::ShiftModifier) != 0) mods |= mod::kShift;
    // Qt reports the Command key of a Mac keyboard as Control.
    if ((held & Qt::ControlModifier) != 0) mods |= mod::kCtrl;
    if ((held & Qt::AltModifier) != 0) mods |= mod::kAlt;
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return {static_cast<std::uint32_t>(k), mods};
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return {static_cast<std::uint32_t>(k), mods};
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) {
        return {static_cast<std::uint32_t>(0x70 + (k - Qt::Key_F1)), mods};
    }
    switch (k) {
    case Qt::Key_Tab:
        return {VK_TAB, mods};
    case Qt::Key_Backtab: // Shift+Tab, as X11 reports it
        return {VK_TAB, mods | mod::kShift};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {VK_RETURN, mods};
    case Qt::Key_Escape:
        return {VK_ESCAPE, mods};
    case Qt::Key_Space:
        return {VK_SPACE, mods};
    case Qt::Key_Left:
        return {VK_LEFT, mods};
    case Qt::Key_Right:
        return {VK_RIGHT, mods};
    case Qt::Key_Up:
        return {VK_UP, mods};
    case Qt::Key_Down:
        return {VK_DOWN, mods};
    case Qt::Key_Insert:
        return {VK_INSERT, mods};
    case Qt::Key_Delete:
        return {VK_DELETE, mods};
    case Qt::Key_Menu:
        return {VK_APPS, mods};
    default:
        return {0, mods};
    }
}

} // namespace dk::qt
