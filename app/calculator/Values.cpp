/*
 * Keeps one table that describes the dialog's values by pointers to members, so code can walk them
 * without naming each field. ValueTable builds the rows, Values hands them to callers outside the
 * dialog, and DialogLineValues applies the flagged rows to a given dialog. The table holds no live
 * state: a row yields a value only when its pointer is combined with a CRPCDlg or a Plan.
 */
#include "Values.h"

#include "Check.h"
#include "RPCDlg.h"

#include <array>

namespace rpc {

// Being a member, it may form pointers to fields and setters that outside code could not name;
// access is checked here, not where the pointers are used.
std::span<const Value> CRPCDlg::ValueTable() {
    // The 18 must equal the number of rows: an extra row fails to compile, but a missing one
    // leaves a blank entry with null pointers at the end. Fields left out keep Value's defaults,
    // so m_layout runs from 0 to kDiskLayouts - 1. m_nChannelCount has a plan field but no setter,
    // so test each pointer before use.
    static const std::array<Value, 18> kValues = {{
        {.name = "m_nChannelCount",
         .number = &CRPCDlg::m_nChannelCount,
         .min = 4,
         .max = 16,
         .initial = 4,
         .inDialogLine = true,
         .planNumber = &Plan::channels},
        {.name = "m_nChannelRadio",
         .number = &CRPCDlg::m_nChannelRadio,
         .min = 0,
         .max = 2,
         .inDialogLine = true},
        {.name = "m_bNtsc", .number = &CRPCDlg::m_bNtsc, .max = 1, .inDialogLine = true},
        {.name = "m_bPal", .number = &CRPCDlg::m_bPal, .max = 1, .inDialogLine = true},
        {.name = "m_bSscOn", .number = &CRPCDlg::m_bSscOn, .max = 1, .inDialogLine = true},
        {.name = "m_targetDays",
         .number = &CRPCDlg::m_targetDays,
         .min = kMinTargetDays,
         .max = kMaxTargetDays,
         .initial = kDefaultTargetDays,
         .planNumber = &Plan::targetDays,
         .setNumber = &CRPCDlg::SetTargetDays},
        {.name = "m_bays",
         .number = &CRPCDlg::m_bays,
         .min = kMinBays,
         .max = kMaxBays,
         .initial = kDefaultBays,
         .planNumber = &Plan::bays,
         .setNumber = &CRPCDlg::SetBays},
        {.name = "m_layout",
         .number = &CRPCDlg::m_layout,
         .max = kDiskLayouts - 1,
         .planNumber = &Plan::layout,
         .setNumber = &CRPCDlg::SetLayout},
        {.name = "m_spares",
         .number = &CRPCDlg::m_spares,
         .min = kMinSpares,
         .max = kMaxSpares,
         .initial = kDefaultSpares,
         .planNumber = &Plan::spares,
         .setNumber = &CRPCDlg::SetSpares},
        {.name = "m_installed",
         .number = &CRPCDlg::m_installed,
         .min = kMinBays,
         .max = kMaxBays,
         .initial = 1,
         .planNumber = &Plan::installed,
         .setNumber = &CRPCDlg::SetInstalled},
        {.name = "m_usedCentiGB",
         .number = &CRPCDlg::m_usedCentiGB,
         .max = static_cast<int>(kMaxUsedCentiGB),
         .planNumber = &Plan::usedCentiGB,
         .setNumber = &CRPCDlg::SetUsed},
        {.name = "m_afterCentiDays",
         .number = &CRPCDlg::m_afterCentiDays,
         .max = static_cast<int>(kMaxAfterCentiDays),
         .planNumber = &Plan::afterCentiDays,
         .setNumber = &CRPCDlg::SetAfter},
        // After the measurement, whose setters date it today.
        {.name = "m_measuredOn",
         .text = &CRPCDlg::m_measuredOn,
         .max = 10,
         .planText = &Plan::measuredOn,
         .setText = &CRPCDlg::SetMeasuredOn},
        {.name = "m_site",
         .text = &CRPCDlg::m_site,
         .max = static_cast<int>(kMaxSiteCharacters),
         .planText = &Plan::site,
         .setText = &CRPCDlg::SetSite},
        {.name = "m_preparedBy",
         .text = &CRPCDlg::m_preparedBy,
         .max = static_cast<int>(kMaxPersonCharacters),
         .planText = &Plan::preparedBy,
         .setText = &CRPCDlg::SetPreparedBy},
        {.name = "m_customer",
         .text = &CRPCDlg::m_customer,
         .max = static_cast<int>(kMaxPersonCharacters),
         .planText = &Plan::customer,
         .setText = &CRPCDlg::SetCustomer},
        // What the figures were calculated from (undo puts it back with them).
        {.name = "m_calculated", .text = &CRPCDlg::m_calculated},
        {.name = "m_cameras",
         .cameras = &CRPCDlg::m_cameras,
         .planCameras = &Plan::cameras,
         .setCameras = &CRPCDlg::SetCameras},
    }};
    // The array is static, so the span outlives the call.
    return kValues;
}

std::span<const Value> Values() {
    return CRPCDlg::ValueTable();
}

std::vector<std::pair<std::string, int>> DialogLineValues(const CRPCDlg& dlg) {
    std::vector<std::pair<std::string, int>> shown;
    for (const Value& v : Values()) {
        // Text and camera rows leave number null, and applying a null member pointer is undefined
        // behaviour.
        if (v.inDialogLine && v.number != nullptr) shown.emplace_back(v.name, dlg.*v.number);
    }
    return shown;
}

} // namespace rpc
