#include "WebView.h"

#include "Files.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>

// Implemented by the page (view_imports.js): texts are UTF-8 JSON.
extern "C" {
void dk_web_build(dk::web::WebDialogView* view, const char* json, std::size_t length);
void dk_web_apply(const char* json, std::size_t length);
void dk_web_ended();
void dk_web_download(const char* name, std::size_t nameLength, const char* bytes,
                     std::size_t length, const char* type, std::size_t typeLength);
void dk_web_set_clipboard(const char* text, std::size_t length);
// Asks the page for a file (its input, or the file just dropped) and its first
// maxBytes bytes, which come back through dk_web_file.
void dk_web_open_file(const char* accept, std::size_t acceptLength, std::size_t maxBytes,
                      int dropped);
void dk_web_message(const char* text, std::size_t length);
void dk_web_copy_link(const char* fragment, std::size_t length);
// Writes the browser's preferred language tag (UTF-8, ends with a zero) into buffer.
void dk_web_language(char* buffer, std::size_t size);
// Draws the page (PageJson) on the print sheet and opens the browser's printing.
void dk_web_print(const char* json, std::size_t length);
}

namespace dk::web {

namespace {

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

// ,"key":true, only when it holds: the page reads a missing flag as false.
void AppendFlag(std::string& out, std::string_view key, bool on) {
    if (!on) return;
    out += ",\"";
    out += key;
    out += "\":true";
}

// Liberation Sans (and the fonts that share its metrics) above and below the
// baseline, in ems: a text stands centred in its box as the Qt face centres it.
constexpr double kAscent = 0.905;
constexpr double kDescent = 0.212;
constexpr double kMmPerPoint = 25.4 / 72;

// ,"key":millimetres, to a thousandth (a micrometre is below any printer's dot).
void AppendMm(std::string& out, std::string_view key, double mm) {
    char number[32];
    std::snprintf(number, sizeof number, "%.3f", mm);
    std::string_view text(number);
    while (text.ends_with('0'))
        text.remove_suffix(1);
    if (text.ends_with('.')) text.remove_suffix(1);
    if (text == "-0") text = "0";
    out += ",\"";
    out += key;
    out += "\":";
    out += text;
}

// One array of page items, each object written by item after its opening brace
// (item's first field starts with a comma, which is dropped).
template <typename T, typename F>
void AppendItems(std::string& out, std::string_view key, const std::vector<T>& items, F item) {
    out += ",\"";
    out += key;
    out += "\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string fields;
        item(fields, items[i]);
        if (i > 0) out += ',';
        out += '{';
        out.append(fields, 1);
        out += '}';
    }
    out += ']';
}

} // namespace

bool RegionUsesLetter(std::string_view languageTag) {
    // The region is the first two-letter subtag after the language.
    static constexpr std::string_view kLetterRegions[] = {"US", "CA", "MX", "PH", "CL",
                                                          "CO", "VE", "PR", "GT", "CR"};
    std::size_t start = languageTag.find_first_of("-_");
    while (start != std::string_view::npos) {
        const std::size_t end = languageTag.find_first_of("-_", start + 1);
        const std::string_view part = languageTag.substr(start + 1, end - start - 1);
        if (part.size() == 2) {
            std::string region(part);
            for (char& c : region) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            return std::find(std::begin(kLetterRegions), std::end(kLetterRegions), region) !=
                   std::end(kLetterRegions);
        }
        start = end;
    }
    return false;
}

