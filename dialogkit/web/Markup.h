// The dialog as HTML: one native control per template control, in the model's
// present state, arranged by the page's outline, with a style sheet that places each
// control at its template position. The build writes it into the page for the
// starting state, so that the page shows the dialog before the program runs; the
// program's view then takes over those elements (or, where the page holds other
// markup, puts this in its place).
#pragma once

#include "Window.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dk::web {

// How the page arranges the template's controls beyond their places in the template,
// for screen readers (roles, names, reading order) and for layouts of the page's
// style sheet other than the template's (a narrow screen): a tree of parts in reading
// order. Where the page shows the dialog as designed, every control still stands at
// its template position. Controls that no part holds follow the parts in creation order.
struct PagePart {
    // A control of the template (its index in creation order), or -1 for a part that
    // holds the parts below.
    int control = -1;
    // The ARIA role of the part's element ("" none). A static text control may take
    // one ("cell", "rowheader", "columnheader"; its accessible name becomes its label),
    // and a group box "none" where it only decorates.
    std::string_view role;
    std::string_view className; // what the page's style sheet knows the part by
    int labelledBy = -1;        // a group box (index) whose text names the part
    std::vector<PagePart> parts;
};

struct DialogMarkup {
    // The dialog element's content: the parts and controls (each control's element
    // carries data-i, its index in creation order, and data-id, its identifier).
    std::string html;
    // The dialog's size and font (custom properties --dk-w, --dk-h, --dk-font on
    // #dialog) and each control's box (--x, --y, --w, --h on its data-i).
    std::string css;
    // A digest of html and css: the page's prerendered dialog carries it, so that
    // the view knows whether those elements are the ones it would make.
    std::string signature;
};

// Name a screen reader speaks for a control id ("" to use its own text).
using AccessibleNameFn = std::function<std::string(int id)>;

// Where a dialog's markup stands on the page: the id of the dialog's element (the style
// sheet's custom properties of the dialog go there) and the prefix of its controls'
// element ids, so that several dialogs can share the page.
struct MarkupScope {
    std::string_view root = "dialog";
    std::string_view prefix = "dk-";
};

[[nodiscard]] DialogMarkup DialogMarkupOf(const Window& window, const AccessibleNameFn& names,
                                          const std::vector<PagePart>& outline,
                                          MarkupScope scope = {});

// Dialog units across as pixels on the page (the places and a list view's columns).
[[nodiscard]] int PixelsX(int dialogUnits);

// A text as HTML element content, and as a double-quoted attribute's value.
void AppendHtmlText(std::string& out, std::string_view text);
void AppendHtmlAttribute(std::string& out, std::string_view text);

} // namespace dk::web
