// Template 102 as data: identifiers, creation order, groups and the listed exceptions.
#include "Window.h"
#include "res/Template102.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

using namespace rpc;

// Scans the controls in creation order and returns the first match. The reference points into the
// list that Template102() hands out, so that list must outlive the call. An unknown id throws,
// which fails the test at once instead of letting it compare a made-up control.
const dk::ControlTemplate& Find(int id) {
    for (const auto& c : Template102().controls) {
        if (c.id == id) return c;
    }
    throw std::out_of_range("no control " + std::to_string(id));
}

// Creation order is simply the index in the controls list. An id that no control carries gives -1,
// where Find throws.
int Position(int id) {
    const auto& controls = Template102().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

TEST(Template102, FrameAndFont) {
    const auto& t = Template102();
    EXPECT_EQ(t.id, 102);
    EXPECT_EQ(t.w, 479);
    EXPECT_EQ(t.h, 522);
    EXPECT_EQ(t.fontFace, "Microsoft Sans Serif");
    EXPECT_EQ(t.fontPoints, 8);
    EXPECT_EQ(t.fontWeight, 400);
    EXPECT_TRUE((t.frameStyles & dk::frame::kSysMenu) != 0);
    EXPECT_TRUE((t.frameStyles & dk::frame::kAppWindow) != 0);
    // The three flags are joined into one mask, so a single one of them set in the frame styles is
    // enough to fail.
    EXPECT_FALSE((t.frameStyles & (dk::frame::kMinimizeBox | dk::frame::kMaximizeBox |
                                   dk::frame::kResizable)) != 0);
}

TEST(Template102, HasOneHundredEightyFiveUniqueIdentifiers) {
    std::set<int> ids;
    int identified = 0;
    for (const auto& c : Template102().controls) {
        // Controls without an identifier share this one value, so counting them would look like
        // duplicates. They make up the difference between the totals below: 202 - 185 = 17.
        if (c.id == dk::kNoId) continue;
        ++identified;
        ids.insert(c.id);
    }
    EXPECT_EQ(identified, 185);
    // The set drops repeats while the counter does not: one id used twice would still count 185
    // but leave 184 here.
    EXPECT_EQ(ids.size(), 185U);
    EXPECT_EQ(Template102().controls.size(), 202U);
}

TEST(Template102, RadioGroupsFollowGroupFlagsAndCreationOrder) {
    const dk::Window w(Template102());
    // The comparison covers order and length, so a group that ran on into its neighbour would
    // fail. The extra parentheses keep the macro from splitting its arguments at the comma inside
    // the braces.
    EXPECT_EQ(w.RadioGroupOf(IDC_RADIO_NTSC), (std::vector<int>{2700, 2701}));
    EXPECT_EQ(w.RadioGroupOf(IDC_RADIO_8CH), (std::vector<int>{2500, 2501, 2502}));
    EXPECT_EQ(w.RadioGroupOf(IDC_RADIO_HDD_TYPED), (std::vector<int>{2503, 2504}));
}

TEST(Template102, CreationOrderMilestones) {
    // Each pair: the first is created before the second.
    const std::vector<std::pair<int, int>> before = {
        {2701, 1000}, {1000, 1100}, {1300, 1001}, {1315, 1400}, {1400, 2300}, {2300, 1900},
        {1915, 2000}, {2015, 2600}, {2607, 2100}, {2200, 2201}, {2202, 2400}, {2407, 2608},
        {2615, 2408}, {2415, 1052}, {1040, 1041}, {2504, 2616}, {2616, 1316}, {1016, 1048},
        {1048, 2500}, {1037, 1054}, {1055, 1056}, {1034, 1018}, {1033, 1059}, {1062, 1063}};
    // Only relative order is checked, so controls between the two of a pair may move freely. Pairs
    // that share an id chain: 2701 before 1000 and 1000 before 1100 also put 2701 before 1100.
    for (const auto& [a, b] : before)
        EXPECT_LT(Position(a), Position(b)) << a << " before " << b;
    EXPECT_EQ(Template102().controls.back().id, IDC_SSC_ON);
    EXPECT_EQ(Template102().controls.front().id, IDC_RADIO_NTSC);
}

TEST(Template102, RowsAndTheirExceptions) {
    using Rect = std::array<int, 4>; // x, y, width, height in dialog units
    // The sampled rows step 13 units: a list starting at 85 has row 4 at 85 + 4 * 13 = 137 and row
    // 15 at 280. Row 5 would fall at 150 but stands at 151, and row 6 is back on the step at 163.
    const std::vector<std::pair<int, Rect>> spots = {
        {IDC_RESOLUTION_BASE, {168, 85, 66, 64}},
        {IDC_QUALITY_BASE + 15, {238, 280, 58, 64}},
        {IDC_RESOLUTION_BASE + 4, {168, 137, 66, 64}},
        {IDC_RESOLUTION_BASE + 5, {168, 151, 66, 64}}, // row 5's two lists stand one unit lower
        {IDC_CAMERA_TYPE_BASE + 5, {49, 151, 108, 64}},
        {IDC_RESOLUTION_BASE + 6, {168, 163, 66, 64}},
        {IDC_FRAME_RATE_BASE, {300, 85, 32, 135}},
        {IDC_FRAME_RATE_BASE + 14, {300, 267, 32, 96}},
        {IDC_DATA_HOUR_BASE + 7, {378, 176, 40, 12}},
        {IDC_DATA_HOUR_BASE + 8, {378, 189, 40, 13}},
        {IDC_ENABLE_BASE + 3, {7, 126, 8, 8}},
        {IDC_LABEL_BASE, {21, 87, 22, 12}},
        {IDC_LABEL_BASE + 8, {22, 191, 22, 12}},
        {IDC_LABEL_BASE + 9, {22, 204, 26, 12}},
        {IDC_LABEL_BASE + 15, {22, 282, 27, 12}},
    };
    for (const auto& [id, rect] : spots) {
        const auto& c = Find(id);
        EXPECT_EQ((Rect{c.x, c.y, c.w, c.h}), rect) << id;
    }
    // A column's identifiers are consecutive, so row i of a column is its base plus i. A missing
    // one makes Find throw.
    for (int i = 0; i < kChannelRows; ++i) {
        // Every row starts hidden: the channel-count step shows the rows in use.
        for (const int base : {IDC_ENABLE_BASE, IDC_LABEL_BASE, IDC_CAMERA_TYPE_BASE,
                               IDC_RESOLUTION_BASE, IDC_QUALITY_BASE, IDC_FRAME_RATE_BASE,
                               IDC_AUDIO_BASE, IDC_DATA_HOUR_BASE, IDC_DATA_DAY_BASE}) {
            EXPECT_TRUE(Find(base + i).Has(dk::style::kHidden)) << base + i;
        }
        // Rows count from 0 but labels from 1, so row 0 reads "CH# 1".
        EXPECT_EQ(Find(IDC_LABEL_BASE + i).text, "CH# " + std::to_string(i + 1));
        // Rows follow each other down the dialog without overlapping.
        if (i > 0) {
            // Only the data-per-hour and label columns are compared. The lists are declared far
            // taller than a row, for example 64 units against a step of 13, so the same check
            // would fail on them.
            const auto& above = Find(IDC_DATA_HOUR_BASE + i - 1);
            // Touching edges are allowed. Row 7 ends at 176 + 12 = 188 and row 8 starts at 189.
            EXPECT_GE(Find(IDC_DATA_HOUR_BASE + i).y, above.y + above.h) << i;
            const auto& label = Find(IDC_LABEL_BASE + i - 1);
            EXPECT_GE(Find(IDC_LABEL_BASE + i).y, label.y + label.h) << i;
        }
    }
}

TEST(Template102, TextsAsTheUserReadsThem) {
    const auto& controls = Template102().controls;
    // Matches a control's whole text exactly, whichever control carries it, so spaces and line
    // breaks count.
    auto hasText = [&](std::string_view text) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const auto& c) { return c.text == text; });
    };
    EXPECT_TRUE(hasText("Data/Hour \n (Mbyte)"));
    EXPECT_TRUE(hasText("Data/Day \n (Gbyte)"));
    // The adjacent literals join into one string before the comparison, and the long run of spaces
    // is part of the expected text.
    EXPECT_TRUE(hasText("\u203B The predicted date is based upon factory default values and actual "
                        "results may differ when changing camera bitrates             in the "
                        "stream setup menu."));
    EXPECT_EQ(Find(IDC_CALCULATE).text, "CALCULATE");
    EXPECT_EQ(Find(IDC_SSC_ON).text, "SSC ON");
    // The total is shown but cannot be typed into, while the disk size field must accept typing.
    EXPECT_TRUE(Find(IDC_TOTAL_HOUR).Has(dk::style::kReadOnly));
    EXPECT_FALSE(Find(IDC_HDD_SIZE_EDIT).Has(dk::style::kReadOnly));
    EXPECT_TRUE(Find(IDC_HDD_SIZE_EDIT).Has(dk::style::kBorder));
}

} // namespace
