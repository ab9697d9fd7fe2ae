// The comparison of two setups: A, a setup kept, and B, the table as it stands, each
// figured by the disk planner's arithmetic (the estimate's own), side by side with
// the change from A to B. Every change is taken from the two figures as shown, so
// that A, B and the change always add up where they are read.
#pragma once

#include "DiskPlan.h"
#include "Estimate.h"
#include "Language.h"
#include "PlannerText.h"
#include "Reports.h"
#include "Window.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

// One side's figures, as the planner computes them for its setup.
struct ComparedSide {
    DiskPlan plan;
    std::array<std::optional<double>, kEstimateRows>
        gbPerDay{};                                 // per channel as recorded; nullopt: not counted
    std::array<std::string, kEstimateRows> names{}; // the cameras' names
};

// The disk a side's CALCULATE would use, and its days.
struct ComparedDisk {
    std::string size;
    std::string days;
    friend bool operator==(const ComparedDisk&, const ComparedDisk&) = default;
};

// The totals of one side, as "%.2f" texts.
struct ComparedTotals {
    int rows = 0;
    std::string mbPerHour;
    std::string gbPerDay;
    std::string mbitPerSecond;
    std::string targetTB;
    std::optional<ComparedDisk> used; // nullopt: no disk is used
};

struct ComparedChannel {
    int channel = 0;              // 1-based
    std::optional<std::string> a; // GB/day; nullopt: that side does not count the channel
    std::optional<std::string> b;
    std::optional<std::string> change; // only where both count it
    std::string name;                  // B's camera, or A's where B does not count it
};

struct ComparedDiskDays {
    std::string size;
    std::string aDays;
    std::string bDays;
    std::string change;
};

struct Comparison {
    int targetDays = kDefaultTargetDays;
    ComparedTotals a;
    ComparedTotals b;
    struct {
        int rows = 0;
        std::string mbPerHour;
        std::string gbPerDay;
        std::string mbitPerSecond;
        std::string targetTB;
        std::optional<std::string> usedDays; // where both sides use a disk
    } change;
    std::vector<ComparedChannel> channels; // every channel either side counts, in order
    std::vector<ComparedDiskDays> disks;   // the size list's entries, in order
    // Each side's answer, as the planner gives it ("For 30 days: 1 × 8 TB").
    std::string answerA;
    std::string answerB;
};

// Two "%.2f" figures' change b − a as "%+.2f" ("+0.00" when equal), exactly as the
// texts read.
[[nodiscard]] std::string FigureChange(std::string_view a, std::string_view b);

[[nodiscard]] Comparison Compare(const ComparedSide& a, const ComparedSide& b);

// --- the words every face shows, and the tables the window, the page and the copy
// share ---
inline constexpr std::string_view kCompareTitle = dk::N_("Comparison");
inline constexpr std::string_view kCompareWhat =
    dk::N_("A is the setup kept; B is the table as it stands.");
inline constexpr std::string_view kCompareTotals = dk::N_("Totals");
inline constexpr std::string_view kCompareChannels = dk::N_("Channels (Data/Day, Gbyte)");
inline constexpr std::string_view kCompareDisks = dk::N_("Days on each disk");
inline constexpr std::string_view kCompareClose = dk::N_("Close");
inline constexpr std::string_view kCompareNotCounted = dk::N_("not counted");
inline constexpr std::string_view kCompareNoDisk = dk::N_("none");
// Their headings are shown through ColumnHeading.
inline constexpr std::array<std::string_view, 4> kCompareTotalsColumns = {
    "", "A", "B", dk::NC_("table column", "Change")};
inline constexpr std::array<std::string_view, 6> kCompareChannelColumns = {
    "CH#",
    "A",
    "B",
    dk::NC_("table column", "Change"),
    dk::NC_("table column", "Notes"),
    dk::NC_("table column", "Name")};
inline constexpr std::array<std::string_view, 4> kCompareDiskColumns = {
    dk::NC_("table column", "HDD Size"), dk::NC_("table column", "A days"),
    dk::NC_("table column", "B days"), dk::NC_("table column", "Change")};
// The totals' rows, in this order: the planner's figures, then the disk chosen.
inline constexpr std::array<std::string_view, 7> kCompareTotalsRows = {
    kPlannerRows,
    kPlannerMbPerHour,
    kPlannerGbPerDay,
    kPlannerMbitPerSecond,
    kPlannerTargetTB,
    dk::N_("HDD Size chosen"),
    dk::N_("Days on the disk chosen")};

// The window's title line: its title and the site of A.
[[nodiscard]] std::string CompareCaption(std::string_view siteOfA);
// "A: Warehouse North" (the site kept with A), or the plain words without one.
[[nodiscard]] std::string CompareSideA(std::string_view siteOfA);
// A channel's cell: "CH# 3".
[[nodiscard]] std::string CompareChannelName(int channel);
// The channel a cell names; nullopt for another text.
[[nodiscard]] std::optional<int> ReadCompareChannelName(std::string_view cell);
// A whole-number change as the totals show it: "+8", "-4", "+0".
[[nodiscard]] std::string CountChange(int change);

// The tables' rows: the totals, the channels (those that differ stand out, and their
// notes say so) and the disks.
[[nodiscard]] std::vector<dk::ListRow> CompareTotalsRows(const Comparison& c);
[[nodiscard]] std::vector<dk::ListRow> CompareChannelRows(const Comparison& c);
[[nodiscard]] std::vector<dk::ListRow> CompareDiskRows(const Comparison& c);

// The comparison's content: what A and B are, the target, then the totals, the
// channels and the days on each disk, A, B and the change side by side; printed on a
// page of its own.
[[nodiscard]] dk::Report ComparisonReport(const Comparison& c, std::string_view siteOfA);

} // namespace rpc
