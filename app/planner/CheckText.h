// The check after installation as every face shows it: the planner's part, the
// commissioning page, the copy and the export, from one report.
#pragma once

#include "Check.h"
#include "Language.h"
#include "Reports.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rpc {

class CRPCDlg;

inline constexpr std::string_view kCheckTitle = dk::N_("Check after installation");
inline constexpr std::string_view kCheckInstalled = dk::N_("Disks installed");
inline constexpr std::string_view kCheckUsed = dk::N_("Used (GB)");
inline constexpr std::string_view kCheckAfter = dk::N_("after (days)");
inline constexpr std::string_view kCheckDisks = dk::N_("Installed");
inline constexpr std::string_view kCheckUsable = dk::N_("Usable capacity (TB)");
inline constexpr std::string_view kCheckMeasured = dk::N_("Measured GB/day");
inline constexpr std::string_view kCheckEstimated = dk::N_("Estimated GB/day");
// xgettext:no-c-format
inline constexpr std::string_view kCheckDifference = dk::N_("Difference (%)");
inline constexpr std::string_view kCheckForecast = dk::N_("Days at the measured rate");
inline constexpr std::string_view kCheckInstalledRange = dk::N_("From 1 to 16 disks");
inline constexpr std::string_view kCheckMeasureRange =
    dk::N_("Used above 0 up to 10000000 GB, after 0.01 to 3650 days, two decimals at most");

// A number of hundredths as typed: digits, then a decimal point or comma and at most
// two digits; nullopt for anything else (an empty field included).
[[nodiscard]] std::optional<std::int64_t> ParseHundredths(std::string_view text);
// Hundredths as the field shows them: "412.5" with the language's decimal sign.
[[nodiscard]] std::string HundredthsText(std::int64_t hundredths);

// The check as the dialog stands: nullopt while no measurement is entered or the
// dialog's HDD Size names no disk.
[[nodiscard]] std::optional<InstallationCheck> CheckNow(const CRPCDlg& dlg);
// Whether a measurement is entered.
[[nodiscard]] bool HasMeasurement(const CRPCDlg& dlg);
// The part's content: its figures (those the planner's statics show), the verdict,
// and for the page and the copy the recorder, the site, the channels and the lines
// to sign. A page of its own.
[[nodiscard]] dk::Report CheckReport(const CRPCDlg& dlg);
// Whether a verdict says the disks keep the target: the one reader of its words.
[[nodiscard]] bool VerdictKeeps(std::string_view verdict);

} // namespace rpc
