#include "Commands.h"

#include "Language.h"

#include <stdexcept>

namespace dk {

namespace {
std::string KeyName(std::uint32_t vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return std::string(1, static_cast<char>(vk));
    if (vk >= 0x70 && vk <= 0x87) { // VK_F1..VK_F24
        // Appended, not "F" + number: GCC 12 at -O3 with fortification reports a false
        // overlap (-Wrestrict) for the prefixing operator+, and warnings are errors.
        std::string name = "F";
        name += std::to_string(vk - 0x70 + 1);
        return name;
    }
    // TRANSLATORS: the names of keys as the keyboards of the language label them.
    switch (vk) {
    case 0x5D:
        return std::string(TrC("key name", "Menu"));
    case 0x2D:
        return std::string(TrC("key name", "Ins"));
    case 0x2E:
        return std::string(TrC("key name", "Del"));
    default:
        return "?";
    }
}
} // namespace

std::string ShortcutText(Shortcut shortcut) {
    // The modifier keys as the language's keyboards label them ("Strg+Z" in German).
    std::string text;
    if ((shortcut.mods & mod::kCtrl) != 0) text.append(TrC("key name", "Ctrl")).append("+");
    if ((shortcut.mods & mod::kAlt) != 0) text.append(TrC("key name", "Alt")).append("+");
    if ((shortcut.mods & mod::kShift) != 0) text.append(TrC("key name", "Shift")).append("+");
    return text + KeyName(shortcut.vk);
}

void CommandTable::Add(Command command) {
    if (Find(command.id) != nullptr) throw std::invalid_argument("duplicate command identifier");
    m_commands.push_back(std::move(command));
}

const Command* CommandTable::Find(int id) const {
    for (const auto& command : m_commands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

void CommandTable::SetMenuBar(std::vector<MenuBarMenu> menus) {
    for (const MenuBarMenu& menu : menus) {
        for (const int id : menu.commands) {
            if (id != kMenuSeparator && Find(id) == nullptr)
                throw std::invalid_argument("menu bar names an unknown command");
        }
    }
    m_menuBar = std::move(menus);
}

const Command* CommandTable::FindShortcut(Shortcut shortcut) const {
    for (const auto& command : m_commands) {
        for (const auto& s : command.shortcuts) {
            if (s == shortcut) return &command;
        }
    }
    return nullptr;
}

} // namespace dk
