// What the calculator holds beyond its controls' own state, as one table: each value's
// name, kind, range, what it starts as, where the dialog keeps it and where a plan
// does. Plans, undo, taking another calculator's state, the drivers' `dialog` line and
// the comparison's kept side walk this table, so a new value is one row here (and its
// control, if it has one).
#pragma once

#include "Plan.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rpc {

class CRPCDlg;

struct Value {
    std::string_view name; // as the `dialog` line names it
    // A whole number kept in `number`, a text kept in `text`, or the cameras kept in
    // `cameras` (the others are null).
    int CRPCDlg::*number = nullptr;
    std::string CRPCDlg::*text = nullptr;
    CameraSetups CRPCDlg::*cameras = nullptr;
    int min = 0;
    int max = 0;
    int initial = 0;
    bool inDialogLine = false; // the drivers' `dialog` line shows it
    // Where a plan keeps it, and how a plan gives it back (a setter that refuses what
    // is out of range); null where the plan keeps it through a control's state.
    int Plan::*planNumber = nullptr;
    std::string Plan::*planText = nullptr;
    bool (CRPCDlg::*setNumber)(int) = nullptr;
    bool (CRPCDlg::*setText)(std::string_view) = nullptr;
    CameraSetups Plan::*planCameras = nullptr;
    bool (CRPCDlg::*setCameras)(const CameraSetups&) = nullptr;
};

// Every value, in the order undo keeps them.
[[nodiscard]] std::span<const Value> Values();

// The values the `dialog` line shows, by name, in order.
[[nodiscard]] std::vector<std::pair<std::string, int>> DialogLineValues(const CRPCDlg& dlg);

} // namespace rpc
