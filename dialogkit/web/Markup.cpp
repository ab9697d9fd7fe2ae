#include "Markup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

namespace dk::web {

namespace {

// Base units of an 8-point sans font at 96 DPI, as the desktop windows use: the page
// places its controls in pixels.
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;
constexpr int PxX(int du) {
    return du * kBaseX / 4;
}
constexpr int PxY(int du) {
    return du * kBaseY / 8;
}
// Height of a drop-down list's closed box in dialog units; its template height
// includes the opened list.
constexpr int kComboBoxHeightDu = 12;

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute) {
                out += "&quot;";
                break;
            }
            out += ch;
            break;
        case '\0':
            // The parser would drop it or replace it: the page shows what it can.
            out += "&#xFFFD;";
            break;
        default:
            out += ch;
        }
    }
}

// What the outline says of one control: its role, whether its text names a part.
struct ControlNotes {
    std::string_view role;
    bool namesPart = false;
};

class MarkupWriter {
  public:
    MarkupWriter(const Window& window, const AccessibleNameFn& names, MarkupScope scope)
        : m_window(window), m_controls(window.Controls()), m_names(names), m_scope(scope),
          m_notes(m_controls.size()) {}

    // Marks which of the outline's control parts stand on the page (a control once, at
    // its first place) and what each of them takes from the outline.
    void Survey(const std::vector<PagePart>& parts) {
        for (const PagePart& part : parts) {
            if (part.control >= 0) {
                if (!IsControl(part.control) || m_placed.contains(part.control)) continue;
                m_placed.insert(part.control);
                m_shown.insert(&part);
                m_notes[static_cast<std::size_t>(part.control)].role = part.role;
                continue;
            }
            m_shown.insert(&part);
            if (IsControl(part.labelledBy))
                m_notes[static_cast<std::size_t>(part.labelledBy)].namesPart = true;
            Survey(part.parts);
            if (part.role == "table") LinkColumns(part);
        }
    }

    void Parts(const std::vector<PagePart>& parts) {
        for (const PagePart& part : parts) {
            if (!m_shown.contains(&part)) continue;
            if (part.control >= 0) {
                Control(static_cast<std::size_t>(part.control), Column(part));
                continue;
            }
            m_html += "<div class=\"dk-part";
            if (!part.className.empty()) {
                m_html += ' ';
                AppendHtmlAttribute(m_html, part.className);
            }
            m_html += '"';
            ColumnOf(Column(part));
            Attribute("role", part.role);
            if (IsControl(part.labelledBy)) Attribute("aria-labelledby", LabelId(part.labelledBy));
            Heading(Column(part));
            m_html += '>';
            Parts(part.parts);
            m_html += "</div>";
        }
    }

