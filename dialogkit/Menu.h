// The command menu as a user moves in it: which commands it lists, which item is
// highlighted, and what a key does there, after the Windows menu's rules. A dialog's
// command host keeps the one open menu (CDialog::Menu); each view draws it with its
// platform's menu and hands the keys pressed in it to the kit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

class CDialog;

class CommandMenu {
  public:
    struct Item {
        int id = 0;
        std::string label;
        std::string shortcut; // as the menu shows it beside the label, "" for none
        bool enabled = false;
        // The menu of the menu bar the command stands in, as read out ("File"); "" none.
        std::string group{};
        friend bool operator==(const Item&, const Item&) = default;
    };

    // What a key or a pick did.
    enum class Outcome : std::uint8_t {
        Ignored, // not the menu's: the view lets the key go on
        Moved,   // the highlight moved, or nothing happened that the view must show
        Closed,  // the menu closed without a command; the focus goes back where it was
        Chosen,  // the menu closed and command() is to run
    };
    struct Result {
        Outcome outcome = Outcome::Ignored;
        int command = 0;
    };

    // Which item is highlighted when the menu opens: the first or the last (opened from
    // the keyboard), or none (opened with the mouse).
    enum class Start : std::uint8_t { First, Last, None };
    // Opens on the commands the dialog's command host offers now, with what is enabled now.
    void Open(const CDialog& dialog, Start start = Start::First);
    void Close();
    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] const std::vector<Item>& Items() const { return m_items; }
    // The highlighted item's index; -1 when the menu is closed or empty.
    [[nodiscard]] int Highlighted() const { return m_open ? m_highlighted : -1; }

    // A key (a Windows virtual-key code with mod::k... modifiers) while the menu is
    // open: Up and Down move round, Home and End go to the ends, a letter goes to the
    // next item that starts with it, Return and Space choose the highlighted item
    // where it is enabled, Escape, Tab and Alt close the menu.
    Result Key(std::uint32_t virtualKey, unsigned mods);
    // The mouse on an item: highlighted; a click chooses it where it is enabled.
    Result Point(int index);
    Result Click(int index);

  private:
    Result Choose();

    std::vector<Item> m_items;
    int m_highlighted = -1;
    bool m_open = false;
};

// A menu of the menu bar as the face shows it now: the commands this face offers, with
// their shortcuts and whether they are enabled; a separator is an item of identifier
// kMenuSeparator, never first, last or doubled. A menu with nothing offered is left out.
struct ShownMenu {
    std::string title; // with its '&' mark
    std::vector<CommandMenu::Item> items;
};
[[nodiscard]] std::vector<ShownMenu> MenuBarOf(const CDialog& dialog);
// A menu's title as read out and printed: without its '&' mark ("&&" is one '&').
[[nodiscard]] std::string WithoutMnemonic(std::string_view title);

} // namespace dk
