// The page handed to a customer: one layout for the report of every window shown,
// laid out once for every face to print.
#pragma once

#include "Language.h"
#include "Page.h"

#include <string>
#include <string_view>

namespace rpc {

class CRPCDlg;

inline constexpr double kPageMargin = 15; // mm
// What the page is, its heading and the start of its title.
inline constexpr std::string_view kPageHeading = dk::N_("Recording estimate");

// The pages printed for the dialog as it stands: a heading with the date printed, the
// site, the settings and the answer, then the report of every window on screen (the
// estimate, the planner; the comparison on a page of its own), going on to further
// pages where one is full; the title names the site and the date. printedAt is the
// date and time printed; letter: US Letter instead of A4.
[[nodiscard]] dk::Document LayoutEstimateDocument(const CRPCDlg& dlg, std::string_view printedAt,
                                                  bool letter = false);

// The name a PDF or an export of the dialog as it stands is given by default, without
// its extension: the page's heading, the site and the date, as a file name.
[[nodiscard]] std::string DocumentFileName(const CRPCDlg& dlg, std::string_view printedAt);

// The local date and time as "2026-12-16 10:45", whatever the locale.
[[nodiscard]] std::string PrintedAtNow();
// The local time now in a strftime format.
[[nodiscard]] std::string LocalNow(const char* format);

} // namespace rpc
