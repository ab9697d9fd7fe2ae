// Documents on disk, the same on every desktop: only regular files are read, whole up
// to a document's size; a save writes a new, uniquely named file beside the old one
// and renames it over it, so a failed save never leaves half a document. A save writes
// through a symbolic link to its file, keeps the permissions, group and extended
// attributes (an access control list) of the file it replaces, rewrites a file with
// further (hard) links where it is (putting the old bytes back when the new ones cannot
// all be written), and refuses a read-only file, one the user may not write and anything
// but a regular file. Paths are UTF-8. The views pick the path with the
// platform's file dialogs; these do the reading and writing.
#pragma once

#include "Commands.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dk {

// A document is small; anything larger is not one.
inline constexpr std::size_t kMaxDocumentBytes = 1U << 20;

// What the user is told about a file (named as path) larger than a document: "not a
// plan file", the kind's name with a small first letter translated under the context
// "file kind" (the program marks it for translation).
[[nodiscard]] std::string TooLargeMessage(std::string_view path, const FileKind& kind);
// "PATH: cannot be opened (REASON)" in the user's language, the path shown safely; the
// reason is given translated.
[[nodiscard]] std::string CannotBeOpenedMessage(std::string_view path, std::string_view reason);

// Whether a file dropped on a window (named by its path or its name alone) is a document
// with this extension (".rpcplan"): its name ends with it, in any letter case, after at
// least one character of its own. One rule for every view.
[[nodiscard]] bool IsDocumentName(std::string_view path, std::string_view extension);

// The file's bytes, or nullopt with error set to what the user is told, which says why
// ("no such file", "permission denied", "not a regular file", ...).
[[nodiscard]] std::optional<std::string> ReadDocument(const std::string& path, const FileKind& kind,
                                                      std::string& error);
// What a save does where the path names a symbolic link.
enum class AtLink : std::uint8_t {
    WriteThrough, // a document the user picked: the file the link names is written
    Replace,      // a file of a fixed name (the report): the link itself is replaced
};

// "" when written, else what the user is told (and the file at path is as it was).
[[nodiscard]] std::string WriteDocument(const std::string& path, const std::string& bytes,
                                        AtLink atLink = AtLink::WriteThrough);

// The documents of a desktop face: the platform's file dialog picks the path, the kit
// reads and writes the file, and what went wrong is shown as a message.
class DesktopShell : public Shell {
  public:
    [[nodiscard]] bool HasFiles() const override { return true; }
    void OpenFile(const FileKind& kind,
                  std::function<void(const std::string& bytes)> then) override;
    void SaveFile(const FileKind& kind, const std::string& suggestedName, const std::string& bytes,
                  const std::function<void(const std::string& file)>& saved) override;
    void SaveFileAgain(const FileKind& kind, const std::string& file, const std::string& bytes,
                       const std::function<void(const std::string& file)>& saved) override;
    [[nodiscard]] std::string OpenedFile() const override { return m_openedFile; }
    // The close question: the platform's message box, or, once questions wait for a
    // script (DeferCloseQuestions), kept until AnswerCloseQuestion answers it.
    void AskBeforeClose(std::string_view question,
                        std::function<void(CloseAnswer)> answered) override;
    void DeferCloseQuestions() { m_deferQuestions = true; }
    // The question waiting for its answer; nullopt when none waits.
    [[nodiscard]] std::optional<std::string> WaitingQuestion() const {
        if (!m_waitingAnswer) return std::nullopt;
        return m_waitingQuestion;
    }
    // Answers the waiting question; false when none waits.
    bool AnswerCloseQuestion(CloseAnswer answer);
    // The next file dialog answers with this path, as if the user had picked it (a file
    // dropped on the window, a file named on the command line, the scripted driver);
    // nullopt: the next one asks the user again.
    void PickNextFile(std::optional<std::string> path) override { m_pickedFile = std::move(path); }
    void SetNextFile(std::optional<std::string> path) { PickNextFile(std::move(path)); }

  protected:
    // The platform's file dialog; nullopt when the user cancels.
    virtual std::optional<std::string> AskForPath(bool save, const FileKind& kind,
                                                  const std::string& suggestedName) = 0;
    // The platform's message box with Save, Don't save and Cancel.
    virtual CloseAnswer AskUserBeforeClose(std::string_view /*question*/) {
        return CloseAnswer::Cancel;
    }
    // The view shows what an answer given later did (the window closed).
    virtual void AfterCloseAnswer() {}

  private:
    std::optional<std::string> PickFile(bool save, const FileKind& kind,
                                        const std::string& suggestedName);
    void Write(const std::string& path, const std::string& bytes,
               const std::function<void(const std::string& file)>& saved);
    std::optional<std::string> m_pickedFile;
    std::string m_openedFile;
    bool m_deferQuestions = false;
    std::string m_waitingQuestion;
    std::function<void(CloseAnswer)> m_waitingAnswer;
};

} // namespace dk
