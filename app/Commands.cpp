// The commands the calculator offers beyond its dialog's controls. Each view shows
// them in its platform's menu; the kit runs them from their shortcuts.
#include "EstimateTable.h"
#include "RPCDlg.h"

namespace rpc {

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
}

} // namespace rpc
