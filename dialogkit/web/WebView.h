// The passive web view: the page's JavaScript builds one native HTML control
// per template control and keeps it in step with the control model. The model
// talks to the page through a narrow C interface: the template once, then one
// text message per change batch; the page reports user input back through the
// exported dk_web_* functions.
#pragma once

#include "Dialog.h"
#include "Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dk::web {

struct ViewResources {
    // Name a screen reader speaks for control id ("" to use its own text).
    std::function<std::string(int id)> accessibleName;
    // One JSON object with the dialog's own state beside its controls (for drivers).
    std::function<std::string()> dialogState;
    // Text the page's copy command puts on the clipboard ("" when there is none).
    std::function<std::string()> clipboardText;
    // Runs after each user action, e.g. to hand a written file to the page.
    std::function<void()> afterAction;
};

class WebDialogView : public WindowObserver {
  public:
    WebDialogView(CDialog& dialog, ViewResources resources);
    ~WebDialogView() override;
    WebDialogView(const WebDialogView&) = delete;
    WebDialogView& operator=(const WebDialogView&) = delete;

    void Apply(const ChangeBatch& batch) override;

    // What the user did on the page.
    void Click(int id);
    void Pick(int id, int index);
    void Type(int id, std::string_view text);
    // A key pressed with the focus on control focus (kNoId: none of the dialog's).
    // Returns whether the dialog took it; if not, the focused control's own handling
    // applies (an edit's caret and typed blanks).
    bool Key(std::uintptr_t virtualKey, bool shift, int focus);
    void Close();

    // Offers bytes to the user as a downloaded file.
    void Download(std::string_view name, std::string_view bytes);

    [[nodiscard]] const ViewResources& Resources() const { return m_resources; }
    // Keeps a text alive until the next call, for returning it to the page.
    const char* Keep(std::string text);

  private:
    void AfterUserAction(int id);
    // focus: the control the page should focus, or kNoId to leave the focus alone.
    void SendControls(const ChangeBatch& batch, int focus = kNoId);

    CDialog& m_dialog;
    ViewResources m_resources;
    std::string m_kept;
};

// JSON string literal of a UTF-8 text.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace dk::web
