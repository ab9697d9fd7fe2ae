// The page handed to a customer: the estimate as the copy command gives it, the disk
// planner's table and the dialog's notes, laid out once for every face to print.
#pragma once

#include "Language.h"
#include "Page.h"

#include <string_view>

namespace rpc {

class CRPCDlg;

inline constexpr double kPageMargin = 15; // mm
// What the page is, its heading and the start of its title.
inline constexpr std::string_view kPageHeading = dk::N_("Recording estimate");

// The page for the dialog as it stands; printedAt is the date and time printed.
// letter: US Letter instead of A4.
[[nodiscard]] dk::Page LayoutEstimatePage(const CRPCDlg& dlg, std::string_view printedAt,
                                          bool letter = false);

// The pages printed for the dialog as it stands: the estimate's page, then, while
// the comparison is open, the comparison's; the title names the site and the date.
[[nodiscard]] dk::Document LayoutEstimateDocument(const CRPCDlg& dlg, std::string_view printedAt,
                                                  bool letter = false);

// The local date and time as "2026-12-16 10:45", whatever the locale.
[[nodiscard]] std::string PrintedAtNow();

} // namespace rpc
