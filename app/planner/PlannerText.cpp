#include "PlannerText.h"

#include "EstimateReport.h"
#include "res/Template103.h"

#include "Estimate.h"

#include <algorithm>
#include <charconv>

namespace rpc {

namespace {
constexpr std::string_view kTimes = " \u00d7 ";
// The phrases of a row's notes are joined by this.
constexpr std::string_view kNotesJoin = ", ";

std::string DaysWords(int days) {
    return dk::Format(dk::TrN("{1} day", "{1} days", static_cast<std::uint64_t>(days)),
                      {std::to_string(days)});
}

std::string BaysWords(int bays) {
    return dk::Format(dk::TrN("{1} bay", "{1} bays", static_cast<std::uint64_t>(bays)),
                      {std::to_string(bays)});
}

// Whether a phrase reads as the pattern with something in place of "{1}" (and of
// what follows it).
bool ReadsAs(std::string_view phrase, std::string_view pattern) {
    const std::size_t slot = pattern.find("{1}");
    if (slot == std::string_view::npos) return phrase == pattern;
    const std::string_view after = pattern.substr(slot + 3);
    return phrase.starts_with(pattern.substr(0, slot)) &&
           (after.find('{') != std::string_view::npos || phrase.ends_with(after));
}
} // namespace

std::string PlannerFigure(double value) {
    return FormatFixed(value, 2);
}

// What the disks must last: the target's days, or, where channels keep their
// recordings for days of their own, those days.
static std::string TargetWords(const DiskPlan& plan) {
    if (plan.keptDaysOfTheirOwn) return std::string(dk::Tr("the days kept"));
    return DaysWords(plan.targetDays);
}

std::string PlannerNotes(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    const std::string days = TargetWords(plan);
    std::vector<std::string> phrases;
    // The typed size may read like a list entry: say which it is.
    if (d.typed) phrases.emplace_back(dk::Tr("the typed size"));
    if (d.used) phrases.emplace_back(dk::Tr("the disk chosen"));
    phrases.push_back(
        dk::Format(d.reaches ? dk::Tr("reaches {1}") : dk::Tr("short of {1}"), {days}));
    if (plan.smallestReaching == static_cast<int>(disk)) {
        phrases.push_back(plan.bays > 1 ? dk::Format(dk::Tr("smallest to reach {1} in {2}"),
                                                     {days, BaysWords(plan.bays)})
                                        : dk::Format(dk::Tr("smallest to reach {1}"), {days}));
    }
    std::string notes;
    for (const std::string& phrase : phrases) {
        if (!notes.empty()) notes.append(kNotesJoin);
        notes.append(phrase);
    }
    return notes;
}

std::string PlannerAnswer(const DiskPlan& plan) {
    // TRANSLATORS: {1} is what the disks must last, "30 days" or "the days kept"; the
    // figures are as the cameras record (on motion, on a schedule).
    const std::string days = plan.plain
                                 ? TargetWords(plan)
                                 : dk::Format(dk::Tr("{1}, as recorded"), {TargetWords(plan)});
    if (plan.smallestReaching >= 0) {
        const PlannedDisk& d = plan.disks[static_cast<std::size_t>(plan.smallestReaching)];
        std::string disks = std::to_string(d.needed);
        disks.append(kTimes).append(d.size);
        return dk::Format(dk::Tr("For {1}: {2}"), {days, disks});
    }
    const bool recorded = std::any_of(plan.disks.begin(), plan.disks.end(),
                                      [](const PlannedDisk& d) { return d.needed > 0; });
    if (!recorded)
        return dk::Format(dk::Tr("For {1}: nothing is recorded, so no disk is needed"), {days});
    return dk::Format(dk::Tr("For {1}: no disk of the list fits {2}; the target needs {3} TB"),
                      {days, BaysWords(plan.bays), PlannerFigure(plan.targetTB)});
}

std::string PlannerCount(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    if (d.needed == 0) return std::string(dk::Tr("none needed"));
    std::string count = std::to_string(d.needed);
    count.append(kTimes).append(d.size);
    if (!d.fits) return dk::Format(dk::Tr("{1}, over {2}"), {count, BaysWords(plan.bays)});
    return count;
}

std::optional<int> ReadPlannerCount(std::string_view cell) {
    int count = 0;
    const auto [at, error] = std::from_chars(cell.data(), cell.data() + cell.size(), count);
    if (error != std::errc()) return std::nullopt;
    cell.remove_prefix(static_cast<std::size_t>(at - cell.data()));
    if (!cell.starts_with(kTimes)) return std::nullopt;
    return count;
}

PlannerMarks ReadPlannerNotes(std::string_view notes) {
    PlannerMarks marks;
    while (!notes.empty()) {
        const std::size_t end = notes.find(kNotesJoin);
        const std::string_view phrase = notes.substr(0, end);
        if (phrase == dk::Tr("the disk chosen")) marks.used = true;
        // A language may say the one inside the other ("hält {1}", "hält nicht {1}"): the
        // phrase is the pattern with more words of its own.
        const std::string_view reaches = dk::Tr("reaches {1}");
        const std::string_view shortOf = dk::Tr("short of {1}");
        if (ReadsAs(phrase, reaches) &&
            !(ReadsAs(phrase, shortOf) && shortOf.size() > reaches.size())) {
            marks.reaches = true;
        }
        if (ReadsAs(phrase, dk::Tr("smallest to reach {1}")) ||
            ReadsAs(phrase, dk::Tr("smallest to reach {1} in {2}"))) {
            marks.smallest = true;
        }
        if (end == std::string_view::npos) break;
        notes.remove_prefix(end + kNotesJoin.size());
    }
    return marks;
}

std::vector<dk::ListRow> PlannerRows(const DiskPlan& plan) {
    const double scale = PlannerBarScale(plan);
    std::vector<dk::ListRow> rows;
    rows.reserve(plan.disks.size());
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        dk::ListRow row;
        std::string spoken =
            dk::Format(dk::Tr("{1} of {2}"), {PlannerFigure(d.days), DaysWords(plan.targetDays)});
        row.cells = {d.size,
                     PlannerFigure(d.hours),
                     PlannerFigure(d.days),
                     std::move(spoken),
                     PlannerCount(plan, i),
                     PlannerNotes(plan, i)};
        row.strong = d.used || plan.smallestReaching == static_cast<int>(i);
        row.bar = {.value = d.days, .scale = scale, .mark = static_cast<double>(plan.targetDays)};
        rows.push_back(std::move(row));
    }
    return rows;
}

