#include "PlanFile.h"

#include "Files.h"
#include "RPCDlg.h"

namespace rpc {

std::string OpenPlanDocument(CRPCDlg& dlg, const std::string& bytes) {
    const PlanReading reading = ReadPlan(bytes);
    if (!reading.plan) return reading.error;
    return dlg.ApplyPlan(*reading.plan);
}

std::string KeepPlanDocument(CRPCDlg& dlg, const std::string& bytes) {
    const PlanReading reading = ReadPlan(bytes);
    if (!reading.plan) return reading.error;
    return dlg.KeepPlanForComparison(*reading.plan);
}

std::string OpenPlanFile(CRPCDlg& dlg, const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes = dk::ReadDocument(path, kPlanFileKind, error);
    if (!bytes) return error;
    return OpenPlanDocument(dlg, *bytes);
}

} // namespace rpc
