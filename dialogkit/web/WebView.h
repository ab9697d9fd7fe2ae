// The passive web view: one native HTML control per template control (the page's
// own prerendered ones where they match, see Markup.h), kept in step with the
// control model. The model talks to the page through a narrow C interface: the
// markup's signature once, then one text message per change batch; the page
// reports user input back through the exported dk_web_* functions and only
// translates it: the kit decides. Every call either way names the view it is for:
// the dialog's view owns the views of the modeless dialogs it shows, each a panel of
// the page beside (or below) the dialog.
#pragma once

#include "Commands.h"
#include "Dialog.h"
#include "Markup.h"
#include "Menu.h"
#include "Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dk::web {

struct ViewResources {
    // Name a screen reader speaks for control id ("" to use its own text).
    std::function<std::string(int id)> accessibleName;
    // The page's parts (the root's parts; none: the controls in creation order).
    std::vector<PagePart> outline;
    // The signature of the markup the build wrote into the page for the dialog's
    // starting state ("" none): the page's controls that carry it are taken over as
    // they are, without writing the markup again to compare.
    std::string_view prerenderedSignature;
    // One JSON object with the dialog's own state beside its controls (for drivers).
    std::function<std::string()> dialogState;
    // Runs after each user action, e.g. to hand a written file to the page.
    std::function<void()> afterAction;
    // A link into the program: the part of the page's address after "#", at start and
    // whenever it changes; returns "" or the message to show.
    std::function<std::string(std::string_view fragment)> openLink;
};

class WebDialogView : public WindowObserver, public Shell {
  public:
    // A view of a modeless dialog has the view of its owner as owner: a panel of the
    // page of its own, gone when the dialog ends or its owner does.
    WebDialogView(CDialog& dialog, ViewResources resources, WebDialogView* owner = nullptr);
    ~WebDialogView() override;
    WebDialogView(const WebDialogView&) = delete;
    WebDialogView& operator=(const WebDialogView&) = delete;

    void Apply(const ChangeBatch& batch) override;
    void SetClipboardText(std::string_view utf8) override;
    void ShowDialog(CDialog& dialog) override;
    [[nodiscard]] bool HasFiles() const override { return true; }
    void OpenFile(const FileKind& kind,
                  std::function<void(const std::string& bytes)> then) override;
    void SaveFile(const FileKind& kind, const std::string& suggestedName, const std::string& bytes,
                  const std::function<void(const std::string& file)>& saved) override;
    [[nodiscard]] std::string OpenedFile() const override { return m_openedName; }
    // The page has no close box: the browser asks its own question before the page
    // goes (UnsavedWork), and the scripted driver answers the dialog's here.
    void AskBeforeClose(std::string_view question,
                        std::function<void(CloseAnswer)> answered) override;
    [[nodiscard]] const std::string& WaitingQuestion() const { return m_waitingQuestion; }
    void AnswerCloseQuestion(CloseAnswer answer);
    [[nodiscard]] bool UnsavedWork() const {
        return m_dialog.IsOpen() && !m_dialog.CloseQuestion().empty();
    }
    void ShowMessage(std::string_view text) override;
    [[nodiscard]] bool HasLinks() const override { return true; }
    void CopyLink(std::string_view fragment) override;
    void ShowNotice(std::string_view text) override;
    [[nodiscard]] bool CanShareLinks() const override;
    void ShareLink(std::string_view fragment, std::string_view copied) override;
    // The browser's own Print menu: the dialog's print command lays the pages out on
    // the print sheet (the page has it not open the browser's printing again).
    void BrowserPrints();
    [[nodiscard]] bool HasPrinter() const override { return true; }
    // From the browser's language: its region, where US Letter is the usual paper.
    [[nodiscard]] bool PaperIsLetter() const override;
    // The page goes to the page's print-only sheet, then to the browser's printing.
    void PrintDocument(const Document& document) override;

