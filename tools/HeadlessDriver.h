// Drives the dialog through the kit's control model, with no window system.
#pragma once

#include "Driver.h"
#include "Files.h"
#include "RPCDlg.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rpc::drive {

[[nodiscard]] DialogSnapshot MembersOf(const CRPCDlg& dlg);
// A control of the kit's model as the driver prints it.
[[nodiscard]] ControlSnapshot SnapshotOf(const dk::Window& window, int id);

// What the face without a window system hands the platform: a clipboard in memory,
// the messages and the modeless dialogs shown, kept for the script, and files as the
// script answers the file dialogs (one it does not answer is cancelled).
class ScriptShell : public dk::DesktopShell {
  public:
    ScriptShell() { DeferCloseQuestions(); }
    void SetClipboardText(std::string_view utf8) override { m_clipboard = utf8; }
    [[nodiscard]] const std::string& Clipboard() const { return m_clipboard; }
    void ShowMessage(std::string_view text) override { m_messages.emplace_back(text); }
    [[nodiscard]] std::vector<std::string> TakeMessages() { return std::exchange(m_messages, {}); }
    void ShowDialog(dk::CDialog& dialog) override { m_shown.push_back(&dialog); }
    // The modeless dialogs shown, in order (again each time one is brought forward).
    [[nodiscard]] const std::vector<dk::CDialog*>& Shown() const { return m_shown; }

  protected:
    std::optional<std::string> AskForPath(bool /*save*/, const dk::FileKind& /*kind*/,
                                          const std::string& /*suggestedName*/) override {
        return std::nullopt;
    }

  private:
    std::string m_clipboard;
    std::vector<std::string> m_messages;
    std::vector<dk::CDialog*> m_shown;
};

class HeadlessDriver : public Driver {
  public:
    explicit HeadlessDriver(CRPCDlg& dlg,
                            std::unique_ptr<ScriptShell> shell = std::make_unique<ScriptShell>())
        : m_dlg(dlg), m_shell(std::move(shell)) {
        m_dlg.SetShell(m_shell.get());
    }
    ~HeadlessDriver() override { m_dlg.SetShell(nullptr); }
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    [[nodiscard]] std::vector<int> Identifiers() const override;
    [[nodiscard]] bool Exists(int id) const override;
    [[nodiscard]] ControlSnapshot State(int id) const override;
    [[nodiscard]] DialogSnapshot Dialog() const override;
    ActionResult Click(int id) override;
    ActionResult Select(int id, int index) override;
    ActionResult Type(int id, const std::string& text) override;
    void Key(std::uint32_t virtualKey, unsigned mods) override;
    ActionResult Chars(const std::string& text) override;
    void Wheel(int id, int notches) override;
    void Close() override;
    [[nodiscard]] std::string Clipboard() const override { return m_shell->Clipboard(); }
    bool Command(int commandId) override;
    void AnswerFile(std::optional<std::string> path) override {
        m_shell->PickNextFile(std::move(path));
    }
    [[nodiscard]] std::optional<MenuSnapshot> OpenMenu() const override;
    [[nodiscard]] std::vector<std::string> TakeMessages() override {
        return m_shell->TakeMessages();
    }
    [[nodiscard]] std::vector<MenuBarSnapshot> MenuBar() const override;
    void SetPaper(bool letter) override { m_shell->SetPaper(letter); }
    [[nodiscard]] std::optional<std::string> CloseQuestion() const override {
        return m_shell->WaitingQuestion();
    }
    void AnswerClose(dk::CloseAnswer answer) override { m_shell->AnswerCloseQuestion(answer); }

  private:
    // The window (the dialog's, or an open modeless one's) with a control of this
    // identifier; the dialog's when none has it.
    [[nodiscard]] dk::Window& WindowWith(int id) const;
    // The dialog that has the keyboard: the one whose control the user acted on last, or
    // the one a command or a key has shown since; the dialog when that one has closed.
    [[nodiscard]] dk::CDialog& Active() const;
    // The dialog of the control with this identifier becomes the active one.
    void Activate(int id);
    // A modeless dialog that an action showed (or brought to the front) becomes active.
    void ActivateShown(std::size_t shownBefore);
    void SetActive(dk::CDialog* next);

    CRPCDlg& m_dlg;
    std::unique_ptr<ScriptShell> m_shell;
    dk::CDialog* m_active = nullptr;
};

} // namespace rpc::drive
