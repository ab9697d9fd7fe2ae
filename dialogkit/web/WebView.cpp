#include "WebView.h"

#include "Files.h"
#include "Language.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

// Implemented by the page (view_imports.js): texts are UTF-8 JSON. The first argument
// is the view the call is for, the handle the page knows it by.
using dk::web::WebDialogView;
extern "C" {
// A new view: of the page's dialog (owner null) or of a modeless dialog its owner shows.
void dk_web_build(WebDialogView* view, WebDialogView* owner, const char* json, std::size_t length);
void dk_web_apply(WebDialogView* view, const char* json, std::size_t length);
void dk_web_ended(WebDialogView* view);
// An owned dialog's panel shown, or brought forward, with the focus on control focus.
void dk_web_show(WebDialogView* view, int focus);
// The view is gone: the page lets go of its elements.
void dk_web_dropped(WebDialogView* view);
void dk_web_download(WebDialogView* view, const char* name, std::size_t nameLength,
                     const char* bytes, std::size_t length, const char* type,
                     std::size_t typeLength);
void dk_web_set_clipboard(WebDialogView* view, const char* text, std::size_t length);
// Asks the page for a file (its input, or the file just dropped) and its first
// maxBytes bytes, which come back through dk_web_file.
void dk_web_open_file(WebDialogView* view, const char* accept, std::size_t acceptLength,
                      std::size_t maxBytes, int dropped);
void dk_web_message(WebDialogView* view, const char* text, std::size_t length);
void dk_web_copy_link(WebDialogView* view, const char* fragment, std::size_t length);
void dk_web_notice(WebDialogView* view, const char* text, std::size_t length);
// Whether the browser has a share sheet and the page is on a touch screen.
int dk_web_can_share(const WebDialogView* view);
void dk_web_share(WebDialogView* view, const char* fragment, std::size_t length, const char* copied,
                  std::size_t copiedLength);
// Writes the browser's preferred language tag (UTF-8, ends with a zero) into buffer.
void dk_web_language(const WebDialogView* view, char* buffer, std::size_t size);
// Draws the pages ({"title", "pages": [PageJson...]}) on the print sheet and opens
// the browser's printing.
void dk_web_print(WebDialogView* view, const char* json, std::size_t length);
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

// ,"key":number, shortest form (the page's numbers, locale-free).
void AppendNumber(std::string& out, std::string_view key, double value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", value);
    out += ",\"";
    out += key;
    out += "\":";
    out += number;
}

// A list view's columns and rows: {"cols":[{"h","w" (px),"a","bar"}],"rows":[{"c":
// cells,"st" (strong),"b":{"v","m" (the meter's value and maximum),"k" (the mark's
// share),"c" (colour)}}]}, a row's bar only where a column draws it.
void AppendList(std::string& out, const ControlState& c) {
    bool bars = false;
    out += ",\"cols\":[";
    for (std::size_t k = 0; k < c.columns.size(); ++k) {
        const ListColumn& column = c.columns[k];
        if (k > 0) out += ',';
        out += "{\"h\":";
        AppendJsonString(out, column.heading);
        AppendField(out, "w", PixelsX(column.width));
        out += column.align == Align::Right    ? ",\"a\":\"r\""
               : column.align == Align::Center ? ",\"a\":\"c\""
                                               : ",\"a\":\"l\"";
        AppendFlag(out, "bar", column.bar);
        out += '}';
        bars = bars || column.bar;
    }
    out += "],\"rows\":[";
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        const ListRow& row = c.rows[r];
        if (r > 0) out += ',';
        out += "{\"c\":[";
        for (std::size_t k = 0; k < row.cells.size(); ++k) {
            if (k > 0) out += ',';
            AppendJsonString(out, row.cells[k]);
        }
        out += ']';
        AppendFlag(out, "st", row.strong);
        if (bars) {
            // A scale of nothing draws the bar's share of a whole.
            const ListBar& bar = row.bar;
            const bool scaled = bar.scale > 0.0;
            std::string fields;
            AppendNumber(fields, "v", scaled ? bar.value : bar.Share());
            AppendNumber(fields, "m", scaled ? bar.scale : 1.0);
            AppendNumber(fields, "k", bar.MarkShare());
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%06x",
                          static_cast<unsigned>(bar.Rgb() & 0xFFFFFFU));
            fields += ",\"c\":\"";
            fields += colour;
            fields += '"';
            out += ",\"b\":{";
            out.append(fields, 1);
            out += '}';
        }
        out += '}';
    }
    out += ']';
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

