/*
 * Puts a DiskPlan into words: figures, notes, counts, a one-line answer and the list rows made of
 * them. Two functions read the count and the notes back from their text and share the wording
 * constants with the writers, so a phrase changes on both sides at once. The order of the phrases
 * is not shared: PlannerNotes and ReadPlannerNotes must keep it alike.
 */
#include "PlannerText.h"

#include "Estimate.h"

#include <algorithm>
#include <charconv>

namespace rpc {

namespace {
constexpr std::string_view kTypedWords = "the typed size, ";
constexpr std::string_view kUsedWords = "the disk chosen, ";
constexpr std::string_view kReachesWords = "reaches ";
constexpr std::string_view kShortWords = "short of ";
constexpr std::string_view kSmallestWords = ", smallest to reach ";
constexpr std::string_view kNoneNeeded = "none needed";
constexpr std::string_view kTimes = " \u00d7 ";

std::string BaysWords(int bays) {
    return std::to_string(bays) + (bays == 1 ? " bay" : " bays");
}
} // namespace

std::string PlannerFigure(double value) {
    return FormatFixed(value, 2);
}

// For the chosen disk with 30 days and 4 bays this can read "the disk chosen, reaches 30 days,
// smallest to reach 30 days in 4 bays"; with one bay the last part is left out.
std::string PlannerNotes(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    const std::string days = std::to_string(plan.targetDays) + " days";
    // The typed size may read like a list entry: say which it is.
    std::string notes(d.typed ? kTypedWords : std::string_view());
    if (d.used) notes += kUsedWords;
    notes.append(d.reaches ? kReachesWords : kShortWords).append(days);
    if (plan.smallestReaching == static_cast<int>(disk)) {
        notes.append(kSmallestWords).append(days);
        if (plan.bays > 1) notes.append(" in ").append(BaysWords(plan.bays));
    }
    return notes;
}

std::string PlannerAnswer(const DiskPlan& plan) {
    std::string answer = "For " + std::to_string(plan.targetDays) + " days: ";
    // A negative index means that no disk of the list is the smallest to reach the target.
    if (plan.smallestReaching >= 0) {
        const PlannedDisk& d = plan.disks[static_cast<std::size_t>(plan.smallestReaching)];
        return answer.append(std::to_string(d.needed)).append(kTimes).append(d.size);
    }
    // An empty disk list also ends as nothing recorded, since any_of is then false.
    const bool recorded = std::any_of(plan.disks.begin(), plan.disks.end(),
                                      [](const PlannedDisk& d) { return d.needed > 0; });
    if (!recorded) return answer + "nothing is recorded, so no disk is needed";
    return answer.append("no disk of the list fits ")
        .append(BaysWords(plan.bays))
        .append("; the target needs ")
        .append(PlannerFigure(plan.targetTB))
        .append(" TB");
}

std::string PlannerCount(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    if (d.needed == 0) return std::string(kNoneNeeded);
    std::string count = std::to_string(d.needed);
    count.append(kTimes).append(d.size);
    // The count is still shown when it does not fit, with the bays it exceeds.
    if (!d.fits) count.append(", over ").append(BaysWords(plan.bays));
    return count;
}

// Reads back what PlannerCount wrote: "3 × 4 TB" gives 3. "none needed" has no leading number, so
// it gives nullopt, as do a number too large for int and one without the times sign after it.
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
    // Each opening phrase is taken off before the next is tested, because starts_with sees only
    // the front.
    if (notes.starts_with(kTypedWords)) notes.remove_prefix(kTypedWords.size());
    marks.used = notes.starts_with(kUsedWords);
    if (marks.used) notes.remove_prefix(kUsedWords.size());
    marks.reaches = notes.starts_with(kReachesWords);
    // Searched for in the whole text, as the number of days stands before it.
    marks.smallest = notes.find(kSmallestWords) != std::string_view::npos;
    return marks;
}

std::vector<dk::ListRow> PlannerRows(const DiskPlan& plan) {
    const double scale = PlannerBarScale(plan);
    const std::string target = std::to_string(plan.targetDays);
    std::vector<dk::ListRow> rows;
    rows.reserve(plan.disks.size());
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        dk::ListRow row;
        std::string spoken = PlannerFigure(d.days);
        spoken.append(" of ").append(target).append(" days");
        // The cells follow the order of the columns. The fourth says in words what the bar draws,
        // and a copied table leaves the bar's column out.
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

// Starts at the target, so that the mark stays within the scale even when every disk falls short:
// a target of 30 with disks of 12.5 and 20 days gives 30, and a disk of 45 days raises it to 45.
double PlannerBarScale(const DiskPlan& plan) {
    double scale = plan.targetDays;
    for (const PlannedDisk& d : plan.disks)
        scale = std::max(scale, d.days);
    return scale;
}

} // namespace rpc
