/*
 * Holds the state of a pop-up command menu and builds the contents of the menu bar, both from the
 * command table of the dialog's command host. Open copies the offered commands into a list; Key,
 * Point and Click then move the highlight over it or choose from it, and tell the caller by a
 * Result what happened. Running the chosen command is left to the caller, who gets its id. The
 * highlight is -1 for none, else an index into the list.
 */
#include "Menu.h"

#include "Dialog.h"

#include <algorithm>

namespace dk {

namespace {
constexpr std::uint32_t kVkEnd = 0x23;
constexpr std::uint32_t kVkHome = 0x24;

// Changes ASCII letters only; bytes of a UTF-8 character pass unchanged.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

void CommandMenu::Open(const CDialog& dialog, Start start) {
    const CDialog& host = dialog.CommandHost();
    m_items.clear();
    for (const Command& command : host.Commands().All()) {
        // What this face does not offer stays out of its menu, as does what only the
        // menu bar holds.
        if (!host.IsCommandOffered(command.id) || command.menuBarOnly) continue;
        // Stays empty for a command no menu holds; if several menus hold it, the last one names
        // the group.
        std::string group;
        for (const MenuBarMenu& menu : host.Commands().MenuBar()) {
            if (std::find(menu.commands.begin(), menu.commands.end(), command.id) !=
                menu.commands.end())
                group = WithoutMnemonic(menu.title);
        }
        // Whether a command is enabled is recorded here and not asked again while the menu is
        // open.
        m_items.push_back(
            {command.id, command.label,
             command.shortcuts.empty() ? std::string() : ShortcutText(command.shortcuts.front()),
             host.IsCommandEnabled(command.id), std::move(group)});
    }
    m_open = true;
    const int count = static_cast<int>(m_items.size());
    m_highlighted = count == 0 || start == Start::None ? -1 : start == Start::Last ? count - 1 : 0;
}

void CommandMenu::Close() {
    m_open = false;
    m_highlighted = -1;
}

CommandMenu::Result CommandMenu::Choose() {
    // With nothing highlighted, or on a disabled item, the menu stays open and no command is
    // chosen.
    if (m_highlighted < 0 || !m_items[static_cast<std::size_t>(m_highlighted)].enabled) {
        return {Outcome::Moved};
    }
    // Read before Close, which resets the highlight to -1.
    const int id = m_items[static_cast<std::size_t>(m_highlighted)].id;
    Close();
    return {Outcome::Chosen, id};
}

CommandMenu::Result CommandMenu::Key(std::uint32_t virtualKey, unsigned mods) {
    if (!m_open) return {};
    const int count = static_cast<int>(m_items.size());
    if ((mods & (mod::kCtrl | mod::kAlt)) != 0 || virtualKey == VK_ESCAPE || virtualKey == VK_TAB) {
        // A shortcut or Alt leaves the menu, as Escape and Tab do; the key itself is
        // not the menu's.
        Close();
        return {Outcome::Closed};
    }
    // An empty menu must return here, because the steps below divide by count.
    if (count == 0) return {Outcome::Moved};
    switch (virtualKey) {
    case VK_DOWN:
        // Also right with no highlight: -1 + 1 gives the first item.
        m_highlighted = (m_highlighted + 1) % count;
        return {Outcome::Moved};
    case VK_UP:
        // From no highlighted item (a menu opened with the mouse) to the last.
        m_highlighted = m_highlighted < 0 ? count - 1 : (m_highlighted + count - 1) % count;
        return {Outcome::Moved};
    case kVkHome:
        m_highlighted = 0;
        return {Outcome::Moved};
    case kVkEnd:
        m_highlighted = count - 1;
        return {Outcome::Moved};
    case VK_RETURN:
    case VK_SPACE:
        return Choose();
    default:
        break;
    }
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
        // The search starts after the highlight and comes back to it last, so pressing a letter
        // again moves on through the items that begin with it.
        for (int step = 1; step <= count; ++step) {
            const int at = (m_highlighted + step) % count;
            const std::string& label = m_items[static_cast<std::size_t>(at)].label;
            if (!label.empty() && Upper(label.front()) == static_cast<char>(virtualKey)) {
                m_highlighted = at;
                break;
            }
        }
    }
    // Every other key is swallowed while the menu is open.
    return {Outcome::Moved};
}

CommandMenu::Result CommandMenu::Point(int index) {
    if (!m_open || index < 0 || index >= static_cast<int>(m_items.size())) return {};
    // Disabled items can be highlighted too; Choose is what refuses them.
    m_highlighted = index;
    return {Outcome::Moved};
}

std::vector<ShownMenu> MenuBarOf(const CDialog& dialog) {
    const CDialog& host = dialog.CommandHost();
    std::vector<ShownMenu> shown;
    for (const MenuBarMenu& menu : host.Commands().MenuBar()) {
        ShownMenu out{menu.title, {}};
        bool separate = false;
        for (const int id : menu.commands) {
            if (id == kMenuSeparator) {
                // A separator is only remembered here and added once an offered command follows,
                // so none stands first, last or doubled: A, separator, a command not offered,
                // separator, C gives A, separator, C.
                separate = !out.items.empty();
                continue;
            }
            if (!host.IsCommandOffered(id)) continue;
            if (separate) out.items.push_back({kMenuSeparator, {}, {}, false, {}});
            separate = false;
            // Every id in a menu must be in the command table, as the result of Find is used
            // without a test.
            const Command& command = *host.Commands().Find(id);
            out.items.push_back({id, command.label,
                                 command.shortcuts.empty()
                                     ? std::string()
                                     : ShortcutText(command.shortcuts.front()),
                                 host.IsCommandEnabled(id), WithoutMnemonic(menu.title)});
        }
        // A menu left without offered commands does not appear in the bar.
        if (!out.items.empty()) shown.push_back(std::move(out));
    }
    return shown;
}

std::string WithoutMnemonic(std::string_view title) {
    std::string plain;
    for (std::size_t i = 0; i < title.size(); ++i) {
        // Skips the mark and copies what follows unexamined: "&File" gives "File", "&&" gives "&".
        // A lone '&' at the end is kept.
        if (title[i] == '&' && i + 1 < title.size()) ++i;
        plain += title[i];
    }
    return plain;
}

CommandMenu::Result CommandMenu::Click(int index) {
    // An index outside the list, or a closed menu, ends here, so a click there cannot choose the
    // item highlighted before.
    if (Point(index).outcome == Outcome::Ignored) return {};
    return Choose();
}

} // namespace dk
