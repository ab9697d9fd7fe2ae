/*
 * Compares what the installed disks really used with what the dialog's estimate expects, and puts
 * the outcome into words and a report. CheckNow and CheckReport both take the plan from PlanNow
 * and the disk from DiskNamedNow and hand them to CheckInstallation; an empty result then becomes
 * blank figures and a verdict that says what is lacking. Measurements travel as whole hundredths,
 * read by ParseHundredths and written back by HundredthsText, so no rounding creeps in between
 * field and dialog. VerdictKeeps reads a finished verdict back against the same translated
 * sentence that Verdict filled in.
 */
#include "CheckText.h"

#include "CamerasText.h"
#include "PlannerText.h"
#include "RPCDlg.h"

#include <charconv>

namespace rpc {

namespace {

// The disk the dialog's HDD Size names now: its capacity and its size as the planner
// lists it; none where the typed size is no disk.
struct NamedDisk {
    std::uint64_t capacityKB = 0;
    std::string size;
};
// The source of the size decides: a list entry keeps its own text, even where its capacity can't
// be read and becomes 0, while a typed number is written anew, so 4000 gives "4000 GB". A typed
// size of zero or less returns the empty NamedDisk, with capacity 0.
NamedDisk DiskNamedNow(const CRPCDlg& dlg) {
    EstimateInput input;
    std::string listText;
    std::string typedText;
    dlg.ReadEstimateInput(input, listText, typedText);
    if (input.sizeFromList) {
        return {CapacityOfListEntry(listText).value_or(0), listText};
    }
    const std::int32_t n = ReadTypedInteger(typedText);
    if (n <= 0) return {};
    return {*CapacityOfTypedSize(n), std::to_string(n) + " GB"};
}

// "%+.1f" with a decimal point in every locale.
std::string Signed(double value) {
    // The sign is taken from the finished text, so anything not starting with a minus gets a plus:
    // 12.5 gives "+12.5", and zero gets a plus too.
    const std::string text = FormatFixed(value, 1);
    return text.starts_with('-') ? text : "+" + text;
}

// The order of the tests carries meaning. An empty check can come from a lacking measurement or
// from a lacking disk; with the measurement ruled out first, it can only be blamed on the disk.
// The later steps dereference check and so must stay below both.
std::string Verdict(const CRPCDlg& dlg, const DiskPlan& plan,
                    const std::optional<InstallationCheck>& check) {
    if (!HasMeasurement(dlg)) {
        return std::string(dk::Tr("Enter what the disks used after some days of recording"));
    }
    if (!check) return std::string(dk::Tr("The dialog's HDD Size names no disk"));
    if (!check->usableDisks) {
        // TRANSLATORS: {1} is a layout, "RAID 5"; {2} a number of disks.
        return dk::Format(dk::Tr("{1} cannot be made of {2} disks"),
                          {dk::Tr(kPlannerLayouts[static_cast<std::size_t>(plan.layout)]),
                           std::to_string(dlg.Installed())});
    }
    const std::string target = TargetWords(plan);
    if (check->keeps) return dk::Format(dk::Tr("Keeps {1} at the measured rate"), {target});
    std::string keeping;
    // keepingDisk is an index into plan.disks and negative when no disk of the list would do, so
    // plan must be the very one the check was computed from.
    if (check->keepingDisk >= 0) {
        const PlannedDisk& d = plan.disks[static_cast<std::size_t>(check->keepingDisk)];
        keeping =
            dk::Format(dk::Tr("{1} would keep it"), {DisksOfSize(check->keepingCount, d.size)});
    } else {
        keeping = dk::Format(dk::TrN("no disk of the list in {1} bay would keep it",
                                     "no disk of the list in {1} bays would keep it",
                                     static_cast<std::uint64_t>(plan.bays)),
                             {std::to_string(plan.bays)});
    }
    // TRANSLATORS: {1} is what the disks must keep, "30 days" or "the days kept"; {2}
    // how far short, "0.91 days" or "1.20 TB"; {3} what would keep it.
    const std::string by =
        plan.keptDaysOfTheirOwn
            ? dk::Format(dk::Tr("{1} TB"), {PlannerFigureWords(check->shortTB)})
            : dk::Format(dk::Tr("{1} days"), {PlannerFigureWords(check->shortDays)});
    return dk::Format(dk::Tr("Short of {1} by {2} at the measured rate; {3}"),
                      {target, by, keeping});
}
} // namespace

// Splits at the first point or comma, whichever it is. "412.5" gives the whole 412 and the part 5,
// hence 41200 + 50 = 41250. A second sign, as in "1.234,5", lands in the part and fails the digits
// test.
std::optional<std::int64_t> ParseHundredths(std::string_view text) {
    const std::size_t sign = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, sign);
    const std::string_view part =
        sign == std::string_view::npos ? std::string_view() : text.substr(sign + 1);
    const auto digits = [](std::string_view s) {
        return s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Twelve digits at most keep n * 100 below 10^14, well within 64 bits, so from_chars needs no
    // error check below. ".5" fails for its empty whole and "12." for its empty part.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(part) || part.size() > 2 ||
        (sign != std::string_view::npos && part.empty())) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), n);
    std::int64_t hundredths = n * 100;
    // A lone digit counts tenths: "5" adds 50, while "05" adds 5.
    if (!part.empty()) hundredths += (part[0] - '0') * 10 + (part.size() > 1 ? part[1] - '0' : 0);
    return hundredths;
}