WebDialogView::WebDialogView(CDialog& dialog, ViewResources resources, WebDialogView* owner)
    : m_dialog(dialog), m_resources(std::move(resources)), m_owner(owner) {
    Window& window = m_dialog.GetWindow();
    if (m_owner != nullptr) {
        // A dialog beside another: its elements are named after its template.
        m_root = "dk" + std::to_string(m_dialog.Template().id);
        m_prefix = m_root + '-';
    }
    // The page takes over its prerendered controls where they carry this signature, and
    // asks for the markup (MarkupJson) where they do not. The first batch below brings
    // every control into the model's state in either case.
    std::string json = "{\"markup\":";
    AppendJsonString(json, m_resources.prerenderedSignature.empty()
                               ? Markup().signature
                               : std::string(m_resources.prerenderedSignature));
    AppendField(json, "count", static_cast<long long>(window.Controls().size()));
    if (m_owner != nullptr) {
        // The panel's dialog element, and whether its title bar has a close box.
        json += ",\"root\":";
        AppendJsonString(json, m_root);
        AppendFlag(json, "closeBox", (m_dialog.Template().frameStyles & frame::kSysMenu) != 0);
    }
    json += '}';
    dk_web_build(this, m_owner, json.data(), json.size());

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
    m_owned.clear();
    if (m_dialog.HasWindow()) m_dialog.GetWindow().SetObserver(nullptr);
    if (&m_dialog.GetShell() == this) m_dialog.SetShell(nullptr);
    if (m_owner != nullptr) dk_web_dropped(this);
}

DialogMarkup WebDialogView::Markup() const {
    MarkupScope scope;
    if (m_owner != nullptr) scope = {m_root, m_prefix};
    return DialogMarkupOf(m_dialog.GetWindow(), m_resources.accessibleName, m_resources.outline,
                          scope);
}

WebDialogView& WebDialogView::Top() {
    WebDialogView* top = this;
    while (top->m_owner != nullptr)
        top = top->m_owner;
    return *top;
}

void WebDialogView::Leave() {
    if (--m_calls == 0) ReleaseEnded();
}

void WebDialogView::ReleaseEnded() {
    const bool open = m_dialog.IsOpen();
    for (auto owned = m_owned.begin(); owned != m_owned.end();) {
        (*owned)->ReleaseEnded();
        CDialog& dialog = (*owned)->m_dialog;
        if (open && dialog.IsOpen()) {
            ++owned;
            continue;
        }
        // A modeless dialog closes with its owner; its view goes first, then its window.
        owned = m_owned.erase(owned);
        if (dialog.HasWindow()) dialog.DestroyWindow();
    }
}

