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

// Whether a phrase reads as the pattern with some text in place of each "{n}": the
// pattern's words between them stand in the phrase in order, the first at its start
// and the last at its end.
bool ReadsAs(std::string_view phrase, std::string_view pattern) {
    std::vector<std::string_view> words;
    std::size_t from = 0;
    while (true) {
        const std::size_t slot = pattern.find('{', from);
        const std::size_t close = slot == std::string_view::npos ? slot : pattern.find('}', slot);
        if (close == std::string_view::npos) {
            words.push_back(pattern.substr(from));
            break;
        }
        words.push_back(pattern.substr(from, slot - from));
        from = close + 1;
    }
    if (words.size() == 1) return phrase == words.front();
    if (!phrase.starts_with(words.front()) || !phrase.ends_with(words.back()) ||
        phrase.size() < words.front().size() + words.back().size() + words.size() - 1) {
        return false;
    }
    // Each slot holds at least one character.
    std::size_t at = words.front().size();
    const std::size_t end = phrase.size() - words.back().size();
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        const std::size_t found = phrase.find(words[i], at + 1);
        if (found == std::string_view::npos || found + words[i].size() >= end) return false;
        at = found + words[i].size();
    }
    return at < end;
}
} // namespace

std::string DisksOfSize(int count, std::string_view size) {
    std::string words = std::to_string(count);
    words.append(kTimes).append(size);
    return words;
}

std::string PlannerFigure(double value) {
    return FormatFixed(value, 2);
}

std::string PlannerFigureWords(double value) {
    return dk::WithDecimalSeparator(PlannerFigure(value));
}

// What the disks must last: the target's days, or, where channels keep their
// recordings for days of their own, those days.
std::string TargetWords(const DiskPlan& plan) {
    if (plan.keptDaysOfTheirOwn) return std::string(dk::Tr("the days kept"));
    return DaysWords(plan.targetDays);
}

namespace {
// The layout's short name in the answer and the notes ("RAID 5"); none for single disks.
std::string_view LayoutName(DiskLayout layout) {
    static constexpr std::array<std::string_view, kDiskLayouts> kNames = {
        "", dk::N_("RAID 1"), dk::N_("RAID 5"), dk::N_("RAID 6"), dk::N_("RAID 10")};
    const std::string_view name = kNames[static_cast<std::size_t>(layout)];
    return name.empty() ? name : dk::Tr(name);
}

std::string CountOf(int count, const PlannedDisk& d) {
    return DisksOfSize(count, d.size);
}

// The array's disks of a row and its layout: "4 × 6 TB in RAID 5", "2 × 10 TB".
std::string ArrayWords(const DiskPlan& plan, const PlannedDisk& d) {
    std::string count = CountOf(d.arrayDisks, d);
    if (plan.layout == DiskLayout::Single) return count;
    // TRANSLATORS: {1} is a count of disks, "4 × 6 TB"; {2} a layout, "RAID 5".
    return dk::Format(dk::Tr("{1} in {2}"), {count, LayoutName(plan.layout)});
}

// " + 1 spare" after a count, where the recorder keeps spare disks. The count the
// reader takes back is the number after " + ".
std::string WithSpares(std::string count, int spares) {
    if (spares <= 0) return count;
    const std::string n = std::to_string(spares);
    count.append(" + ").append(
        dk::Format(dk::TrN("{1} spare", "{1} spares", static_cast<std::uint64_t>(spares)), {n}));
    return count;
}

// The array's usable capacity in the size's own unit: 3 disks' worth of "6 TB" is
// "18 TB".
std::string UsableSize(const DiskPlan& plan, const PlannedDisk& d) {
    const std::optional<int> usable = UsableDisks(plan.layout, d.arrayDisks);
    std::uint64_t size = 0;
    const auto [at, error] = std::from_chars(d.size.data(), d.size.data() + d.size.size(), size);
    if (!usable || error != std::errc()) return PlannerFigureWords(d.usableTB) + " TB";
    return std::to_string(size * static_cast<std::uint64_t>(*usable)) +
           std::string(at, d.size.data() + d.size.size());
}
} // namespace