std::string PageJson(const Page& page) {
    std::string json = "{";
    std::string size;
    AppendMm(size, "w", page.width);
    AppendMm(size, "h", page.height);
    json.append(size, 1);
    AppendItems(json, "boxes", page.boxes, [](std::string& out, const PageBox& box) {
        AppendMm(out, "x", box.x);
        AppendMm(out, "y", box.y);
        AppendMm(out, "w", box.w);
        AppendMm(out, "h", box.h);
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(box.rgb & 0xFFFFFFU));
        out += ",\"c\":\"";
        out += colour;
        out += '"';
    });
    AppendItems(json, "rules", page.rules, [](std::string& out, const PageRule& rule) {
        AppendMm(out, "x1", rule.x1);
        AppendMm(out, "y1", rule.y1);
        AppendMm(out, "x2", rule.x2);
        AppendMm(out, "y2", rule.y2);
        AppendMm(out, "w", rule.width);
    });
    AppendItems(json, "texts", page.texts, [](std::string& out, const PageText& text) {
        const double em = text.points * kMmPerPoint;
        double x = text.x;
        const char* anchor = "start";
        if (text.align == PageAlign::Right) {
            x += text.w;
            anchor = "end";
        } else if (text.align == PageAlign::Center) {
            x += text.w / 2;
            anchor = "middle";
        }
        AppendMm(out, "x", x);
        AppendMm(out, "y", text.y + text.h / 2 + (kAscent - kDescent) / 2 * em);
        AppendMm(out, "s", em);
        out += ",\"a\":\"";
        out += anchor;
        out += '"';
        AppendFlag(out, "b", text.bold);
        out += ",\"t\":";
        AppendJsonString(out, text.text);
    });
    return json + "}";
}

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
    // The page takes over its prerendered controls where they carry this signature, and
    // asks for the markup (MarkupJson) where they do not. The first batch below brings
    // every control into the model's state in either case.
    std::string json = "{\"markup\":";
    AppendJsonString(json, m_resources.prerenderedSignature.empty()
                               ? Markup().signature
                               : std::string(m_resources.prerenderedSignature));
    AppendField(json, "count", static_cast<long long>(window.Controls().size()));
    json += '}';
    dk_web_build(this, json.data(), json.size());

    ChangeBatch everything;
    for (std::size_t i = 0; i < window.Controls().size(); ++i)
        everything.controls.push_back({static_cast<int>(i), ~0U});
    everything.caption = true;
    everything.focus = true;
    SendControls(everything);
    window.SetObserver(this);
    m_dialog.SetShell(this);
}

WebDialogView::~WebDialogView() {
    if (m_dialog.HasWindow()) m_dialog.GetWindow().SetObserver(nullptr);
    m_dialog.SetShell(nullptr);
}

DialogMarkup WebDialogView::Markup() const {
    return DialogMarkupOf(m_dialog.GetWindow(), m_resources.accessibleName, m_resources.outline);
}

std::string WebDialogView::MarkupJson() const {
    const DialogMarkup markup = Markup();
    std::string json = "{\"html\":";
    AppendJsonString(json, markup.html);
    json += ",\"css\":";
    AppendJsonString(json, markup.css);
    return json + "}";
}

void WebDialogView::Apply(const ChangeBatch& batch) {
    SendControls(batch);
}

void WebDialogView::SendControls(const ChangeBatch& batch) {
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
    // The kit moved the focus: the page follows, and an edit shows the kit's selection.
    const int focus = window.Focus();
    if (batch.focus && window.Exists(focus)) {
        AppendField(json, "focus", focus);
        if (window.At(focus).Kind() == ControlKind::Edit) {
            const TextRange range = window.EditSelection(focus);
            json += ",\"range\":[";
            AppendInt(json, range.start);
            json += ',';
            AppendInt(json, range.end);
            json += ']';
        }
    }
    json += '}';
    dk_web_apply(json.data(), json.size());
}

void WebDialogView::SetClipboardText(std::string_view utf8) {
    dk_web_set_clipboard(utf8.data(), utf8.size());
}

bool WebDialogView::HasWindow(int windowId) const {
    const auto& ids = m_resources.windowIds;
    return m_resources.openWindow && std::find(ids.begin(), ids.end(), windowId) != ids.end();
}

void WebDialogView::OpenWindow(int windowId) {
    if (HasWindow(windowId)) m_resources.openWindow(windowId);
}

void WebDialogView::OpenFile(const FileKind& kind,
                             std::function<void(const std::string& bytes)> then) {
    m_openThen = std::move(then);
    m_openKind = kind;
    // The file input's filter: the extension and the media type.
    std::string accept(kind.extension);
    accept += ',';
    accept += kind.mediaType;
    // One byte more than a document may have tells a larger file apart.
    dk_web_open_file(accept.data(), accept.size(), kMaxDocumentBytes + 1, m_dropping ? 1 : 0);
}

