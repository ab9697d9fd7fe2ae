/*
 * Turns plan bytes into dialog state and tracks unsaved changes by comparing the dialog's plan,
 * written out afresh, with the text kept when a file was last opened or recorded.
 */
#include "PlanFile.h"

#include "Files.h"
#include "RPCDlg.h"
#include "Text.h"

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

void CRPCDlg::PlanFileHolds(const std::string& file) {
    m_planFile = file;
    // Taken from the dialog, not from the file's bytes, so a file of an older version or other
    // spacing does not count as changed; call it once the dialog holds the file's plan.
    m_planFileBytes = WritePlan(CapturePlan());
}

bool CRPCDlg::HasUnsavedPlan() const {
    // Without a plan file nothing counts as unsaved, whatever the dialog holds.
    return !m_planFile.empty() && IsOpen() && WritePlan(CapturePlan()) != m_planFileBytes;
}

std::string CRPCDlg::CloseQuestion() const {
    if (!HasUnsavedPlan()) return {};
    // The file's own name, without the folders it stands in.
    const std::size_t slash = m_planFile.find_last_of(
#ifdef _WIN32
        "/\\"
#else
        "/"
#endif
    );
    const std::string name = slash == std::string::npos ? m_planFile : m_planFile.substr(slash + 1);
    // TRANSLATORS: asked on closing the window; {1} is the plan file's name.
    return dk::Format(dk::Tr("Save the changes to {1} before closing?"), {dk::Printable(name)});
}

bool CRPCDlg::SaveBeforeClose() {
    RunCommand(IDM_SAVE_PLAN);
    // Compares again instead of relying on the command: while the dialog still differs from the
    // kept text, the answer is false.
    return !HasUnsavedPlan();
}

std::string OpenPlanFile(CRPCDlg& dlg, const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes = dk::ReadDocument(path, kPlanFileKind, error);
    if (!bytes) return error;
    std::string opened = OpenPlanDocument(dlg, *bytes);
    // A refused file leaves the earlier file and its kept text in place.
    if (opened.empty()) dlg.PlanFileHolds(path);
    return opened;
}

} // namespace rpc
