// Commands beyond a dialog's template (copy, print, open a second window, ...):
// registered once by the program with their label, shortcuts, when they are
// enabled and what they do. The kit decides which command a key runs; each view
// only renders the table in its platform's place (a context menu, the system
// menu, a menu button) and hands the platform's services over through a Shell.
#pragma once

#include "Page.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dk {

class CDialog;

// Modifier keys held with a key.
namespace mod {
inline constexpr unsigned kShift = 1U << 0;
inline constexpr unsigned kCtrl = 1U << 1; // the Command key on a Mac keyboard
inline constexpr unsigned kAlt = 1U << 2;
} // namespace mod

// A key with its modifiers; keys are Windows virtual-key codes ('A'..'Z' for letters).
struct Shortcut {
    std::uint32_t vk = 0;
    unsigned mods = 0;
    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// How a shortcut is written in menus: "Ctrl+C", "Shift+F10".
[[nodiscard]] std::string ShortcutText(Shortcut shortcut);

// A kind of document the program reads and writes.
struct FileKind {
    std::string_view name;      // "Plan"
    std::string_view extension; // ".rpcplan"
    std::string_view mediaType; // "application/x-rpc-plan+json"
};

// What the user answers when closing would lose unsaved work.
enum class CloseAnswer : std::uint8_t { Save, Discard, Cancel };

// What a command may ask of the platform the dialog runs on.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void SetClipboardText(std::string_view utf8) = 0;
    // Shows a modeless dialog that the shell's dialog owns (made and initialised by the
    // program, its owner set) beside that dialog, or brings it to the front when it is
    // shown already. The view closes it when it ends.
    virtual void ShowDialog(CDialog& /*dialog*/) {}
    // Whether the user can pick files here (a file dialog, a page's file input).
    [[nodiscard]] virtual bool HasFiles() const { return false; }
    // The next OpenFile (or SaveFile) takes this file instead of asking, as if the user
    // had picked it: a path on the desktop, a dropped file's name on the web; nullopt
    // asks the user again.
    virtual void PickNextFile(std::optional<std::string> /*name*/) {}
    // Asks the user for a document to open and hands its bytes to `then` (at once on the
    // desktop, later on the web); nothing happens when the user cancels.
    virtual void OpenFile(const FileKind& /*kind*/,
                          std::function<void(const std::string& bytes)> /*then*/) {}
    // The file OpenFile hands over while its `then` runs: its path on the desktop, its
    // name on the web; "" elsewhere.
    [[nodiscard]] virtual std::string OpenedFile() const { return {}; }
    // Asks the user where to keep a document and keeps it there whole (the desktop
    // writes a new file and then renames it over the old one); a download on the web.
    // `saved` (where set) hears the file once it is kept: its path, or the download's name.
    virtual void SaveFile(const FileKind& /*kind*/, const std::string& /*suggestedName*/,
                          const std::string& /*bytes*/,
                          const std::function<void(const std::string& file)>& /*saved*/) {}
    // Keeps the document in `file` again, the file it came from or was last kept in,
    // without asking; where files have no place to go back to (the web), as SaveFile.
    virtual void SaveFileAgain(const FileKind& kind, const std::string& file,
                               const std::string& bytes,
                               const std::function<void(const std::string& file)>& saved) {
        SaveFile(kind, file, bytes, saved);
    }
    // Asks whether to keep the unsaved work before the window closes (Save, Don't save,
    // Cancel) and hands the answer over: at once on the desktop, later where a script
    // answers. A face without such a question (the page asks the browser's) discards.
    virtual void AskBeforeClose(std::string_view /*question*/,
                                std::function<void(CloseAnswer)> answered) {
        answered(CloseAnswer::Discard);
    }
    // Tells the user something went wrong (a message box; a note on the page).
    virtual void ShowMessage(std::string_view /*text*/) {}
    // Tells the user something they asked for (what the figures mean, the version).
    virtual void ShowInformation(std::string_view text) { ShowMessage(text); }
    // Confirms what a command did where nothing else shows it (the page: a note that
    // goes by itself, read out politely); nothing where the desktop says nothing.
    virtual void ShowNotice(std::string_view /*text*/) {}
    // Whether the program lives at an address a link can carry (the web page); then
    // CopyLink puts the page's address with this fragment on the clipboard.
    [[nodiscard]] virtual bool HasLinks() const { return false; }
    virtual void CopyLink(std::string_view /*fragment*/) {}
    // Whether the system offers its share sheet for links (a phone's browser); then
    // ShareLink hands it the page's address with this fragment. Where the sheet fails,
    // the link is copied instead and `copied` confirms it.
    [[nodiscard]] virtual bool CanShareLinks() const { return false; }
    virtual void ShareLink(std::string_view /*fragment*/, std::string_view /*copied*/) {}
    // Whether this face prints; PrintDocument offers the pages to the platform's
    // printing (a print dialog, from which a PDF can be saved too).
    [[nodiscard]] virtual bool HasPrinter() const { return false; }
    // Whether the user's paper is US Letter rather than A4.
    [[nodiscard]] virtual bool PaperIsLetter() const { return false; }
    // The paper the pages are laid out for: the one chosen (SetPaper), else the user's.
    [[nodiscard]] bool PrintsOnLetter() const { return m_letter.value_or(PaperIsLetter()); }
    // US Letter (true) or A4 (false) for every page from now, whatever the system says;
    // nullopt: the system's again.
    void SetPaper(std::optional<bool> letter) { m_letter = letter; }
    virtual void PrintDocument(const Document& /*document*/) {}

