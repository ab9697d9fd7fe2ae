// What a script can do to the running dialog and read back from it. The
// headless driver works on the control model; the GUI driver on real widgets.
#pragma once

#include "Commands.h"
#include "Window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rpc::drive {

// The state of one control as the driver prints it; controls of template 102 and of
// the modeless dialogs opened beside it (their identifiers differ).
struct ControlSnapshot {
    int id = 0;
    std::string kind; // "button", "check", "radio", "combo", "edit", "static", "group"
    bool visible = false;
    bool enabled = false;
    std::string text;
    int checked = 0;
    int sel = -1;
    std::vector<std::string> items;
    // A list view's column headings and rows of cell texts.
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

struct DialogSnapshot {
    std::string caption;
    bool open = false;
    // The dialog's values the line shows, by name, in order (the table of values).
    std::vector<std::pair<std::string, int>> values;
    // Whether the figures are drawn as current (unset where the face cannot tell).
    std::optional<bool> figuresCurrent;
};

// The open popup menu as the user sees it: its items, and the one highlighted.
struct MenuSnapshot {
    struct Item {
        std::string label;
        std::string shortcut; // as the menu shows it beside the label, "" for none
        bool enabled = false;
    };
    std::vector<Item> items;
    int highlighted = -1; // -1: none
};

// A menu of the menu bar as the face shows it: its title and its items' labels.
struct MenuBarSnapshot {
    std::string title;
    std::vector<std::string> items;
};

// How a control took an action: the kit's own outcomes, whichever view acted.
using ActionResult = dk::ActionResult;

class Driver {
  public:
    virtual ~Driver() = default;
    [[nodiscard]] virtual std::vector<int> Identifiers() const = 0; // ascending
    [[nodiscard]] virtual bool Exists(int id) const = 0;
    [[nodiscard]] virtual ControlSnapshot State(int id) const = 0;
    [[nodiscard]] virtual DialogSnapshot Dialog() const = 0;

    virtual ActionResult Click(int id) = 0;
    virtual ActionResult Select(int id, int index) = 0;
    virtual ActionResult Type(int id, const std::string& text) = 0;
    // A key (a Windows virtual-key code) with its modifiers (dk::mod::k...), pressed
    // where the focus is.
    virtual void Key(std::uint32_t virtualKey, unsigned mods) = 0;
    // Text typed on the keyboard where the focus is; WrongKind when the focus is not on
    // a field the user can type into.
    virtual ActionResult Chars(const std::string& text) = 0;
    // The mouse wheel over control id, in notches (positive: towards a list's end).
    virtual void Wheel(int id, int notches) = 0;
    virtual void Close() = 0;
    // The clipboard's text with "\n" line ends.
    [[nodiscard]] virtual std::string Clipboard() const = 0;
    // A command run from the dialog's command menu, as a user picks it; false when the
    // menu has no such item (this face does not offer it) or it is disabled. Controls of
    // the windows it opens (a modeless dialog beside the dialog) are then addressed by
    // their identifiers too.
    virtual bool Command(int commandId) = 0;
    // The next file the user is asked for (a file dialog, the page's file picker or its
    // download, the printer's output file) is this path, as if the user had picked it;
    // nullopt: the user is asked again.
    virtual void AnswerFile(std::optional<std::string> path) = 0;
    // The command menu while it is open (Shift+F10, the Menu key, a right click); keys
    // go to it then, as the user's do. nullopt while it is closed.
    [[nodiscard]] virtual std::optional<MenuSnapshot> OpenMenu() const = 0;
    // A face whose menu runs a loop of its own until it closes (Win32's) runs the
    // script's next lines from inside that loop with this: one line a call, false at
    // the script's end or a malformed line.
    virtual void SetStepper(std::function<bool()> /*step*/) {}
    // What the user was shown (message boxes, the page's notes) since the last call.
    [[nodiscard]] virtual std::vector<std::string> TakeMessages() = 0;
    // Where the program lives at an address (the web page): it is opened anew at this
    // one, a link's fragment included; "" when opened, else the message the user is
    // shown. nullopt elsewhere.
    virtual std::optional<std::string> OpenAddress(const std::string& /*url*/) {
        return std::nullopt;
    }
    // The pages are laid out on US Letter (true) or A4 from now, whatever the system says.
    virtual void SetPaper(bool letter) = 0;
    // The menu bar (the page: its menu's groups) as the face shows it.
    [[nodiscard]] virtual std::vector<MenuBarSnapshot> MenuBar() const = 0;
    // The question closing asked while it waits for its answer; nullopt when none waits.
    [[nodiscard]] virtual std::optional<std::string> CloseQuestion() const = 0;
    virtual void AnswerClose(dk::CloseAnswer answer) = 0;
};

} // namespace rpc::drive
