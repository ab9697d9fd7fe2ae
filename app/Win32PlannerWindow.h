// The disk planner on the Windows desktop: a dialog of the system's dialog manager,
// owned by the calculator's window, that follows the channel table live and shows
// how long every disk lasts against a retention target. It only shows what
// CRPCDlg::PlanNow computes, in the words and figures of PlannerText.h.
#pragma once

#include "RPCDlg.h"
#include "Win32View.h"

#include <memory>

namespace rpc {

// The planner's controls, which the driver reads back.
inline constexpr int IDC_PLAN_ROWS = 100;
inline constexpr int IDC_PLAN_MB_PER_HOUR = 101;
inline constexpr int IDC_PLAN_GB_PER_DAY = 102;
inline constexpr int IDC_PLAN_MBIT_PER_SECOND = 103;
inline constexpr int IDC_PLAN_TARGET = 104; // an edit of digits, with an up-down beside it
inline constexpr int IDC_PLAN_TARGET_SPIN = 105;
inline constexpr int IDC_PLAN_TARGET_TB = 106;
inline constexpr int IDC_PLAN_DISKS = 107; // a list view: HDD Size | Hours | Days | bar | Notes
inline constexpr int IDC_PLAN_SITE = 108;  // the site's name, kept with a plan

// The planner window, hidden, with owner (an HWND) as its owner.
[[nodiscard]] std::unique_ptr<dk::win32::OwnedWindow> MakeWin32PlannerWindow(CRPCDlg& dialog,
                                                                             void* owner);

} // namespace rpc