  private:
    std::optional<bool> m_letter;
};

struct Command {
    int id = 0;
    std::string label{};               // as a menu shows it, without the shortcut
    std::vector<Shortcut> shortcuts{}; // the first is the one menus show
    // Whether the command can run now; empty: always.
    std::function<bool(const CDialog&)> enabled{};
    // Whether this face offers it at all (a planner window, files, links); menus leave
    // out what is not offered. Empty: everywhere.
    std::function<bool(const CDialog&)> offered{};
    std::function<void(CDialog&, Shell&)> run{};
    // Only in the menu bar (Exit, About), not in the menu a right click opens.
    bool menuBarOnly = false;
};

// A menu of the menu bar: its title, the letter after a '&' being its Alt key
// ("&File"), and its commands by identifier in order, with kMenuSeparator between
// groups of them.
inline constexpr int kMenuSeparator = 0;
struct MenuBarMenu {
    std::string title;
    std::vector<int> commands;
};

class CommandTable {
  public:
    // Adds a command; its identifier must be new.
    void Add(Command command);
    [[nodiscard]] const std::vector<Command>& All() const { return m_commands; }
    [[nodiscard]] const Command* Find(int id) const;
    [[nodiscard]] const Command* FindShortcut(Shortcut shortcut) const;
    // The menu bar of the desktop faces and the groups of the page's menu; every
    // command it names must have been added.
    void SetMenuBar(std::vector<MenuBarMenu> menus);
    [[nodiscard]] const std::vector<MenuBarMenu>& MenuBar() const { return m_menuBar; }

  private:
    std::vector<Command> m_commands;
    std::vector<MenuBarMenu> m_menuBar;
};

// A shell with nowhere to put things (no view attached yet): it keeps the last
// clipboard text, which the headless driver reads back.
class MemoryShell : public Shell {
  public:
    // The files a user would pick: the next open reads these bytes, the next save
    // lands in Saved(); without bytes to open, an open is cancelled.
    void AnswerOpen(std::optional<std::string> bytes) { m_toOpen = std::move(bytes); }
    [[nodiscard]] bool HasFiles() const override { return true; }
    void OpenFile(const FileKind& /*kind*/,
                  std::function<void(const std::string& bytes)> then) override {
        if (m_toOpen) then(*m_toOpen);
        m_toOpen.reset();
    }
    void SaveFile(const FileKind& /*kind*/, const std::string& suggestedName,
                  const std::string& bytes,
                  const std::function<void(const std::string& file)>& saved) override {
        m_saved = bytes;
        if (saved) saved(suggestedName);
    }
    void ShowMessage(std::string_view text) override { m_messages.emplace_back(text); }
    [[nodiscard]] const std::string& Saved() const { return m_saved; }
    [[nodiscard]] const std::vector<std::string>& Messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }

    void SetClipboardText(std::string_view utf8) override { m_clipboard = utf8; }
    void ShowDialog(CDialog& dialog) override { m_shown.push_back(&dialog); }
    [[nodiscard]] const std::string& Clipboard() const { return m_clipboard; }
    // The modeless dialogs shown, in order.
    [[nodiscard]] const std::vector<CDialog*>& Shown() const { return m_shown; }

  private:
    std::string m_clipboard;
    std::vector<CDialog*> m_shown;
    std::optional<std::string> m_toOpen;
    std::string m_saved;
    std::vector<std::string> m_messages;
};

} // namespace dk