void WebDialogView::FileRead(std::string_view name, std::optional<std::string_view> bytes) {
    if (!m_openThen || !m_dialog.IsOpen()) return;
    const auto then = std::move(m_openThen);
    m_openThen = nullptr;
    if (!bytes) {
        ShowMessage(CannotBeOpenedMessage(name, "the browser could not read it"));
    } else if (bytes->size() > kMaxDocumentBytes) {
        ShowMessage(TooLargeMessage(name, m_openKind));
    } else {
        then(std::string(*bytes));
    }
    AfterUserAction(kNoId);
}

bool WebDialogView::Drop(std::string_view name) {
    if (!IsDocumentName(name, m_resources.dropExtension) || !m_dialog.IsOpen() ||
        !m_dialog.IsCommandEnabled(m_resources.dropCommand)) {
        return false;
    }
    m_dropping = true;
    const bool ran = m_dialog.RunCommand(m_resources.dropCommand);
    m_dropping = false;
    AfterUserAction(kNoId);
    return ran;
}

void WebDialogView::SaveFile(const FileKind& kind, const std::string& suggestedName,
                             const std::string& bytes) {
    Download(suggestedName, bytes, kind.mediaType);
}

void WebDialogView::ShowMessage(std::string_view text) {
    dk_web_message(text.data(), text.size());
}

void WebDialogView::CopyLink(std::string_view fragment) {
    dk_web_copy_link(fragment.data(), fragment.size());
}

bool WebDialogView::PaperIsLetter() const {
    char language[64] = {};
    dk_web_language(language, sizeof language);
    return RegionUsesLetter(language);
}

void WebDialogView::PrintPage(const Page& page) {
    const std::string json = PageJson(page);
    dk_web_print(json.data(), json.size());
}

void WebDialogView::OpenLink(std::string_view fragment) {
    if (!m_dialog.IsOpen() || !m_resources.openLink) return;
    const std::string message = m_resources.openLink(fragment);
    if (!message.empty()) ShowMessage(message);
    AfterUserAction(kNoId);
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
    // Text changes in the focused edit: the model learns so first, or it would move
    // the focus there itself and put the caret back at the end.
    ReportFocus(id);
    (void)m_dialog.GetWindow().UserType(id, text);
    AfterUserAction(id);
}

bool WebDialogView::ReportFocus(int focus) {
    Window& window = m_dialog.GetWindow();
    if (focus == kNoId || !window.Exists(focus)) return false;
    window.SetFocus(focus);
    return true;
}

KeyOutcome WebDialogView::Key(std::uint32_t virtualKey, unsigned mods, int focus,
                              TextRange selection) {
    // A closed dialog leaves the page's keys to the browser.
    if (!m_dialog.IsOpen()) return KeyOutcome::Native;
    // The model learns where the real focus is (a mouse click may have moved it) and
    // what an edit has selected.
    if (ReportFocus(focus)) m_dialog.GetWindow().SetEditSelection(focus, selection);
    const KeyOutcome outcome = m_dialog.KeyDown(virtualKey, mods);
    AfterUserAction(kNoId);
    return outcome;
}

bool WebDialogView::Wheel(int id, int delta, int focus) {
    if (!m_dialog.IsOpen()) return false;
    ReportFocus(focus);
    const Window::WheelOutcome outcome = m_dialog.GetWindow().UserWheelDelta(id, delta);
    if (outcome.taken && outcome.notches != 0) AfterUserAction(id);
    return outcome.taken;
}

void WebDialogView::RunCommand(int id) {
    if (!m_dialog.IsOpen()) return;
    (void)m_dialog.RunCommand(id);
    AfterUserAction(kNoId);
}

void WebDialogView::TabIntoDialog(bool backward) {
    if (!m_dialog.IsOpen()) return;
    // The focus is outside the dialog: Tab takes the first stop (Shift+Tab the last), as
    // into a new window.
    Window& window = m_dialog.GetWindow();
    window.SetFocus(kNoId);
    (void)window.UserKey(backward ? Key::BackTab : Key::Tab);
    AfterUserAction(kNoId);
}

