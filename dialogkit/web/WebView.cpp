#include "WebView.h"

#include <emscripten/emscripten.h>

#include <cstdio>

// Implemented by the page (view_imports.js): texts are UTF-8 JSON.
extern "C" {
void dk_web_build(dk::web::WebDialogView* view, const char* json, std::size_t length);
void dk_web_apply(const char* json, std::size_t length);
void dk_web_ended();
void dk_web_download(const char* name, std::size_t nameLength, const char* bytes,
                     std::size_t length);
}

namespace dk::web {

namespace {

int KindCode(ControlKind kind) {
    return static_cast<int>(kind);
}

void AppendInt(std::string& out, long long value) {
    out += std::to_string(value);
}

// ,"key":value
void AppendField(std::string& out, std::string_view key, long long value) {
    out += ",\"";
    out += key;
    out += "\":";
    AppendInt(out, value);
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

WebDialogView::WebDialogView(CDialog& dialog, ViewResources resources)
    : m_dialog(dialog), m_resources(std::move(resources)) {
    Window& window = m_dialog.GetWindow();
    const DialogTemplate& tmpl = window.Template();
    // The template once: the page creates every control from it in creation order.
    std::string json = "{\"w\":";
    AppendInt(json, tmpl.w);
    AppendField(json, "h", tmpl.h);
    json += ",\"font\":";
    AppendJsonString(json, tmpl.fontFace);
    AppendField(json, "points", tmpl.fontPoints);
    json += ",\"controls\":[";
    const auto& controls = window.Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& t = *controls[i].tmpl;
        if (i > 0) json += ',';
        json += "{\"id\":";
        AppendInt(json, t.id);
        AppendField(json, "kind", KindCode(t.kind));
        AppendField(json, "x", t.x);
        AppendField(json, "y", t.y);
        AppendField(json, "w", t.w);
        AppendField(json, "h", t.h);
        AppendField(json, "style", t.styles);
        if (t.id != kNoId && m_resources.accessibleName) {
            json += ",\"name\":";
            AppendJsonString(json, m_resources.accessibleName(t.id));
        }
        if (t.kind == ControlKind::RadioButton) {
            // The page names a radio group after its first button.
            const std::vector<int> group = window.RadioGroupOf(t.id);
            AppendField(json, "group", group.empty() ? t.id : group.front());
        }
        json += '}';
    }
    json += "]}";
    dk_web_build(this, json.data(), json.size());

    ChangeBatch everything;
    for (std::size_t i = 0; i < controls.size(); ++i)
        everything.controls.push_back({static_cast<int>(i), ~0U});
    everything.caption = true;
    SendControls(everything, window.Focus());
    window.SetObserver(this);
}

WebDialogView::~WebDialogView() {
    if (m_dialog.HasWindow()) m_dialog.GetWindow().SetObserver(nullptr);
}

void WebDialogView::Apply(const ChangeBatch& batch) {
    SendControls(batch);
}

void WebDialogView::SendControls(const ChangeBatch& batch, int focus) {
    // One message per batch: for each changed control, the final state of what changed.
    const Window& window = m_dialog.GetWindow();
    const auto& controls = window.Controls();
    std::string json = "{\"controls\":[";
    bool first = true;
    for (const auto& entry : batch.controls) {
        const ControlState& c = controls[static_cast<std::size_t>(entry.index)];
        if (!first) json += ',';
        first = false;
        json += "{\"i\":";
        AppendInt(json, entry.index);
        if ((entry.what & change::kVisible) != 0) json += c.visible ? ",\"v\":1" : ",\"v\":0";
        if ((entry.what & change::kEnabled) != 0) json += c.enabled ? ",\"e\":1" : ",\"e\":0";
        if ((entry.what & change::kCheck) != 0) {
            AppendField(json, "c", c.check);
        }
        if (c.Kind() == ControlKind::ComboBox) {
            if ((entry.what & change::kItems) != 0) {
                json += ",\"items\":[";
                for (std::size_t k = 0; k < c.items.size(); ++k) {
                    if (k > 0) json += ',';
                    AppendJsonString(json, c.items[k]);
                }
                json += ']';
            }
            if ((entry.what & (change::kItems | change::kSel)) != 0) {
                AppendField(json, "s", c.sel);
            }
        } else if ((entry.what & change::kText) != 0) {
            json += ",\"t\":";
            AppendJsonString(json, c.text);
        }
        json += '}';
    }
    json += ']';
    if (batch.caption) {
        json += ",\"caption\":";
        AppendJsonString(json, window.Caption());
    }
    if (focus != kNoId) {
        AppendField(json, "focus", focus);
    }
    json += '}';
    dk_web_apply(json.data(), json.size());
}

void WebDialogView::Click(int id) {
    if (!m_dialog.IsOpen()) return;
    (void)m_dialog.GetWindow().UserClick(id);
    AfterUserAction(id);
}

void WebDialogView::Pick(int id, int index) {
    if (!m_dialog.IsOpen()) return;
    (void)m_dialog.GetWindow().UserPick(id, index);
    AfterUserAction(id);
}

void WebDialogView::Type(int id, std::string_view text) {
    if (!m_dialog.IsOpen()) return;
    (void)m_dialog.GetWindow().UserType(id, text);
    AfterUserAction(id);
}

bool WebDialogView::Key(std::uintptr_t virtualKey, bool shift, int focus) {
    if (!m_dialog.IsOpen()) return true;
    Window& window = m_dialog.GetWindow();
    // The model learns where the real focus is: a mouse click may have moved it.
    if (focus != kNoId && window.Exists(focus)) window.SetFocus(focus);
    const bool taken = m_dialog.UserKey(virtualKey, shift);
    // The page's focus follows the model's (Tab, an arrow among radios).
    if (taken && m_dialog.IsOpen() && window.Focus() != kNoId) SendControls({}, window.Focus());
    AfterUserAction(kNoId);
    return taken;
}

void WebDialogView::Close() {
    if (!m_dialog.IsOpen()) return;
    m_dialog.UserClose();
    AfterUserAction(kNoId);
}

void WebDialogView::AfterUserAction(int id) {
    // The control the user touched may differ from the model where the model did not
    // change (a click on a checked radio button): bring it back to the model's state.
    if (m_dialog.HasWindow() && id != kNoId) {
        const int index = m_dialog.GetWindow().IndexOf(id);
        if (index >= 0) {
            ChangeBatch touched;
            touched.controls.push_back({index, change::kUserChangeable});
            SendControls(touched);
        }
    }
    if (m_resources.afterAction) m_resources.afterAction();
    if (!m_dialog.IsOpen()) dk_web_ended();
}

void WebDialogView::Download(std::string_view name, std::string_view bytes) {
    dk_web_download(name.data(), name.size(), bytes.data(), bytes.size());
}

const char* WebDialogView::Keep(std::string text) {
    m_kept = std::move(text);
    return m_kept.c_str();
}

} // namespace dk::web

// What the page calls when the user acts. The view is the handle the page got in dk_web_build.
extern "C" {
EMSCRIPTEN_KEEPALIVE void dk_web_click(dk::web::WebDialogView* view, int id) {
    view->Click(id);
}
EMSCRIPTEN_KEEPALIVE void dk_web_pick(dk::web::WebDialogView* view, int id, int index) {
    view->Pick(id, index);
}
EMSCRIPTEN_KEEPALIVE void dk_web_type(dk::web::WebDialogView* view, int id, const char* text,
                                      std::size_t length) {
    view->Type(id, std::string_view(text, length));
}
EMSCRIPTEN_KEEPALIVE int dk_web_key(dk::web::WebDialogView* view, int virtualKey, int shift,
                                    int focus) {
    return view->Key(static_cast<std::uintptr_t>(virtualKey), shift != 0, focus) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void dk_web_close(dk::web::WebDialogView* view) {
    view->Close();
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_dialog_state(dk::web::WebDialogView* view) {
    const auto& state = view->Resources().dialogState;
    return view->Keep(state ? state() : std::string("{}"));
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_clipboard(dk::web::WebDialogView* view) {
    const auto& text = view->Resources().clipboardText;
    return view->Keep(text ? text() : std::string());
}
}