void WebDialogView::ShowDialog(CDialog& dialog) {
    if (!m_dialog.IsOpen() || !dialog.IsOpen()) return;
    const auto shown = std::find_if(m_owned.begin(), m_owned.end(), [&dialog](const auto& view) {
        return &view->m_dialog == &dialog;
    });
    WebDialogView* view = shown != m_owned.end() ? shown->get() : nullptr;
    if (view == nullptr) {
        // The owner's names for screen readers and its work after each action; the
        // page's outline, links and drops are the page's dialog's alone.
        ViewResources resources;
        resources.accessibleName = m_resources.accessibleName;
        resources.afterAction = m_resources.afterAction;
        m_owned.push_back(std::make_unique<WebDialogView>(dialog, std::move(resources), this));
        view = m_owned.back().get();
    }
    dk_web_show(view, dialog.GetWindow().Focus());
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
        if ((entry.what & change::kDimmed) != 0) {
            // What a screen reader says of a control drawn as out of date, "" for none.
            json += ",\"d\":";
            AppendJsonString(json, c.dimmed ? std::string(Tr("out of date")) : std::string());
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
        } else if (c.Kind() == ControlKind::ListView) {
            if ((entry.what & change::kRows) != 0) AppendList(json, c);
            if ((entry.what & (change::kRows | change::kSel)) != 0) {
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
    dk_web_apply(this, json.data(), json.size());
}

void WebDialogView::SetClipboardText(std::string_view utf8) {
    dk_web_set_clipboard(this, utf8.data(), utf8.size());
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
    dk_web_open_file(this, accept.data(), accept.size(), kMaxDocumentBytes + 1, m_dropping ? 1 : 0);
}

void WebDialogView::FileRead(std::string_view name, std::optional<std::string_view> bytes) {
    if (!m_openThen || !m_dialog.IsOpen()) return;
    const auto then = std::move(m_openThen);
    m_openThen = nullptr;
    if (!bytes) {
        ShowMessage(
            CannotBeOpenedMessage(name, TrC("file error", "the browser could not read it")));
    } else if (bytes->size() > kMaxDocumentBytes) {
        ShowMessage(TooLargeMessage(name, m_openKind));
    } else {
        m_openedName = name;
        then(std::string(*bytes));
        m_openedName.clear();
    }
    AfterUserAction(kNoId);
}

bool WebDialogView::Drop(std::string_view names) {
    std::vector<std::string> dropped;
    for (std::size_t from = 0;;) {
        const std::size_t end = names.find('\n', from);
        dropped.emplace_back(names.substr(from, end - from));
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    const bool ran = m_dialog.IsOpen() && m_dialog.UserDrop(dropped);
    AfterUserAction(kNoId);
    return ran;
}

void WebDialogView::PickNextFile(std::optional<std::string> name) {
    // The file the page holds from the drop is the one the next OpenFile reads.
    m_dropping = name.has_value();
}

void WebDialogView::SaveFile(const FileKind& kind, const std::string& suggestedName,
                             const std::string& bytes,
                             const std::function<void(const std::string& file)>& saved) {
    Download(suggestedName, bytes, kind.mediaType);
    if (saved) saved(suggestedName);
}

void WebDialogView::AskBeforeClose(std::string_view question,
                                   std::function<void(CloseAnswer)> answered) {
    m_waitingQuestion = question;
    m_waitingAnswer = std::move(answered);
}

void WebDialogView::AnswerCloseQuestion(CloseAnswer answer) {
    if (!m_waitingAnswer) return;
    auto answered = std::exchange(m_waitingAnswer, {});
    m_waitingQuestion.clear();
    answered(answer);
    AfterUserAction(kNoId);
}

void WebDialogView::ShowMessage(std::string_view text) {
    dk_web_message(this, text.data(), text.size());
}

void WebDialogView::CopyLink(std::string_view fragment) {
    dk_web_copy_link(this, fragment.data(), fragment.size());
}

void WebDialogView::ShowNotice(std::string_view text) {
    dk_web_notice(this, text.data(), text.size());
}

bool WebDialogView::CanShareLinks() const {
    return dk_web_can_share(this) != 0;
}

void WebDialogView::ShareLink(std::string_view fragment, std::string_view copied) {
    dk_web_share(this, fragment.data(), fragment.size(), copied.data(), copied.size());
}

void WebDialogView::BrowserPrints() {
    CDialog& host = m_dialog.CommandHost();
    if (host.PrintCommand() != 0) host.RunCommand(host.PrintCommand());
}

bool WebDialogView::PaperIsLetter() const {
    char language[64] = {};
    dk_web_language(this, language, sizeof language);
    return RegionUsesLetter(language);
}

void WebDialogView::PrintDocument(const Document& document) {
    std::string json = "{\"title\":";
    AppendJsonString(json, document.title);
    json += ",\"pages\":[";
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) json += ',';
        json += PageJson(document.pages[i]);
    }
    json += "]}";
    dk_web_print(this, json.data(), json.size());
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

void WebDialogView::FocusLeft(int id, int to) {
    if (m_dialog.UserFocusLeft(id, to)) AfterUserAction(id);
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
    (void)m_dialog.CommandHost().RunCommand(id);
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

namespace {
// The menu's items as the page draws them: [{"id","label","shortcut","enabled"}, ...].
void AppendMenuItems(std::string& json, const std::vector<CommandMenu::Item>& items) {
    json += '[';
    bool first = true;
    for (const CommandMenu::Item& item : items) {
        if (!first) json += ',';
        first = false;
        json += "{\"id\":";
        AppendInt(json, item.id);
        json += ",\"label\":";
        AppendJsonString(json, item.label);
        json += ",\"shortcut\":";
        AppendJsonString(json, item.shortcut);
        json += item.enabled ? ",\"enabled\":true" : ",\"enabled\":false";
        json += ",\"group\":";
        AppendJsonString(json, item.group);
        json += '}';
    }
    json += ']';
}
} // namespace

std::string WebDialogView::CommandsJson() const {
    // What the menu would list now (a dialog without commands of its own offers its
    // owner's; what this face does not offer stays out).
    CommandMenu menu;
    menu.Open(m_dialog);
    std::string json;
    AppendMenuItems(json, menu.Items());
    return json;
}

std::string WebDialogView::MenuOpen(bool atLast) {
    m_dialog.OpenMenu(atLast ? CommandMenu::Start::Last : CommandMenu::Start::First);
    std::string json = "{\"items\":";
    AppendMenuItems(json, m_dialog.Menu().Items());
    json += ",\"highlighted\":";
    AppendInt(json, m_dialog.Menu().Highlighted());
    return json + "}";
}

std::string WebDialogView::MenuAfter(CommandMenu::Result result) {
    std::string json = "{\"outcome\":";
    switch (result.outcome) {
    case CommandMenu::Outcome::Ignored:
        json += "\"ignored\"";
        break;
    case CommandMenu::Outcome::Moved:
        json += "\"moved\"";
        break;
    case CommandMenu::Outcome::Closed:
        json += "\"closed\"";
        break;
    case CommandMenu::Outcome::Chosen:
        json += "\"chosen\"";
        break;
    }
    json += ",\"highlighted\":";
    AppendInt(json, m_dialog.Menu().Highlighted());
    json += ",\"command\":";
    AppendInt(json, result.command);
    return json + "}";
}

std::string WebDialogView::MenuKey(std::uint32_t virtualKey, unsigned mods) {
    return MenuAfter(m_dialog.MenuKey(virtualKey, mods));
}

std::string WebDialogView::MenuClick(int index) {
    return MenuAfter(m_dialog.MenuClick(index));
}

void WebDialogView::MenuClose() {
    m_dialog.CloseMenu();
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
    if (!m_dialog.IsOpen()) dk_web_ended(this);
}

void WebDialogView::Download(std::string_view name, std::string_view bytes,
                             std::string_view mediaType) {
    dk_web_download(this, name.data(), name.size(), bytes.data(), bytes.size(), mediaType.data(),
                    mediaType.size());
}

const char* WebDialogView::Keep(std::string text) {
    m_kept = std::move(text);
    return m_kept.c_str();
}

} // namespace dk::web

// What the page calls when the user acts. The view is the handle the page got in
// dk_web_build; each call is bracketed, so that views of dialogs that ended go once
// it is over.
namespace {
class PageCall {
  public:
    explicit PageCall(WebDialogView* view) : m_top(view->Top()) { m_top.Enter(); }
    ~PageCall() { m_top.Leave(); }
    PageCall(const PageCall&) = delete;
    PageCall& operator=(const PageCall&) = delete;

  private:
    WebDialogView& m_top;
};
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void dk_web_click(WebDialogView* view, int id) {
    const PageCall call(view);
    view->Click(id);
}
EMSCRIPTEN_KEEPALIVE void dk_web_pick(WebDialogView* view, int id, int index) {
    const PageCall call(view);
    view->Pick(id, index);
}
EMSCRIPTEN_KEEPALIVE void dk_web_type(WebDialogView* view, int id, const char* text,
                                      std::size_t length) {
    const PageCall call(view);
    view->Type(id, std::string_view(text, length));
}
// A key with the modifiers held, the focused control (-1: none of the dialog's) and an
// edit's selection. Returns 0 when the page swallows the key, 1 when the focused
// control's own handling takes it, 2 when the page opens its command menu.
EMSCRIPTEN_KEEPALIVE int dk_web_key(WebDialogView* view, int virtualKey, int shift, int ctrl,
                                    int alt, int focus, int selectionStart, int selectionEnd) {
    const PageCall call(view);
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
EMSCRIPTEN_KEEPALIVE int dk_web_wheel(WebDialogView* view, int id, int delta, int focus) {
    const PageCall call(view);
    return view->Wheel(id, delta, focus) ? 1 : 0;
}
// The real focus left edit id for control to (-1: none of the dialog's).
EMSCRIPTEN_KEEPALIVE void dk_web_focus_left(WebDialogView* view, int id, int to) {
    const PageCall call(view);
    view->FocusLeft(id, to);
}
// The browser prints from its own menu: the dialog lays its pages out first.
EMSCRIPTEN_KEEPALIVE void dk_web_before_print(WebDialogView* view) {
    const PageCall call(view);
    view->BrowserPrints();
}
EMSCRIPTEN_KEEPALIVE void dk_web_command(WebDialogView* view, int id) {
    const PageCall call(view);
    view->RunCommand(id);
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_commands(WebDialogView* view) {
    return view->Keep(view->CommandsJson());
}
// The command menu, as the kit moves in it: opened (at its last item), a key in it, an
// item clicked, closed. Each answers what to show; a chosen command is the page's to run.
EMSCRIPTEN_KEEPALIVE const char* dk_web_menu_open(WebDialogView* view, int atLast) {
    return view->Keep(view->MenuOpen(atLast != 0));
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_menu_key(WebDialogView* view, std::uint32_t virtualKey,
                                                 unsigned mods) {
    return view->Keep(view->MenuKey(virtualKey, mods));
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_menu_click(WebDialogView* view, int index) {
    return view->Keep(view->MenuClick(index));
}
EMSCRIPTEN_KEEPALIVE void dk_web_menu_close(WebDialogView* view) {
    view->MenuClose();
}
EMSCRIPTEN_KEEPALIVE void dk_web_tab_into(WebDialogView* view, int backward) {
    const PageCall call(view);
    view->TabIntoDialog(backward != 0);
}
EMSCRIPTEN_KEEPALIVE void dk_web_close(WebDialogView* view) {
    const PageCall call(view);
    view->Close();
}
// The question closing asks while it waits ("" for none), and its answer (0 save,
// 1 discard, 2 cancel); whether leaving the page would lose work.
EMSCRIPTEN_KEEPALIVE const char* dk_web_close_question(WebDialogView* view) {
    return view->WaitingQuestion().c_str();
}
EMSCRIPTEN_KEEPALIVE void dk_web_answer_close(WebDialogView* view, int answer) {
    const PageCall call(view);
    view->AnswerCloseQuestion(static_cast<dk::CloseAnswer>(answer));
}
EMSCRIPTEN_KEEPALIVE void dk_web_set_paper(WebDialogView* view, int letter) {
    view->SetPaper(letter != 0);
}
EMSCRIPTEN_KEEPALIVE int dk_web_unsaved(WebDialogView* view) {
    return view->UnsavedWork() ? 1 : 0;
}
// The file picked or dropped: its name and first bytes, or read == 0 when the
// browser could not read it.
EMSCRIPTEN_KEEPALIVE void dk_web_file(WebDialogView* view, const char* name, std::size_t nameLength,
                                      int read, const char* bytes, std::size_t length) {
    const PageCall call(view);
    std::optional<std::string_view> content;
    if (read != 0) content = std::string_view(bytes, length);
    view->FileRead(std::string_view(name, nameLength), content);
}
// Returns 1 when the page should hand the dropped file over.
EMSCRIPTEN_KEEPALIVE int dk_web_drop(WebDialogView* view, const char* name, std::size_t length) {
    const PageCall call(view);
    return view->Drop(std::string_view(name, length)) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void dk_web_open_link(WebDialogView* view, const char* fragment,
                                           std::size_t length) {
    const PageCall call(view);
    view->OpenLink(std::string_view(fragment, length));
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_markup(WebDialogView* view) {
    return view->Keep(view->MarkupJson());
}
EMSCRIPTEN_KEEPALIVE const char* dk_web_dialog_state(WebDialogView* view) {
    const auto& state = view->Resources().dialogState;
    return view->Keep(state ? state() : std::string("{}"));
}
}