std::string PlannerNotes(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    const std::string days = TargetWords(plan);
    std::vector<std::string> phrases;
    // The typed size may read like a list entry: say which it is.
    if (d.typed) phrases.emplace_back(dk::Tr("the typed size"));
    if (d.used) phrases.emplace_back(dk::Tr("the disk chosen"));
    if (d.dataDisks == 0) {
        phrases.emplace_back(dk::Tr("nothing is recorded"));
    } else {
        // One disk of the size...
        // TRANSLATORS: {1} is a number of days with two decimals, "3.78".
        phrases.push_back(d.reaches
                              ? dk::Format(dk::Tr("reaches {1}"), {days})
                              : dk::Format(dk::Tr("lasts {1} days"), {PlannerFigureWords(d.days)}));
        // ... and the disks the row counts, where they are more than that one and the
        // count beside does not say it all already (single disks over the bays).
        const bool array = plan.layout != DiskLayout::Single || plan.spares > 0;
        const bool more = array || (d.arrayDisks > 1 && d.fits);
        if (more && d.arrayDisks == 0) {
            phrases.emplace_back(dk::Tr("a mirror holds one disk's worth"));
        } else if (more && d.fits) {
            // TRANSLATORS: {1} is a count of disks, "2 × 10 TB" or "4 × 6 TB in RAID 5";
            // {2} what they must last, "30 days".
            phrases.push_back(dk::Format(dk::Tr("{1} reach {2}"), {ArrayWords(plan, d), days}));
        } else if (more) {
            phrases.push_back(
                dk::Format(dk::TrN("needs {1} disk, over {2}", "needs {1} disks, over {2}",
                                   static_cast<std::uint64_t>(d.needed)),
                           {std::to_string(d.needed), BaysWords(plan.bays)}));
        }
    }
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
        std::string disks = CountOf(d.arrayDisks, d);
        if (plan.layout != DiskLayout::Single) {
            // TRANSLATORS: {1} is a count of disks, "4 × 6 TB"; {2} a layout, "RAID 5";
            // {3} the capacity the array holds, "18 TB".
            disks = dk::Format(dk::Tr("{1} in {2} ({3} usable)"),
                               {disks, LayoutName(plan.layout), UsableSize(plan, d)});
        }
        return dk::Format(dk::Tr("For {1}: {2}"),
                          {days, WithSpares(std::move(disks), plan.spares)});
    }
    const bool recorded = std::any_of(plan.disks.begin(), plan.disks.end(),
                                      [](const PlannedDisk& d) { return d.dataDisks > 0; });
    if (!recorded)
        return dk::Format(dk::Tr("For {1}: nothing is recorded, so no disk is needed"), {days});
    const bool noMirror = std::all_of(plan.disks.begin(), plan.disks.end(),
                                      [](const PlannedDisk& d) { return d.arrayDisks == 0; });
    if (noMirror) {
        return dk::Format(dk::Tr("For {1}: no disk of the list holds it alone, as a mirror needs; "
                                 "the target needs {2} TB"),
                          {days, PlannerFigureWords(plan.targetTB)});
    }
    return dk::Format(dk::Tr("For {1}: no disk of the list fits {2}; the target needs {3} TB"),
                      {days, BaysWords(plan.bays), PlannerFigureWords(plan.targetTB)});
}

std::string PlannerCount(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    if (d.dataDisks == 0) return std::string(dk::Tr("none needed"));
    if (d.arrayDisks == 0) return std::string(dk::Tr("too small for a mirror"));
    const std::string count = WithSpares(CountOf(d.arrayDisks, d), plan.spares);
    if (!d.fits) return dk::Format(dk::Tr("{1}, over {2}"), {count, BaysWords(plan.bays)});
    return count;
}

std::optional<int> ReadPlannerCount(std::string_view cell) {
    const auto number = [](std::string_view& text) -> std::optional<int> {
        int n = 0;
        const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error != std::errc()) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(at - text.data()));
        return n;
    };
    std::optional<int> count = number(cell);
    if (!count || !cell.starts_with(kTimes)) return std::nullopt;
    // The spares, where the cell names them.
    if (const std::size_t plus = cell.find(" + "); plus != std::string_view::npos) {
        cell.remove_prefix(plus + 3);
        if (const std::optional<int> spares = number(cell)) *count += *spares;
    }
    return count;
}

PlannerMarks ReadPlannerNotes(std::string_view notes) {
    PlannerMarks marks;
    while (!notes.empty()) {
        const std::size_t end = notes.find(kNotesJoin);
        const std::string_view phrase = notes.substr(0, end);
        if (phrase == dk::Tr("the disk chosen")) marks.used = true;
        // One disk reaches; the disks a row counts "reach" in a phrase that begins with
        // their count.
        if (ReadsAs(phrase, dk::Tr("reaches {1}")) && !ReadsAs(phrase, dk::Tr("{1} reach {2}"))) {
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
        std::string spoken = dk::Format(dk::Tr("{1} of {2}"),
                                        {PlannerFigureWords(d.days), DaysWords(plan.targetDays)});
        row.cells = {d.size,
                     PlannerFigure(d.hours),
                     PlannerFigure(d.days),
                     std::move(spoken),
                     PlannerCount(plan, i),
                     d.arrayDisks > 0 ? PlannerFigure(d.usableTB) : std::string(),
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
    line(kPlannerLayout,
         std::string(dk::Tr(kPlannerLayouts[static_cast<std::size_t>(plan.layout)])), 0, true);
    line(kPlannerSpares, std::to_string(plan.spares), 0, true);
    report.parts.emplace_back(dk::Sentence(PlannerAnswer(plan), IDC_PLAN_ANSWER));

    // The notes take what the other columns leave of the list.
    constexpr std::array<int, kPlannerColumns.size()> kWidths = {40, 36, 30, 40, 90, 44, 0};
    dk::ReportTable table;
    table.control = IDC_PLAN_DISKS;
    table.width = TemplateWidth(Template103(), IDC_PLAN_DISKS);
    for (std::size_t c = 0; c < kPlannerColumns.size(); ++c) {
        const dk::ColumnKind kind = c == kPlannerBarColumn ? dk::ColumnKind::Bar
                                    : c == 1 || c == 2 || c == kPlannerUsableColumn
                                        ? dk::ColumnKind::Figure
                                        : dk::ColumnKind::Text;
        table.columns.push_back({.heading = std::string(ColumnHeading(kPlannerColumns[c])),
                                 .width = kWidths[c],
                                 .kind = kind});
    }
    table.rows = PlannerRows(plan);
    report.parts.emplace_back(std::move(table));
    return report;
}

std::string PlannerUseText(const DiskPlan& plan) {
    if (plan.smallestReaching < 0) return std::string(dk::Tr(kPlannerUseNone));
    const PlannedDisk& d = plan.disks[static_cast<std::size_t>(plan.smallestReaching)];
    // TRANSLATORS: {1} is a count of disks, "4 × 6 TB".
    return dk::Format(dk::Tr("Use {1}"), {CountOf(d.arrayDisks, d)});
}

} // namespace rpc