void WebDialogView::Close() {
    if (!m_dialog.IsOpen()) return;
    m_dialog.UserClose();
    AfterUserAction(kNoId);
}

std::string WebDialogView::CommandsJson() const {
    std::string json = "[";
    for (const Command& command : m_dialog.Commands().All()) {
        // What this face does not offer stays out of its menu.
        if (!m_dialog.IsCommandOffered(command.id)) continue;
        if (json.size() > 1) json += ',';
        json += "{\"id\":";
        AppendInt(json, command.id);
        json += ",\"label\":";
        AppendJsonString(json, command.label);
        json += ",\"shortcut\":";
        AppendJsonString(json,
                         command.shortcuts.empty() ? "" : ShortcutText(command.shortcuts.front()));
        json +=
            m_dialog.IsCommandEnabled(command.id) ? ",\"enabled\":true}" : ",\"enabled\":false}";
    }
    return json + "]";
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

void WebDialogView::Download(std::string_view name, std::string_view bytes,
                             std::string_view mediaType) {
    dk_web_download(name.data(), name.size(), bytes.data(), bytes.size(), mediaType.data(),
                    mediaType.size());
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
// A key with the modifiers held, the focused control (-1: none of the dialog's) and an
// edit's selection. Returns 0 when the page swallows the key, 1 when the focused
// control's own handling takes it, 2 when the page opens its command menu.
EMSCRIPTEN_KEEPALIVE int dk_web_key(dk::web::WebDialogView* view, int virtualKey, int shift,
                                    int ctrl, int alt, int focus, int selectionStart,
                                    int selectionEnd) {
    const unsigned mods = (shift != 0 ? dk::mod::kShift : 0U) | (ctrl != 0 ? dk::mod::kCtrl : 0U) |
                          (alt != 0 ? dk::mod::kAlt : 0U);
    switch (view->Key(static_cast<std::uint32_t>(virtualKey), mods, focus,
                      {selectionStart, selectionEnd})) {
    case dk::KeyOutcome::Handled:
        return 0;
    case dk::KeyOutcome::Native:
        return 1;
    case dk::KeyOutcome::ShowMenu:
        return 2;
    }
    return 1;
}
EMSCRIPTEN_KEEPALIVE int dk_web_wheel(dk::web::WebDialogView* view, int id, int delta, int focus) {
    return view->Wheel(id, delta, focus) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void dk_web_command(dk::web::WebDialogView* view, int id) {
    view->RunCommand(id);
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_commands(dk::web::WebDialogView* view) {
    return view->Keep(view->CommandsJson());
}
EMSCRIPTEN_KEEPALIVE void dk_web_tab_into(dk::web::WebDialogView* view, int backward) {
    view->TabIntoDialog(backward != 0);
}
EMSCRIPTEN_KEEPALIVE void dk_web_close(dk::web::WebDialogView* view) {
    view->Close();
}
// The file picked or dropped: its name and first bytes, or read == 0 when the
// browser could not read it.
EMSCRIPTEN_KEEPALIVE void dk_web_file(dk::web::WebDialogView* view, const char* name,
                                      std::size_t nameLength, int read, const char* bytes,
                                      std::size_t length) {
    std::optional<std::string_view> content;
    if (read != 0) content = std::string_view(bytes, length);
    view->FileRead(std::string_view(name, nameLength), content);
}
// Returns 1 when the page should hand the dropped file over.
EMSCRIPTEN_KEEPALIVE int dk_web_drop(dk::web::WebDialogView* view, const char* name,
                                     std::size_t length) {
    return view->Drop(std::string_view(name, length)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void dk_web_open_link(dk::web::WebDialogView* view, const char* fragment,
                                           std::size_t length) {
    view->OpenLink(std::string_view(fragment, length));
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_markup(dk::web::WebDialogView* view) {
    return view->Keep(view->MarkupJson());
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_dialog_state(dk::web::WebDialogView* view) {
    const auto& state = view->Resources().dialogState;
    return view->Keep(state ? state() : std::string("{}"));
}
}