// Trailing zeros are dropped: 41250 gives "412.5", 41205 "412.05" and 41200 "412". The value must
// not be negative, since a negative remainder would produce characters below '0'.
std::string HundredthsText(std::int64_t hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const std::int64_t part = hundredths % 100;
    if (part != 0) {
        text.push_back(dk::DecimalSeparator());
        text.push_back(static_cast<char>('0' + part / 10));
        if (part % 10 != 0) text.push_back(static_cast<char>('0' + part % 10));
    }
    return text;
}

bool HasMeasurement(const CRPCDlg& dlg) {
    return dlg.UsedCentiGB() > 0 && dlg.AfterCentiDays() > 0;
}

std::optional<InstallationCheck> CheckNow(const CRPCDlg& dlg) {
    const DiskPlan plan = dlg.PlanNow();
    return CheckInstallation({.plan = &plan,
                              .capacityKB = DiskNamedNow(dlg).capacityKB,
                              .installed = dlg.Installed(),
                              .usedCentiGB = dlg.UsedCentiGB(),
                              .afterCentiDays = dlg.AfterCentiDays()});
}

// Calls CheckInstallation itself rather than CheckNow because the plan and the disk's size are
// needed again for the verdict and the lines. Figures that can't be computed stay in the report
// with an empty value, so its rows don't shift.
dk::Report CheckReport(const CRPCDlg& dlg) {
    const DiskPlan plan = dlg.PlanNow();
    const NamedDisk disk = DiskNamedNow(dlg);
    const std::optional<InstallationCheck> check =
        CheckInstallation({.plan = &plan,
                           .capacityKB = disk.capacityKB,
                           .installed = dlg.Installed(),
                           .usedCentiGB = dlg.UsedCentiGB(),
                           .afterCentiDays = dlg.AfterCentiDays()});
    dk::Report report;
    report.title = std::string(dk::Tr(kCheckTitle));
    report.ownPage = true;
    // Labels are translated here but values are taken as they come, so a value made of words, such
    // as the layout, must be translated by the caller.
    const auto line = [&report](std::string_view label, std::string value, int control,
                                bool copied = true) {
        report.parts.emplace_back(
            dk::Figure(std::string(dk::Tr(label)), std::move(value), control, copied));
    };
    // What the page is about: the recorder, the site (and its customer where named), the
    // day it was measured.
    line(dk::N_("Recorder"), dlg.GetWindow().Caption(), 0);
    line(kPlannerSite, dlg.Site(), 0);
    if (!dlg.Customer().empty()) line(kPlannerCustomer, dlg.Customer(), 0);
    line(dk::N_("Measured on"), dlg.MeasuredOn(), 0);
    line(kCheckDisks, check ? DisksOfSize(dlg.Installed(), disk.size) : std::string(),
         IDC_PLAN_CHECK_DISKS);
    line(kPlannerLayout,
         std::string(dk::Tr(kPlannerLayouts[static_cast<std::size_t>(plan.layout)])), 0);
    line(kCheckUsable, check && check->usableDisks ? PlannerFigure(check->usableTB) : "",
         IDC_PLAN_CHECK_USABLE);
    line(kCheckUsed, HasMeasurement(dlg) ? PlannerFigure(dlg.UsedCentiGB() / 100.0) : "", 0);
    line(dk::N_("After (days)"),
         HasMeasurement(dlg) ? PlannerFigure(dlg.AfterCentiDays() / 100.0) : "", 0);
    line(kCheckMeasured, check ? PlannerFigure(check->measuredGBPerDay) : "", IDC_PLAN_MEASURED);
    line(kCheckEstimated, check ? PlannerFigure(check->estimatedGBPerDay) : "", IDC_PLAN_ESTIMATED);
    line(kCheckDifference,
         check && check->differencePercent ? Signed(*check->differencePercent) : "",
         IDC_PLAN_DIFFERENCE);
    line(kCheckForecast, check && check->forecastDays ? PlannerFigure(*check->forecastDays) : "",
         IDC_PLAN_FORECAST);
    report.parts.emplace_back(dk::Sentence(Verdict(dlg, plan, check), IDC_PLAN_VERDICT));
    // The channels and how they record, as the estimate counts them.
    dk::Report cameras = CamerasReport(dlg);
    // Relies on the table being the first part of the cameras report: std::get throws if another
    // kind of part stands there.
    dk::ReportTable channels = std::get<dk::ReportTable>(cameras.parts.front());
    channels.title = std::string(dk::Tr(kCamerasTitle));
    report.parts.emplace_back(std::move(channels));
    // Lines to sign, on the page only.
    for (const std::string_view sign :
         {dk::N_("Installed by"), dk::N_("Checked by"), dk::N_("Date")}) {
        line(sign, "______________________________", 0, false);
    }
    return report;
}

// The pattern is translated at the time of the call, so a verdict made in another language is not
// recognised.
bool VerdictKeeps(std::string_view verdict) {
    const std::string_view pattern = dk::Tr("Keeps {1} at the measured rate");
    const std::size_t slot = pattern.find("{1}");
    // The length test asks for at least one character in place of {1} and stops start and end from
    // overlapping. In English the fixed words take 30 - 3 = 27 characters, and "Keeps 30 days at
    // the measured rate" has 34.
    return slot != std::string_view::npos && verdict.size() > pattern.size() - 3 &&
           verdict.starts_with(pattern.substr(0, slot)) &&
           verdict.ends_with(pattern.substr(slot + 3));
}

} // namespace rpc
