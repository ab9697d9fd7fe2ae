// The calculator as a web page: the application object runs the main dialog as
// on the desktop, with the browser's event loop as the dialog's modal loop.
#include "AccessibleNames.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "Report.h"
#include "WebPlanner.h"
#include "WebView.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

namespace {

// The report file lands in the page's memory file system; the user gets it as a download.
void OfferReport(dk::web::WebDialogView& view) {
    std::FILE* file = std::fopen(rpc::kReportFileName, "rb");
    if (file == nullptr) return;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, n);
    std::fclose(file);
    std::remove(rpc::kReportFileName);
    view.Download(rpc::kReportFileName, bytes);
}

// The dialog's own state beside its controls, for drivers reading the page.
std::string MembersJson(const rpc::CRPCDlg& dlg) {
    std::string json = "{\"m_nChannelCount\":" + std::to_string(dlg.m_nChannelCount);
    json += ",\"m_nChannelRadio\":" + std::to_string(dlg.m_nChannelRadio);
    json += ",\"m_bNtsc\":" + std::to_string(dlg.m_bNtsc);
    json += ",\"m_bPal\":" + std::to_string(dlg.m_bPal);
    json += ",\"m_bSscOn\":" + std::to_string(dlg.m_bSscOn) + "}";
    return json;
}

class WebModalHost : public dk::ModalHost {
  public:
    void RunModalLoop(dk::CDialog& dialog) override {
        auto& dlg = static_cast<rpc::CRPCDlg&>(dialog);
        dk::web::WebDialogView* view = nullptr;
        // The planner's panel joins the page only when the user first opens it.
        rpc::WebPlanner planner(dlg);
        dk::web::ViewResources resources;
        resources.accessibleName = &rpc::AccessibleNameOf;
        resources.dialogState = [&dlg] { return MembersJson(dlg); };
        resources.afterAction = [&view] { OfferReport(*view); };
        resources.windowIds = {rpc::IDW_DISK_PLANNER};
        resources.openWindow = [&planner](int /*windowId*/) { planner.Open(); };
        dk::web::WebDialogView page(dialog, std::move(resources));
        view = &page;
        // The page's events drive the dialog from here on. Returning would end the
        // dialog, so main's frames (the dialog and this view among them) stay alive.
        emscripten_exit_with_live_runtime();
    }
};

} // namespace

// The application object of this program.
rpc::CRPCApp theApp;

int main() {
    WebModalHost host;
    return theApp.Run(host);
}
