// The commands the calculator offers beyond its dialog's controls. Each view shows
// them in its platform's menu; the kit runs them from their shortcuts.
#include "EstimateTable.h"
#include "PlanFile.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
bool HasFiles(const dk::CDialog& dialog) {
    return dialog.GetShell().HasFiles();
}
} // namespace

void CRPCDlg::RegisterCommands() {
    Commands().Add({IDM_COPY_ESTIMATE,
                    "Copy estimate",
                    {{'C', dk::mod::kCtrl}, {dk::VK_INSERT, dk::mod::kCtrl}},
                    {},
                    [](dk::CDialog& dialog, dk::Shell& shell) {
                        shell.SetClipboardText(EstimateAsTable(dialog.GetWindow()));
                    }});
    Commands().Add(
        {IDM_DISK_PLANNER,
         "Disk planner",
         {{'D', dk::mod::kCtrl}},
         [](const dk::CDialog& dialog) { return dialog.GetShell().HasWindow(IDW_DISK_PLANNER); },
         [](dk::CDialog& /*dialog*/, dk::Shell& shell) { shell.OpenWindow(IDW_DISK_PLANNER); }});
    Commands().Add({IDM_OPEN_PLAN,
                    "Open plan\u2026",
                    {{'O', dk::mod::kCtrl}},
                    &HasFiles,
                    [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        shell.OpenFile(kPlanFileKind, [&dlg, &shell](const std::string& bytes) {
                            if (!dlg.IsOpen()) return;
                            const std::string error = OpenPlanDocument(dlg, bytes);
                            if (!error.empty()) shell.ShowMessage(error);
                        });
                    }});
    Commands().Add({IDM_SAVE_PLAN,
                    "Save plan as\u2026",
                    {{'S', dk::mod::kCtrl}},
                    &HasFiles,
                    [](dk::CDialog& dialog, dk::Shell& shell) {
                        const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                        shell.SaveFile(kPlanFileKind, PlanFileName(dlg.Site()),
                                       WritePlan(dlg.CapturePlan()));
                    }});
}

std::string PlanFileName(std::string_view site) {
    // The site's name where it makes a file name, else a plain one.
    std::string name;
    for (const char ch : site) {
        const bool unsafe = ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' ||
                            ch == '"' || ch == '<' || ch == '>' || ch == '|' ||
                            static_cast<unsigned char>(ch) < 0x20;
        name += unsafe ? '_' : ch;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '.'))
        name.erase(0, 1);
    return (name.empty() ? std::string("plan") : name) + std::string(kPlanExtension);
}

} // namespace rpc