    // What the user did on the page.
    void Click(int id);
    void Pick(int id, int index);
    void Type(int id, std::string_view text);
    // A key with its modifiers (mod::k...), the real focus (kNoId: none of the
    // dialog's controls) and, on an edit, its selection as the page reports it.
    KeyOutcome Key(std::uint32_t virtualKey, unsigned mods, int focus, TextRange selection);
    // The wheel over control id, in 120ths of a notch (positive towards a list's end),
    // with the real focus; true when the dialog took it from the page.
    bool Wheel(int id, int delta, int focus);
    // The real focus left edit id for control `to` of this dialog (kNoId: for none of
    // its controls: the page, another window): the edit's EN_KILLFOCUS, unless the kit
    // has moved the focus away itself.
    void FocusLeft(int id, int to);
    void RunCommand(int id);
    // Tab from the page's own controls before the dialog (the menu button), or Shift+Tab
    // (backward) from those after it (a further window's first control): the focus goes
    // to the dialog's first or last tab stop, whatever stands there on the page.
    void TabIntoDialog(bool backward);
    void Close();
    // The file the user picked or dropped for the pending OpenFile: its name and its
    // first bytes (the page reads one more than a document may have), nullopt when the
    // browser could not read it.
    void FileRead(std::string_view name, std::optional<std::string_view> bytes);
    // Files dropped on the page, by name, one a line: true when the dialog's drop
    // command runs with the first (the dialog decides what a drop opens).
    bool Drop(std::string_view names);
    void PickNextFile(std::optional<std::string> name) override;
    // The page's address fragment (without "#"), at start or changed since.
    void OpenLink(std::string_view fragment);

    // The view of the dialog the page starts with, which owns every other.
    [[nodiscard]] WebDialogView& Top();
    // A call from the page runs between Enter and Leave; when the outermost one
    // leaves, the views of dialogs that ended (or whose owner did) go, with their
    // windows.
    void Enter() { ++m_calls; }
    void Leave();

    // The command table as the page's menu shows it, with what is enabled now.
    [[nodiscard]] std::string CommandsJson() const;
    // The command menu as the page draws it, the kit deciding where its keys go:
    // {"items":[...],"highlighted":N} when opened; {"outcome":...,"highlighted":N,
    // "command":ID} after a key or a click (a chosen command the page runs as a pick).
    std::string MenuOpen(bool atLast);
    std::string MenuKey(std::uint32_t virtualKey, unsigned mods);
    std::string MenuClick(int index);
    void MenuClose();

    // Offers bytes to the user as a downloaded file (of this media type, "" for plain bytes).
    void Download(std::string_view name, std::string_view bytes, std::string_view mediaType = {});

    // The dialog's markup for the model's present state, as JSON {"html":...,"css":...}:
    // what the page puts in place of prerendered markup that does not match.
    [[nodiscard]] std::string MarkupJson() const;

    [[nodiscard]] const ViewResources& Resources() const { return m_resources; }
    // Keeps a text alive until the next call, for returning it to the page.
    const char* Keep(std::string text);

  private:
    // Tells the model where the real focus is; false when it is on none of the dialog's controls.
    bool ReportFocus(int focus);
    void AfterUserAction(int id);
    void SendControls(const ChangeBatch& batch);
    std::string MenuAfter(CommandMenu::Result result);
    // Lets go of the owned views whose dialog or owner ended.
    void ReleaseEnded();

    [[nodiscard]] DialogMarkup Markup() const;

    CDialog& m_dialog;
    ViewResources m_resources;
    WebDialogView* m_owner;
    std::vector<std::unique_ptr<WebDialogView>> m_owned;
    // The element ids of an owned dialog's markup (the dialog's own: "dialog", "dk-").
    std::string m_root;
    std::string m_prefix;
    int m_calls = 0; // calls from the page under way (the top view's count)
    std::string m_kept;
    // The pending OpenFile's answer and its kind of document.
    std::string m_openedName; // the file being opened, while its bytes are applied
    std::string m_waitingQuestion;
    std::function<void(CloseAnswer)> m_waitingAnswer;
    std::function<void(const std::string& bytes)> m_openThen;
    FileKind m_openKind{};
    bool m_dropping = false; // a drop runs its command: OpenFile takes the dropped file
};

// JSON string literal of a UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text);

// Whether a language tag ("en-US", "es_MX", "fr-Latn-CA") names a region that prints
// on US Letter.
[[nodiscard]] bool RegionUsesLetter(std::string_view languageTag);

// The page as the print sheet draws it (JSON, millimetres): each text at its anchor
// point and baseline, so that the browser only places what it is given.
[[nodiscard]] std::string PageJson(const Page& page);

} // namespace dk::web