double PlannerBarScale(const DiskPlan& plan) {
    double scale = plan.targetDays;
    for (const PlannedDisk& d : plan.disks)
        scale = std::max(scale, d.days);
    return scale;
}

dk::Report PlannerReport(const DiskPlan& plan) {
    dk::Report report;
    report.title = dk::Tr(kPlannerTitle);
    const auto line = [&report](std::string_view label, std::string value, int control,
                                bool copied) {
        report.parts.emplace_back(
            dk::Figure(std::string(dk::Tr(label)), std::move(value), control, copied));
    };
    line(kPlannerRows, std::to_string(plan.rows), IDC_PLAN_ROWS, false);
    line(kPlannerMbPerHour, PlannerFigure(plan.mbPerHour), IDC_PLAN_MB_PER_HOUR, false);
    line(kPlannerGbPerDay, PlannerFigure(plan.gbPerDay), IDC_PLAN_GB_PER_DAY, false);
    line(kPlannerMbitPerSecond, PlannerFigure(plan.mbitPerSecond), IDC_PLAN_MBIT_PER_SECOND, false);
    // The target and the bays are fields the user types in; the dialog shows them.
    line(kPlannerTarget, std::to_string(plan.targetDays), 0, true);
    line(kPlannerTargetTB, PlannerFigure(plan.targetTB), IDC_PLAN_TARGET_TB, false);
    line(kPlannerBays, std::to_string(plan.bays), 0, true);
    report.parts.emplace_back(dk::Sentence(PlannerAnswer(plan), IDC_PLAN_ANSWER));

    // The notes take what the other columns leave of the list.
    constexpr std::array<int, kPlannerColumns.size()> kWidths = {40, 36, 30, 54, 92, 0};
    dk::ReportTable table;
    table.control = IDC_PLAN_DISKS;
    table.width = TemplateWidth(Template103(), IDC_PLAN_DISKS);
    for (std::size_t c = 0; c < kPlannerColumns.size(); ++c) {
        const dk::ColumnKind kind = c == kPlannerBarColumn ? dk::ColumnKind::Bar
                                    : c == 1 || c == 2     ? dk::ColumnKind::Figure
                                                           : dk::ColumnKind::Text;
        table.columns.push_back({.heading = std::string(ColumnHeading(kPlannerColumns[c])),
                                 .width = kWidths[c],
                                 .kind = kind});
    }
    table.rows = PlannerRows(plan);
    report.parts.emplace_back(std::move(table));
    return report;
}

} // namespace rpc
