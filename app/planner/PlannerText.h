// The disk planner's words and figures as every face shows them: one source, so the
// windows, the page and the driver read alike.
#pragma once

#include "DiskPlan.h"
#include "Language.h"
#include "Reports.h"
#include "Window.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

inline constexpr std::string_view kPlannerTitle = dk::N_("Disk planner");
inline constexpr std::string_view kPlannerSite = dk::N_("Site");
inline constexpr std::string_view kPlannerPrepared = dk::N_("Prepared by");
inline constexpr std::string_view kPlannerCustomer = dk::N_("Customer");
inline constexpr std::string_view kPlannerRows = dk::N_("Channels counted");
inline constexpr std::string_view kPlannerMbPerHour = dk::N_("Total Data/Hour(Mbyte)");
inline constexpr std::string_view kPlannerGbPerDay = dk::N_("Total Data/Day(Gbyte)");
inline constexpr std::string_view kPlannerMbitPerSecond = dk::N_("Recorded data rate (Mbit/s)");
inline constexpr std::string_view kPlannerTarget = dk::N_("Retention target (days)");
inline constexpr std::string_view kPlannerTargetTB = dk::N_("Capacity the target needs (TB)");
inline constexpr std::string_view kPlannerBays = dk::N_("Disk bays");
// What the target's and the bays' fields take, said beside them while they hold
// anything else.
inline constexpr std::string_view kPlannerTargetRange = dk::N_("Whole days from 1 to 3650");
inline constexpr std::string_view kPlannerBaysRange = dk::N_("From 1 to 16 bays");
inline constexpr std::string_view kPlannerLayout = dk::N_("Layout");
inline constexpr std::string_view kPlannerSpares = dk::N_("Spare disks");
inline constexpr std::string_view kPlannerSparesRange = dk::N_("From 0 to 2 spare disks");
// The layouts as the list offers them, in DiskLayout's order.
inline constexpr std::array<std::string_view, kDiskLayouts> kPlannerLayouts = {
    dk::N_("Single disks"), dk::N_("Mirror (RAID 1)"), dk::N_("RAID 5"), dk::N_("RAID 6"),
    dk::N_("RAID 10")};
// The button that takes the answer into the calculator, while there is none.
inline constexpr std::string_view kPlannerUseNone = dk::N_("Use the answer");

// A table's column heading as shown. Headings have words of their own in the
// catalogue (context "table column"): a narrow column may take a shorter word than
// the same text elsewhere.
[[nodiscard]] inline std::string_view ColumnHeading(std::string_view heading) {
    return dk::TrC("table column", heading);
}

// The disk table's columns, and its name for screen readers.
inline constexpr std::array<std::string_view, 7> kPlannerColumns = {
    dk::NC_("table column", "HDD Size"),
    dk::NC_("table column", "Hours"),
    dk::NC_("table column", "Days"),
    dk::NC_("table column", "Days against the target"),
    dk::NC_("table column", "Disks for the target"),
    dk::NC_("table column", "Usable (TB)"),
    dk::NC_("table column", "Notes")};
inline constexpr std::size_t kPlannerCountColumn = 4;
inline constexpr std::size_t kPlannerUsableColumn = 5;
inline constexpr std::string_view kPlannerDisks = dk::N_("Disks");
// The page's planner panel closes with a button of this name.
inline constexpr std::string_view kPlannerClose = dk::N_("Close");

// What the disks must last: "30 days", or "the days kept" where channels keep their
// recordings for days of their own.
[[nodiscard]] std::string TargetWords(const DiskPlan& plan);
// "4 × 6 TB": a count of disks of a size, as every text of the planner says it.
[[nodiscard]] std::string DisksOfSize(int count, std::string_view size);
// A figure as "%.2f", with a decimal point in every locale.
[[nodiscard]] std::string PlannerFigure(double value);
// The same inside a sentence, with the language's decimal separator ("lasts 7,56 Tage").
[[nodiscard]] std::string PlannerFigureWords(double value);
// The planner's answer in one line: "For 30 days: 2 × 8 TB" (the smallest disk whose
// disks fit the bays), "For 30 days: 4 × 6 TB in RAID 5 (18 TB usable) + 1 spare" in
// an array, or that none does and the capacity the target needs.
[[nodiscard]] std::string PlannerAnswer(const DiskPlan& plan);
// How many disks of a size last the target, as its row says it: "2 × 10 TB", with
// " + 1 spare" and ", over 2 bays" where they do not fit; "none needed" when nothing
// is recorded.
[[nodiscard]] std::string PlannerCount(const DiskPlan& plan, std::size_t disk);
// The count a row's cell says, spares included: nullopt for "none needed" (or where no
// array of the layout holds the data).
[[nodiscard]] std::optional<int> ReadPlannerCount(std::string_view cell);
// What a disk's row says besides its figures, spoken as it reads: of one disk
// ("reaches 30 days", "lasts 3.78 days"), of the disks the row counts ("2 × 10 TB
// reach 30 days", "needs 12 disks, over 4 bays") and whether it is the answer ("the
// disk chosen, reaches 30 days, smallest to reach 30 days"); the typed size's row
// begins "the typed size, ".
[[nodiscard]] std::string PlannerNotes(const DiskPlan& plan, std::size_t disk);
// What a row's notes say of its disk: the one reader of PlannerNotes' words.
struct PlannerMarks {
    bool used = false;
    bool reaches = false;
    bool smallest = false;
};
[[nodiscard]] PlannerMarks ReadPlannerNotes(std::string_view notes);
// The disk table's rows as the planner lists them and the page prints them: the cells
// of kPlannerColumns (the bar's cell says what the bar shows), the used disk and the
// smallest that reaches the target standing out, each disk's days as a bar against
// the target.
[[nodiscard]] std::vector<dk::ListRow> PlannerRows(const DiskPlan& plan);
inline constexpr std::size_t kPlannerBarColumn = 3;
// The days at the full length of a bar: the bars share one scale, the longest-lasting
// disk or the target, whichever is more.
[[nodiscard]] double PlannerBarScale(const DiskPlan& plan);
// The answer's button: "Use 4 × 6 TB" (the array's disks, without spares), or
// kPlannerUseNone while there is no answer.
[[nodiscard]] std::string PlannerUseText(const DiskPlan& plan);

// The planner's content: its figures (those the estimate's totals give already are
// the window's and the page's only), the target, the bays, the answer, and every disk
// against the target, its columns as wide as the window's list shows them.
[[nodiscard]] dk::Report PlannerReport(const DiskPlan& plan);

} // namespace rpc
