#include "PageOutline.h"

#include "res/Labels.h"
#include "res/Resource.h"
#include "res/Template102.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

namespace rpc {

namespace {

using dk::ControlKind;
using dk::ControlTemplate;
using dk::web::PagePart;

const std::span<const ControlTemplate>& Controls() {
    return Template102().controls;
}

// The outline is written for template 102: a control it names and cannot find is a
// mistake in this file, which the page's first start shows.
int Found(std::span<const ControlTemplate>::iterator found) {
    const auto& controls = Controls();
    if (found == controls.end()) std::abort();
    return static_cast<int>(found - controls.begin());
}

int IndexOfId(int id) {
    const auto& controls = Controls();
    return Found(std::find_if(controls.begin(), controls.end(),
                              [id](const ControlTemplate& t) { return t.id == id; }));
}

// A static text without an identifier, found by the text that Labels.h writes once
// for it and the template shows.
int IndexOfText(std::string_view text) {
    const auto& controls = Controls();
    return Found(std::find_if(controls.begin(), controls.end(), [text](const ControlTemplate& t) {
        return t.id == dk::kNoId && t.kind == ControlKind::Static && t.text == text;
    }));
}

// The smallest group box whose frame holds the top edge of control id (a list's box
// in the template includes its opened list): the frame it stands in.
int FrameAround(int id) {
    const auto& controls = Controls();
    const ControlTemplate& inner = controls[static_cast<std::size_t>(IndexOfId(id))];
    auto best = controls.end();
    for (auto t = controls.begin(); t != controls.end(); ++t) {
        if (t->kind != ControlKind::GroupBox || t->x > inner.x || t->y > inner.y ||
            t->x + t->w < inner.x + inner.w || t->y + t->h < inner.y)
            continue;
        if (best == controls.end() || t->w * t->h < best->w * best->h) best = t;
    }
    return Found(best);
}

PagePart Control(int index, std::string_view role = {}) {
    PagePart part;
    part.control = index;
    part.role = role;
    return part;
}

PagePart Id(int id, std::string_view role = {}) {
    return Control(IndexOfId(id), role);
}

PagePart Part(std::string_view role, std::string_view className, std::vector<PagePart> parts,
              int labelledBy = -1) {
    PagePart part;
    part.role = role;
    part.className = className;
    part.labelledBy = labelledBy;
    part.parts = std::move(parts);
    return part;
}

// A control of the table in a cell of its own (a static text is the cell itself).
PagePart Cell(int id) {
    const ControlTemplate& t = Controls()[static_cast<std::size_t>(IndexOfId(id))];
    if (t.kind == ControlKind::Static) return Id(id, "cell");
    return Part("cell", {}, {Id(id)});
}

// A frame and the controls inside it, named by the frame's text.
PagePart Framed(std::string_view role, std::string_view className, int frame,
                std::vector<PagePart> parts) {
    parts.insert(parts.begin(), Control(frame));
    return Part(role, className, std::move(parts), frame);
}

// A label and the figure it names.
PagePart Figure(std::string_view label, int id) {
    return Part({}, "figure", {Control(IndexOfText(label)), Id(id)});
}

// Row `row`'s controls (kAllRow: the ALL row) in the columns' order: its label as
// the row's heading, its enable box, the five lists and, for a channel, its two results.
PagePart Row(int row) {
    const bool all = row == kAllRow;
    std::vector<PagePart> cells;
    cells.push_back(Id(IDC_LABEL_BASE + row, "rowheader"));
    cells.push_back(Cell(all ? IDC_ALL_ENABLE : IDC_ENABLE_BASE + row));
    for (const Column& column : kHeadedColumns) {
        const bool result = column.base == IDC_DATA_HOUR_BASE || column.base == IDC_DATA_DAY_BASE;
        if (!(all && result)) cells.push_back(Cell(column.base + row));
    }
    return Part("row", all ? "all" : "channel", std::move(cells));
}

PagePart ChannelTable() {
    // The headings over the columns, after two cells over the labels and the boxes.
    std::vector<PagePart> headings = {Part("cell", {}, {}), Part("cell", {}, {})};
    for (const Column& column : kHeadedColumns)
        headings.push_back(Control(IndexOfText(column.heading.text), "columnheader"));
    std::vector<PagePart> rows = {Part("row", "headings", std::move(headings)), Row(kAllRow)};
    for (int row = 0; row < kChannelRows; ++row)
        rows.push_back(Row(row));
    return Part("table", "channel-table", std::move(rows));
}

} // namespace

std::vector<PagePart> PageOutline() {
    return {
        Part({}, "head",
             {Framed("radiogroup", "video", IndexOfId(IDC_VIDEO_GROUP),
                     {Id(IDC_RADIO_NTSC), Id(IDC_RADIO_PAL)}),
              Framed("radiogroup", "channels", IndexOfId(IDC_CHANNEL_GROUP),
                     {Id(IDC_RADIO_4CH), Id(IDC_RADIO_8CH), Id(IDC_RADIO_16CH)}),
              Id(IDC_LOGO)}),
        // The frame around the ALL row's lists only draws.
        Control(FrameAround(IDC_ALL_RESOLUTION), "none"),
        ChannelTable(),
        Part({}, "notes", {Id(IDC_CAMERA_NOTE), Id(IDC_DURATION_NOTE)}),
        Framed("radiogroup", "disk", FrameAround(IDC_HDD_SIZE_LIST),
               {Id(IDC_RADIO_HDD_LIST), Id(IDC_HDD_SIZE_LIST), Id(IDC_RADIO_HDD_TYPED),
                Id(IDC_HDD_SIZE_EDIT), Id(IDC_GB_LABEL)}),
        Part({}, "options", {Id(IDC_SSC_ON), Id(IDC_ANALOG_VBR), Id(IDC_H265)}),
        Part({}, "run", {Id(IDC_CALCULATE)}),
        Framed("group", "totals", FrameAround(IDC_TOTAL_HOUR),
               {Figure(kTotalPerHourLabel.text, IDC_TOTAL_HOUR),
                Figure(kTotalPerDayLabel.text, IDC_TOTAL_DAY),
                Figure(kHddUsedLabel.text, IDC_HDD_USED),
                Figure(kHoursToFullLabel.text, IDC_HDD_HOURS),
                Figure(kDaysToFullLabel.text, IDC_HDD_DAYS)}),
        Framed("group", "legend", IndexOfId(IDC_LEGEND_GROUP),
               {Part({}, "figure", {Id(IDC_LEGEND_CIF_LABEL), Id(IDC_LEGEND_CIF)}),
                Part({}, "figure", {Id(IDC_LEGEND_2CIF_LABEL), Id(IDC_LEGEND_2CIF)}),
                Part({}, "figure", {Id(IDC_LEGEND_D1_LABEL), Id(IDC_LEGEND_D1)}),
                Part({}, "figure", {Id(IDC_LEGEND_WD1_LABEL), Id(IDC_LEGEND_WD1)})}),
        Part({}, "footer",
             {Control(IndexOfText(kFooterNotes[0])), Control(IndexOfText(kFooterNotes[1])),
              Id(IDC_FIRMWARE_NOTE)}),
    };
}

} // namespace rpc