    // The controls that no part holds, in creation order.
    void Rest() {
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (!m_placed.contains(static_cast<int>(i))) Control(i, -1);
        }
    }

    void Styles() {
        const DialogTemplate& tmpl = m_window.Template();
        m_css += "#" + std::string(m_scope.root) + "{--dk-w:" + std::to_string(PxX(tmpl.w)) +
                 "px;--dk-h:" + std::to_string(PxY(tmpl.h)) +
                 "px;--dk-font:" + std::to_string(tmpl.fontPoints) + "pt";
        // The tint behind a list view's rows that stand out, as the kit gives it.
        if (std::any_of(m_controls.begin(), m_controls.end(),
                        [](const ControlState& c) { return c.Kind() == ControlKind::ListView; })) {
            char tint[16];
            std::snprintf(tint, sizeof tint, "#%06x", static_cast<unsigned>(kStrongRowRgb));
            m_css += ";--dk-strong:";
            m_css += tint;
        }
        m_css += "}\n";
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            const ControlTemplate& t = *m_controls[i].tmpl;
            const int h = t.kind == ControlKind::ComboBox ? std::min(t.h, kComboBoxHeightDu) : t.h;
            m_css += "#" + ElementId(i) + "{--x:" + std::to_string(PxX(t.x)) +
                     "px;--y:" + std::to_string(PxY(t.y)) +
                     "px;--w:" + std::to_string(PxX(t.x + t.w) - PxX(t.x)) +
                     "px;--h:" + std::to_string(PxY(t.y + h) - PxY(t.y)) + "px}\n";
        }
    }

    std::string html() && { return std::move(m_html); }
    std::string css() && { return std::move(m_css); }

  private:
    [[nodiscard]] std::string ElementId(std::size_t index) const {
        return std::string(m_scope.prefix) + std::to_string(index);
    }
    [[nodiscard]] std::string LabelId(int index) const {
        return std::string(m_scope.prefix) + "text-" + std::to_string(index);
    }

    [[nodiscard]] bool IsControl(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_controls.size();
    }

    // A table's column headings go with the cells below them, which show them where
    // the page lays the rows out as cards: the k-th part of every other row follows the
    // k-th part of the first row that holds column headings.
    void LinkColumns(const PagePart& table) {
        std::vector<std::vector<const PagePart*>> rows;
        const std::vector<const PagePart*>* headings = nullptr;
        for (const PagePart& row : table.parts) {
            if (!m_shown.contains(&row) || row.role != "row") continue;
            std::vector<const PagePart*>& cells = rows.emplace_back();
            for (const PagePart& cell : row.parts) {
                if (m_shown.contains(&cell)) cells.push_back(&cell);
            }
        }
        for (const auto& row : rows) {
            if (std::any_of(row.begin(), row.end(), [](const PagePart* cell) {
                    return cell->control >= 0 && cell->role == "columnheader";
                })) {
                headings = &row;
                break;
            }
        }
        if (headings == nullptr) return;
        for (std::size_t k = 0; k < headings->size(); ++k) {
            const int heading = (*headings)[k]->control;
            if (heading < 0) continue;
            for (const auto& row : rows) {
                if (&row != headings && k < row.size()) m_columns[row[k]] = heading;
            }
        }
    }

    // The column heading (its control's index) a part stands under, or -1.
    [[nodiscard]] int Column(const PagePart& part) const {
        const auto found = m_columns.find(&part);
        return found == m_columns.end() ? -1 : found->second;
    }

    // The heading's index, for the page to follow a heading's text (data-column).
    void ColumnOf(int heading) {
        if (heading >= 0) Value("data-column", std::to_string(heading));
    }

    // The heading's text, which the page shows above the cell (data-heading).
    void Heading(int heading) {
        if (heading >= 0) Value("data-heading", m_controls[static_cast<std::size_t>(heading)].text);
    }

    // name="value", also an empty one.
    void Value(std::string_view name, std::string_view value) {
        m_html += ' ';
        m_html += name;
        m_html += "=\"";
        AppendHtmlAttribute(m_html, value);
        m_html += '"';
    }

    // name="value" where there is a value.
    void Attribute(std::string_view name, std::string_view value) {
        if (!value.empty()) Value(name, value);
    }

    void Flag(std::string_view name, bool on) {
        if (!on) return;
        m_html += ' ';
        m_html += name;
    }

    // The box's class and place, identity, visibility and outline notes.
    void Box(std::size_t index, const ControlTemplate& t, const ControlState& c, int column) {
        const ControlNotes& notes = m_notes[index];
        m_html += " class=\"dk dk-";
        m_html += KindName(t.kind);
        if (t.Has(style::kCenter)) m_html += " dk-center";
        if (t.Has(style::kRight) || t.Has(style::kExRight)) m_html += " dk-right";
        if (t.Has(style::kVCenter)) m_html += " dk-vcenter";
        if (t.Has(style::kBorder)) m_html += " dk-border";
        m_html += "\" id=\"" + ElementId(index) + "\" data-i=\"" + std::to_string(index) + '"';
        if (t.id != kNoId) m_html += " data-id=\"" + std::to_string(t.id) + '"';
        ColumnOf(column);
        Attribute("role", notes.role);
        Flag("aria-hidden=\"true\"", notes.namesPart);
        Flag("hidden", !c.visible);
        Heading(column);
    }

    // What the control's input element takes: its tab stop, name and enabled state.
    void Input(const ControlTemplate& t, const ControlState& c, const std::string& name) {
        // The browser's own focus order stays on the template's tab stops.
        Flag("tabindex=\"-1\"", !t.Has(style::kTabStop));
        Attribute("aria-label", name);
        Flag("disabled", !c.enabled);
    }

    void Control(std::size_t index, int column) {
        const ControlState& c = m_controls[index];
        const ControlTemplate& t = *c.tmpl;
        const std::string name = t.id != kNoId && m_names ? m_names(t.id) : std::string();
        const ControlNotes& notes = m_notes[index];
        switch (t.kind) {
        case ControlKind::PushButton:
            m_html += "<button type=\"button\"";
            Box(index, t, c, column);
            Input(t, c, name);
            m_html += '>';
            AppendHtmlText(m_html, c.text);
            m_html += "</button>";
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            const bool radio = t.kind == ControlKind::RadioButton;
            m_html += "<label";
            Box(index, t, c, column);
            m_html += radio ? "><input type=\"radio\"" : "><input type=\"checkbox\"";
            if (radio) {
                // The page names a radio group after its first button.
                const std::vector<int> group = m_window.RadioGroupOf(t.id);
                Attribute("name", "group" + std::to_string(group.empty() ? t.id : group.front()));
            }
            Input(t, c, name);
            Flag("checked", c.check == BST_CHECKED);
            // A reload must not bring back what the user had checked: the model decides.
            m_html += " autocomplete=\"off\"><span>";
            AppendHtmlText(m_html, c.text);
            m_html += "</span></label>";
            break;
        }
        case ControlKind::ComboBox:
            m_html += "<select";
            Box(index, t, c, column);
            Input(t, c, name);
            m_html += " autocomplete=\"off\">";
            for (std::size_t k = 0; k < c.items.size(); ++k) {
                m_html += static_cast<int>(k) == c.sel ? "<option selected>" : "<option>";
                AppendHtmlText(m_html, c.items[k]);
                m_html += "</option>";
            }
            m_html += "</select>";
            break;
        case ControlKind::Edit:
            m_html += "<input type=\"text\"";
            Box(index, t, c, column);
            Flag("readonly", t.Has(style::kReadOnly));
            m_html += " maxlength=\"" + std::to_string(kEditTextLimit) +
                      "\" spellcheck=\"false\" autocomplete=\"off\"";
            // Digits only: a phone offers its digit keys (the kit refuses the rest).
            Flag("inputmode=\"numeric\"", t.Has(style::kNumber));
            Input(t, c, name);
            Value("value", c.text);
            m_html += '>';
            break;
        case ControlKind::ListView:
            // The box scrolls the table, as a list view scrolls its rows; the table takes
            // the focus and is named for screen readers. The page fills in the columns
            // and rows from the model (their bars are drawn by the page's script).
            m_html += "<div";
            Box(index, t, c, column);
            m_html += "><table";
            m_html += t.Has(style::kTabStop) ? " tabindex=\"0\"" : " tabindex=\"-1\"";
            Attribute("aria-label", name);
            Flag("aria-disabled=\"true\"", !c.enabled);
            m_html += "><thead><tr></tr></thead><tbody></tbody></table></div>";
            break;
        case ControlKind::GroupBox:
            m_html += "<fieldset";
            Box(index, t, c, column);
            if (!notes.role.empty()) Attribute("aria-label", name);
            Flag("disabled", !c.enabled);
            m_html += "><legend";
            if (notes.namesPart) Attribute("id", LabelId(static_cast<int>(index)));
            m_html += '>';
            AppendHtmlText(m_html, c.text);
            m_html += "</legend></fieldset>";
            break;
        default:
            m_html += "<div";
            Box(index, t, c, column);
            // A static text in a role of its own is named by the screen reader's name for it.
            if (!notes.role.empty()) Attribute("aria-label", name);
            Flag("aria-disabled=\"true\"", !c.enabled);
            m_html += '>';
            AppendHtmlText(m_html, c.text);
            m_html += "</div>";
        }
    }

    const Window& m_window;
    const std::vector<ControlState>& m_controls;
    const AccessibleNameFn& m_names;
    MarkupScope m_scope;
    std::vector<ControlNotes> m_notes;
    std::set<int> m_placed;
    std::set<const PagePart*> m_shown;
    std::map<const PagePart*, int> m_columns; // the heading each cell stands under
    std::string m_html;
    std::string m_css;
};

// FNV-1a, 64 bits, as 16 hex digits: tells one markup from another, not a secret.
std::string Digest(std::string_view a, std::string_view b) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::string_view text : {a, b}) {
        for (const char ch : text) {
            hash ^= static_cast<unsigned char>(ch);
            hash *= 0x100000001b3ULL;
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace

void AppendHtmlText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, false);
}

void AppendHtmlAttribute(std::string& out, std::string_view text) {
    AppendEscaped(out, text, true);
}

int PixelsX(int dialogUnits) {
    return PxX(dialogUnits);
}

DialogMarkup DialogMarkupOf(const Window& window, const AccessibleNameFn& names,
                            const std::vector<PagePart>& outline, MarkupScope scope) {
    MarkupWriter writer(window, names, scope);
    writer.Survey(outline);
    writer.Parts(outline);
    writer.Rest();
    writer.Styles();
    DialogMarkup markup;
    markup.html = std::move(writer).html();
    markup.css = std::move(writer).css();
    markup.signature = Digest(markup.html, markup.css);
    return markup;
}

} // namespace dk::web
