// The commands the calculator offers beyond its dialog's controls. Each view shows
// them in its platform's menu; the kit runs them from their shortcuts.
#include "EstimateTable.h"
#include "PlanFile.h"
#include "PrintPage.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
bool HasFiles(const dk::CDialog& dialog) {
    return dialog.GetShell().HasFiles();
}
} // namespace

// Adds each command with its label and action. An offered test ties a command to what the shell
// has: files, a printer, links or the planner window. The actions get a plain dk::CDialog, and
// those that cast it rely on being run for a CRPCDlg.
void CRPCDlg::RegisterCommands() {
    Commands().Add({.id = IDM_COPY_ESTIMATE,
                    .label = "Copy estimate",
                    .shortcuts = {{'C', dk::mod::kCtrl}, {dk::VK_INSERT, dk::mod::kCtrl}},
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        // Copies the texts as they stand: unlike printing, this does not calculate
                        // first.
                        shell.SetClipboardText(EstimateAsTable(dialog.GetWindow()));
                    }});
    Commands().Add({.id = IDM_DISK_PLANNER,
                    .label = "Disk planner",
                    .shortcuts = {{'D', dk::mod::kCtrl}},
                    .offered =
                        [](const dk::CDialog& dialog) {
                            return dialog.GetShell().HasWindow(IDW_DISK_PLANNER);
                        },
                    .run = [](dk::CDialog& /*dialog*/,
                              dk::Shell& shell) { shell.OpenWindow(IDW_DISK_PLANNER); }});
    Commands().Add({.id = IDM_OPEN_PLAN,
                    .label = "Open plan\u2026",
                    .shortcuts = {{'O', dk::mod::kCtrl}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        auto& dlg = static_cast<CRPCDlg&>(dialog);
                        // The bytes arrive in a callback that holds references, so the dialog and
                        // the shell must outlive it.
                        shell.OpenFile(kPlanFileKind, [&dlg, &shell](const std::string& bytes) {
                            // The window may be closed by the time a file is chosen; the plan is
                            // then dropped without a message.
                            if (!dlg.IsOpen()) return;
                            const std::string error = OpenPlanDocument(dlg, bytes);
                            if (!error.empty()) shell.ShowMessage(error);
                        });
                    }});
    Commands().Add({.id = IDM_SAVE_PLAN,
                    .label = "Save plan as\u2026",
                    .shortcuts = {{'S', dk::mod::kCtrl}},
                    .offered = &HasFiles,
                    .run = [](dk::CDialog& dialog, dk::Shell& shell) {
                        const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                        // The plan is captured and written out before SaveFile is entered, so the
                        // shell gets finished bytes.
                        shell.SaveFile(kPlanFileKind, PlanFileName(dlg.Site()),
                                       WritePlan(dlg.CapturePlan()));
                    }});
    Commands().Add(
        {.id = IDM_PRINT,
         .label = "Print\u2026",
         .shortcuts = {{'P', dk::mod::kCtrl}},
         .offered = [](const dk::CDialog& dialog) { return dialog.GetShell().HasPrinter(); },
         .run =
             [](dk::CDialog& dialog, dk::Shell& shell) {
                 // Saving and copying a link only read the dialog; printing clicks in it, so this
                 // reference is not const.
                 auto& dlg = static_cast<CRPCDlg&>(dialog);
                 // The page shows the figures of the choices on screen, as a click
                 // on CALCULATE gives them.
                 dlg.GetWindow().UserClick(IDC_CALCULATE);
                 shell.PrintPage(LayoutEstimatePage(dlg, PrintedAtNow(), shell.PaperIsLetter()));
             }});
    Commands().Add(
        {.id = IDM_COPY_LINK,
         .label = "Copy link",
         .offered = [](const dk::CDialog& dialog) { return dialog.GetShell().HasLinks(); },
         .run =
             [](dk::CDialog& dialog, dk::Shell& shell) {
                 const auto& dlg = static_cast<const CRPCDlg&>(dialog);
                 shell.CopyLink(PlanToFragment(dlg.CapturePlan()));
             }});
}

// Replaces characters first, then trims, then falls back: "Depot 4/5." gives "Depot 4_5" and "..."
// gives "plan", each followed by kPlanExtension.
std::string PlanFileName(std::string_view site) {
    // The site's name where it makes a file name, else a plain one.
    std::string name;
    for (const char ch : site) {
        // These are the characters Windows refuses in file names, with the control characters. The
        // cast keeps the bytes of UTF-8 letters, which are negative where char is signed, from
        // counting as below 0x20.
        const bool unsafe = ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' ||
                            ch == '"' || ch == '<' || ch == '>' || ch == '|' ||
                            static_cast<unsigned char>(ch) < 0x20;
        name += unsafe ? '_' : ch;
    }
    // Windows drops dots and spaces at the end of a name, and a dot in front hides a file on Unix
    // systems.
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '.'))
        name.erase(0, 1);
    return (name.empty() ? std::string("plan") : name) + std::string(kPlanExtension);
}

} // namespace rpc
