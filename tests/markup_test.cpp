// The dialog as HTML, on a small template of its own: escaping, the model's state in
// attributes, the outline's parts and column headings, the places, the signature.
#include "Markup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using dk::ControlKind;
using dk::ControlTemplate;
namespace st = dk::style;

enum : int { kFrame = 1, kHeading = 2, kCell = 3, kCheck = 4, kList = 5, kEdit = 6, kGo = 7 };

constexpr std::array<ControlTemplate, 8> kControls = {{
    {kFrame, ControlKind::GroupBox, "Frame", 0, 0, 100, 40, 0},
    {kHeading, ControlKind::Static, "Size", 4, 8, 20, 8, st::kCenter},
    {kCell, ControlKind::Static, "", 4, 20, 20, 8, 0},
    {kCheck, ControlKind::CheckBox, "On", 30, 8, 20, 10, st::kTabStop},
    {kList, ControlKind::ComboBox, "", 30, 20, 40, 60, st::kTabStop},
    {kEdit, ControlKind::Edit, "", 4, 50, 40, 12, st::kTabStop | st::kBorder},
    {kGo, ControlKind::PushButton, "Go", 60, 50, 30, 14, st::kTabStop},
    {dk::kNoId, ControlKind::Static, "note", 4, 70, 90, 8, 0},
}};

constexpr dk::DialogTemplate kTemplate{1,      "Test", 0,   0,     100, 90,
                                       "Sans", 8,      400, false, 0,   kControls};

dk::web::PagePart ControlPart(int index, std::string_view role = {}) {
    dk::web::PagePart part;
    part.control = index;
    part.role = role;
    return part;
}

dk::web::PagePart Group(std::string_view role, std::vector<dk::web::PagePart> parts) {
    dk::web::PagePart part;
    part.role = role;
    part.parts = std::move(parts);
    return part;
}

// A table with a row of headings and one row: the frame names it.
std::vector<dk::web::PagePart> Outline() {
    dk::web::PagePart table =
        Group("table", {Group("row", {ControlPart(1, "columnheader")}),
                        Group("row", {ControlPart(2, "cell")}), ControlPart(0)});
    table.className = "grid";
    table.labelledBy = 0;
    return {table};
}

std::string Name(int id) {
    return id == kCell ? "Size of <row> 1" : "";
}

dk::web::DialogMarkup MarkupOf(const dk::Window& window) {
    return dk::web::DialogMarkupOf(window, &Name, Outline());
}

TEST(Markup, WritesTheModelsStateAndEscapesTexts) {
    dk::Window window(kTemplate);
    window.SetText(kCell, "a<b & \"c\"");
    window.SetCheck(kCheck, dk::BST_CHECKED);
    window.AddString(kList, "one");
    window.AddString(kList, "two & three");
    window.SetCurSel(kList, 1);
    window.SetText(kEdit, "x\"y<z");
    window.Enable(kGo, false);
    window.Show(kHeading, false);
    const std::string html = MarkupOf(window).html;

    EXPECT_NE(html.find(">a&lt;b &amp; \"c\"</div>"), std::string::npos) << html;
    EXPECT_NE(html.find("value=\"x&quot;y&lt;z\""), std::string::npos) << html;
    EXPECT_NE(html.find("<option>one</option><option selected>two &amp; three</option>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<input type=\"checkbox\" checked"), std::string::npos) << html;
    EXPECT_NE(html.find("data-id=\"7\" disabled>Go</button>"), std::string::npos) << html;
    EXPECT_NE(html.find("data-id=\"2\" role=\"columnheader\" hidden>Size</div>"), std::string::npos)
        << html;
    // The cell follows its column's heading (its index) and takes its text, and its
    // screen reader's name.
    EXPECT_NE(html.find("data-id=\"3\" data-column=\"1\" role=\"cell\""), std::string::npos)
        << html;
    EXPECT_NE(html.find("role=\"cell\" data-heading=\"Size\" aria-label=\"Size of &lt;row&gt; 1\""),
              std::string::npos)
        << html;
}

TEST(Markup, ArrangesTheOutlineAndPlacesEveryControl) {
    const dk::Window window(kTemplate);
    const dk::web::DialogMarkup markup = MarkupOf(window);
    const std::string& html = markup.html;
    // The part, named by its frame's text, holds its rows; the frame only draws.
    EXPECT_EQ(
        html.rfind("<div class=\"dk-part grid\" role=\"table\" aria-labelledby=\"dk-text-0\">", 0),
        0U)
        << html;
    EXPECT_NE(html.find("aria-hidden=\"true\"><legend id=\"dk-text-0\">Frame</legend>"),
              std::string::npos)
        << html;
    // Every control once, those outside the outline after it in creation order.
    for (int i = 0; i < static_cast<int>(kControls.size()); ++i) {
        const std::string mark = "data-i=\"" + std::to_string(i) + "\"";
        EXPECT_EQ(html.find(mark), html.rfind(mark)) << mark;
        EXPECT_NE(html.find(mark), std::string::npos) << mark;
    }
    EXPECT_LT(html.find("data-i=\"3\""), html.find("data-i=\"4\""));
    // Dialog units to pixels (6x13 base units); a list's box is its closed height.
    EXPECT_NE(markup.css.find("#dialog{--dk-w:150px;--dk-h:146px;--dk-font:8pt}"),
              std::string::npos);
    EXPECT_NE(markup.css.find("#dk-4{--x:45px;--y:32px;--w:60px;--h:20px}"), std::string::npos)
        << markup.css;
}

TEST(Markup, SignatureFollowsTheState) {
    dk::Window window(kTemplate);
    const std::string first = MarkupOf(window).signature;
    EXPECT_EQ(first.size(), 16U);
    EXPECT_EQ(MarkupOf(window).signature, first);
    window.SetCheck(kCheck, dk::BST_CHECKED);
    EXPECT_NE(MarkupOf(window).signature, first);
}

} // namespace
